/*
 * Checks the helpers that turn HTML pages into game actions. ParseActionUrl maps a link's text to
 * a script item's ID and parameters. RouteClick walks from a clicked element to the link, button
 * or entry confirmation that owns it. JoinPath and ResolvePagePath decide where page files are
 * read from. The remaining checks fill a high-score table into a page by element ids and build an
 * error page.
 */
#include "data/HtmlPages.h"

#include <gtest/gtest.h>

#include <string>

namespace mosaro {
namespace {

// One row of the action-word table: the link text and target given to ParseActionUrl, then the ID,
// parameter count and first parameter expected back.
struct WordCase {
    const char* text;
    const char* target;
    int32_t code;
    int params;
    const char* stringParam;  // the expected string parameter, or nil
    int32_t intParam;
};

// A path in front of the action word still yields the word. Matching is case-sensitive, so
// lowercase falls through to the generic open action 11 with the whole text. ACT_PLAY_ needs a
// number: a missing or non-numeric one gives ID 0 with no parameters, and so does -1, while -5 is
// kept.
TEST(HtmlPages, ActionWords) {
    const WordCase cases[] = {
        {"ACT_CLOSE", "", -1, 0, nullptr, 0},
        {"ACT_NONE", "", 0, 0, nullptr, 0},
        {"ACT_EXIT_APP", "", 3, 0, nullptr, 0},
        {"ACT_EXIT_APP_NO_CONFIRM", "", 16, 0, nullptr, 0},
        {"ACT_ABOUT_DLG", "", 5, 0, nullptr, 0},
        {"file:///C:/game/pages/ACT_NEW_GAME", "", 15, 0, nullptr, 0},
        {"ACT_LOAD_GAME", "", 1, 0, nullptr, 0},
        {"ACT_EXECUTE_APP", "notes.txt", 17, 1, "notes.txt", 0},
        {"x/ACT_PLAY_3", "", 14, 1, nullptr, 3},
        {"ACT_PLAY_x", "", 0, 0, nullptr, 0},
        {"ACT_PLAY_-1", "", 0, 0, nullptr, 0},
        {"ACT_PLAY_-5", "", 14, 1, nullptr, -5},
        {"ACT_PLAY_", "", 0, 0, nullptr, 0},
        {"act_new_game", "", 11, 1, "act_new_game", 0},
        // Any other link is opened as a whole: the address, or the document with its folder.
        {"help.html", "", 11, 1, "help.html", 0},
        {"http://www.example.com/", "", 11, 1, "http://www.example.com/", 0},
        {"http://example.invalid/help.html", "", 11, 1, "http://example.invalid/help.html", 0},
        {"docs/manual.pdf", "", 11, 1, "docs/manual.pdf", 0},
    };
    for (const WordCase& c : cases) {
        TScriptItem item;
        // A leftover parameter that every case expects to be gone, so ParseActionUrl must reset
        // the item before filling it.
        item.AddStringParam("stale");
        ParseActionUrl(c.text, c.target, item);
        EXPECT_EQ(item.ID(), c.code) << c.text;
        ASSERT_EQ(item.Parameter().Count(), c.params) << c.text;
        if (c.params == 0) continue;
        if (c.stringParam)
            EXPECT_EQ(item.Parameter().StringAt(0).value_or("?"), c.stringParam) << c.text;
        else
            EXPECT_EQ(item.Parameter().IntegerAt(0).value_or(999), c.intParam) << c.text;
    }
}

// A click on an anchor or on anything inside it takes the anchor's href. A button, or its content,
// takes the button's name as the action and its value as the string parameter. An image outside an
// anchor, a submit input, a text input and a div are not routed.
TEST(HtmlPages, RoutesClicksToLinksButtonsAndTheEntryConfirmation) {
    THtmlDocument doc;
    doc.LoadFromString(
        "<a id=a href=ACT_NEW_GAME><img id=img1><b id=ab>x</b></a><img id=img2>"
        "<button id=btn name=ACT_EXECUTE_APP value=readme.txt><b id=bb>go</b></button>"
        "<input id=ok type=submit><input id=txt type=text><div id=div>d</div>");
    struct Case {
        const char* id;
        bool routed;
        int32_t code;
    } cases[] = {{"a", true, 15},    {"img1", true, 15}, {"ab", true, 15},  {"img2", false, 0}, {"btn", true, 17},
                 {"bb", true, 17},   {"ok", false, 0},   {"txt", false, 0}, {"div", false, 0}};
    for (const Case& c : cases) {
        TScriptItem item;
        // The item is preset to ID 15 with a stale parameter, yet unrouted clicks still expect ID
        // 0. So RouteClick resets the item even when it returns false.
        item.SetID(15);
        item.AddStringParam("stale");
        EXPECT_EQ(RouteClick(doc, *doc.GetElementById(c.id), item), c.routed) << c.id;
        EXPECT_EQ(item.ID(), c.code) << c.id;
    }
    TScriptItem item;
    RouteClick(doc, *doc.GetElementById("bb"), item);
    EXPECT_EQ(item.Parameter().StringAt(0).value_or(""), "readme.txt");

    // On a high-score entry page, the confirmation input routes to ID 17 with no parameters. The
    // typed name is read separately, by ReadEntryName, from the value of the HIGHSCORE_ENTRY_NAME
    // input.
    THtmlDocument entry;
    entry.LoadFromString("<input id=HIGHSCORE_ENTRY_NAME value=Zed><input id=ACT_NEW_HIGHSCORE_ENTRY type=button>"
                         "<input id=txt>");
    item.AddStringParam("stale");
    EXPECT_TRUE(RouteClick(entry, *entry.GetElementById("ACT_NEW_HIGHSCORE_ENTRY"), item));
    EXPECT_EQ(item.ID(), 17);
    EXPECT_EQ(item.Parameter().Count(), 0);
    EXPECT_FALSE(RouteClick(entry, *entry.GetElementById("txt"), item));
    EXPECT_EQ(ReadEntryName(entry), "Zed");
}

// JoinPath keeps a name that has a drive letter followed by a separator. Every other name goes
// after the folder, joined with the platform separator unless the folder already ends in one. An
// empty folder returns the name unchanged.
TEST(HtmlPages, APageNameWithADriveStandsAsItIsAndAnyOtherFollowsTheFolder) {
    // The platform's preferred separator, since the expected joins depend on it.
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    const struct {
        const char* name;
        const char* folder;
        std::string expected;
    } cases[] = {
        {"C:\\games\\menu.html", "/games/g", "C:\\games\\menu.html"},
        {"D:/games/menu.html", "/games/g", "D:/games/menu.html"},
        {"menu.html", "/games/g", "/games/g" + sep + "menu.html"},
        {"menu.html", "/games/g/", "/games/g/menu.html"},
        {"../other/menu.html", "/games/g", "/games/g" + sep + "../other/menu.html"},
        // A rooted name or a drive without a folder is still read after the folder.
        {"/menu.html", "/games/g", "/games/g" + sep + "/menu.html"},
        {"C:menu.html", "/games/g", "/games/g" + sep + "C:menu.html"},
        {"menu.html", "", "menu.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.name, c.folder).string(), c.expected) << c.name << " in " << c.folder;
}

// ResolvePagePath accepts only relative names that stay below the folder, and it reads backslashes
// as separators too. It gives no path for an empty name, parent steps, a rooted, drive, URL or UNC
// name, or a bare ./.
TEST(HtmlPages, PagePathsStayInsideTheFolder) {
    const std::filesystem::path folder = "/games/g";
    EXPECT_EQ(ResolvePagePath("menu.html", folder).value(), folder / "menu.html");
    EXPECT_EQ(ResolvePagePath("pages/menu.html", folder).value(), folder / "pages" / "menu.html");
    EXPECT_EQ(ResolvePagePath("pages\\menu.html", folder).value(), folder / "pages" / "menu.html");
    for (const char* bad : {"", "..", "../x.html", "a/../../x.html", "a\\..\\x.html", "/etc/passwd", "\\x.html",
                            "C:\\x.html", "C:x.html", "http://example.invalid/x.html", "\\\\server\\x.html", "./"})
        EXPECT_FALSE(ResolvePagePath(bad, folder).has_value()) << bad;
}

// A request splits into file, width and height only when it has exactly three comma fields with
// numeric sizes. Any other shape keeps the part before the first comma as the file and leaves the
// width unset.
TEST(HtmlPages, PageRequest) {
    TPageRequest r = ParsePageRequest("menu.html,640,480");
    EXPECT_EQ(r.File, "menu.html");
    EXPECT_EQ(r.Width.value_or(0), 640);
    EXPECT_EQ(r.Height.value_or(0), 480);
    for (const char* keep : {"menu.html", "menu.html,640", "menu.html,a,480", "menu.html,640,480,1"}) {
        r = ParsePageRequest(keep);
        EXPECT_EQ(r.File, "menu.html");
        EXPECT_FALSE(r.Width.has_value()) << keep;
    }
}

// Level 1 holds two scores. An empty name shows as a single space, and rows past the end of the
// list get a space in both cells. Row 10 keeps its old text because only rows 0..9 are written.
TEST(HtmlPages, FillsTheHighScoreTable) {
    THighScore scores;
    scores.AddScore({"Ann", 65, 1});
    scores.AddScore({"", 70, 1});
    THtmlDocument doc;
    std::string page;
    for (int n = 0; n <= 10; ++n)
        page += "<td id=HIGHSCORE_NAME_" + std::to_string(n) + ">old</td><td id=HIGHSCORE_TIME_" +
                std::to_string(n) + ">old</td>";
    doc.LoadFromString("<table><tr>" + page + "</table>");
    // Times reach the cells through the given formatter, here plain decimal digits.
    FillHighScorePage(doc, scores, 1, [](int32_t t) { return std::to_string(t); });
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_NAME_0")->InnerText(), "Ann");
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_TIME_0")->InnerText(), "65");
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_NAME_1")->InnerText(), " ");
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_TIME_1")->InnerText(), "70");
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_NAME_9")->InnerText(), " ");
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_TIME_9")->InnerText(), " ");
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_NAME_10")->InnerText(), "old");
}

// The URL holds backslashes and angle brackets. Reading the bold element's text back unchanged
// shows that ErrorDocument escaped the URL instead of letting it become markup.
TEST(HtmlPages, ErrorDocumentEscapesTheUrl) {
    THtmlDocument doc;
    doc.LoadFromString(ErrorDocument("C:\\pages\\<x>.html"));
    EXPECT_EQ(doc.Title(), "Error Loading");
    std::string bold;
    doc.ForEachElement([&](THtmlElement& e) {
        if (e.TagName() == "B") bold = e.InnerText();
    });
    EXPECT_EQ(bold, "C:\\pages\\<x>.html");
}

}  // namespace
}  // namespace mosaro
