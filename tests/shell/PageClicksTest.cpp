// Which press and release of the left button in a page window run a link or a button: only a press
// and a release on the same one, as in a browser. A release alone, or one on another link than the
// press, runs nothing. A command keeps its parameters through a click while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/ScopeExit.h"
#include "data/ActionCodes.h"
#include "shell/FormHtml.h"

namespace mosaro {
namespace {

class PageClicksTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.SetBounds(0, 0, 600, 400);
        page.SetCustomExecuteEvent([this](TScriptItem& item) { run.push_back(item.ID()); });
        page.LoadDocument(
            "<html><body style='margin: 0'>"
            "<p id=text>Welcome to the game, where every picture is a puzzle.</p>"
            "<p><a id=start href=ACT_NEW_GAME>Start <b id=playing>playing</b></a></p>"
            "<p><a id=about href=ACT_ABOUT_DLG>About</a></p>"
            "<p><button id=close name=ACT_CLOSE>Close</button> <button id=exit name=ACT_EXIT_APP>Exit</button></p>"
            "</body></html>",
            {});
    }
    void TearDown() override {
        while (Application().PostedCallCount() > 0) Application().RunPostedCall();
    }
    // A point inside the element's first box, in the view's coordinates.
    TPoint Inside(const char* id) {
        const THtmlElement* e = page.Document.GetElementById(id);
        EXPECT_NE(e, nullptr) << id;
        const TRect r = e ? page.WebBrowser1->ElementRect(*e) : TRect{};
        EXPECT_FALSE(r.Width() <= 0 || r.Height() <= 0) << id;
        return {r.Left + 1, r.Top + 1};
    }
    void Press(TPoint at) { page.WebBrowser1->MouseDown(mbLeft, ssLeft, at.X, at.Y); }
    void Release(TPoint at) { page.WebBrowser1->MouseUp(mbLeft, 0, at.X, at.Y); }

    TfrmHTML page;
    std::vector<int32_t> run;  // the codes of the actions the page ran
};

TEST_F(PageClicksTest, ALinkOrButtonRunsOnlyWhenPressedAndReleasedOnIt) {
    struct Case {
        const char* name;
        const char* press;    // nullptr: no press in the page
        const char* release;  // nullptr: outside the view
        std::vector<int32_t> run;
    };
    const Case cases[] = {
        {"a link", "start", "start", {acNewGame}},
        {"a link from its bold word to its plain one", "playing", "start", {acNewGame}},
        {"a button", "close", "close", {acClosePage}},
        {"from a link onto another", "start", "about", {}},
        {"from plain text onto a link", "text", "about", {}},
        {"from a link onto plain text", "about", "text", {}},
        {"from a button onto another", "exit", "close", {}},
        {"from a button onto a link", "exit", "about", {}},
        {"a release alone", nullptr, "about", {}},
        {"from a link out of the view", "about", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.clear();
        if (c.press) Press(Inside(c.press));
        Release(c.release ? Inside(c.release) : TPoint{-5, 10});
        EXPECT_EQ(run, c.run);
        // The press was used up by its release: another release runs nothing.
        run.clear();
        Release(Inside("about"));
        EXPECT_TRUE(run.empty());
    }
}

TEST_F(PageClicksTest, AFreshPageForgetsAPressOnTheOldOne) {
    Press(Inside("about"));
    page.LoadDocument("<html><body style='margin: 0'><p><a id=about href=ACT_ABOUT_DLG>About</a></p></body></html>", {});
    Release(Inside("about"));
    EXPECT_TRUE(run.empty());
}

// A link clicked while the command of another still runs (in its dialog's loop, say) leaves that
// command's parameters as they were.
TEST(PageCommands, ACommandKeepsItsParametersThroughAClickWhileItRuns) {
    TfrmHTML page;
    page.SetBounds(0, 0, 600, 400);
    page.LoadDocument("<html><body><a id=three href=ACT_PLAY_3>3</a> <a id=seven href=ACT_PLAY_7>7</a></body></html>",
                      {});
    const TScriptHandler installed = ScriptHandler;
    const ScopeExit restore([&] { ScriptHandler = installed; });
    std::vector<int32_t> seen;  // the picture each command was given, and again after the click
    ScriptHandler = [&](TScriptSender*, int32_t code, const TScriptParameter& parameters) {
        ASSERT_EQ(code, acPlayPicture);
        seen.push_back(parameters.IntegerAt(0).value_or(-1));
        if (seen.size() > 1) return;
        page.ElementClick(*page.Document.GetElementById("seven"));
        seen.push_back(parameters.IntegerAt(0).value_or(-1));
    };
    page.ElementClick(*page.Document.GetElementById("three"));
    EXPECT_EQ(seen, (std::vector<int32_t>{3, 7, 3}));
}

}  // namespace
}  // namespace mosaro
