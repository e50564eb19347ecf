// A page's text inputs, with a shell platform that measures by a fixed rule (a font's line as high
// as its pixels): each input's edit shows the text in the input's own font, in a box made for it.
#include <gtest/gtest.h>

#include <string>

#include "classlib/Application.h"
#include "classlib/StdCtrls.h"
#include "shell/HtmlView.h"
#include "shell/ShellPlatform.h"
#include "tests/shell/RecordingShellPlatform.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

TEST(HtmlViewInput, AnInputsEditHasTheInputsFontAndABoxThatHoldsIt) {
    mosaro::testing::RecordingShellPlatform shell;
    mosaro::testing::ScopedInstall<IShellPlatform> install{&SetShellPlatform, shell};
    THtmlDocument document;
    document.LoadFromString(
        "<body style='font: bold 16px Tahoma'><p>Your name: <input id=a value=Player> <input id=b "
        "style='font: 20px Verdana'></p>");
    THtmlView view;
    view.SetBounds(0, 0, 400, 200);
    view.SetDocument(&document, {});
    struct Case {
        const char* id;
        std::string face;
        int pixels;
    };
    // An input does not take the page's font: it has a browser's 13 pixels of sans-serif, not
    // bold, unless the page gives it another.
    const Case cases[] = {{"a", ShellPlatform().GenericFontFace("sans-serif"), 13}, {"b", "Verdana", 20}};
    for (const Case& c : cases) {
        const THtmlElement& input = *document.GetElementById(c.id);
        const TEdit* edit = view.InputEdit(input);
        ASSERT_NE(edit, nullptr) << c.id;
        ASSERT_NE(edit->Font(), nullptr) << c.id;
        EXPECT_EQ(edit->Font()->Name, c.face) << c.id;
        EXPECT_EQ(edit->Font()->Pixels, c.pixels) << c.id;
        EXPECT_FALSE(edit->Font()->Bold) << c.id;
        // A line of the font with the frame around it, the edit on the box.
        const TRect box = view.ElementRect(input);
        EXPECT_EQ(box.Height(), c.pixels + THtmlLayout::kInputFrame) << c.id;
        EXPECT_EQ(edit->Height(), box.Height()) << c.id;
        EXPECT_EQ(edit->Top(), box.Top) << c.id;
    }
    EXPECT_EQ(view.InputEdit(*document.GetElementById("a"))->Text(), "Player");
    while (Application().PostedCallCount() > 0) Application().RunPostedCall();
}

}  // namespace
}  // namespace mosaro
