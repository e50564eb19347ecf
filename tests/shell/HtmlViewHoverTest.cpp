// The page view's hovered element, natively with the headless platform: the mouse moving onto an
// element restyles the page by its ":hover" rules, and moving off or leaving the view undoes it.
#include <gtest/gtest.h>

#include <string>

#include "classlib/Application.h"
#include "shell/HtmlView.h"

namespace mosaro {
namespace {

class HtmlViewHoverTest : public ::testing::Test {
protected:
    void Show(const std::string& html) {
        document.LoadFromString(html);
        view.SetBounds(0, 0, 300, 200);
        view.SetDocument(&document, {});
    }
    void TearDown() override {
        while (Application().PostedCallCount() > 0) Application().RunPostedCall();
    }
    THtmlElement& Element(const char* id) { return *document.GetElementById(id); }
    // The colour of the element's first word.
    TColor WordColour(const char* id) {
        for (const THtmlView::TBox& box : view.Boxes())
            if (box.Element == &Element(id) && !box.Text.empty()) return box.Color;
        ADD_FAILURE() << "no word of " << id;
        return clNone;
    }
    // A point inside the element's first box.
    TPoint Inside(const char* id) {
        const TRect r = view.ElementRect(Element(id));
        return {r.Left + 1, r.Top + 1};
    }

    THtmlDocument document;
    THtmlView view;
};

TEST_F(HtmlViewHoverTest, TheMouseOverALinkRestylesItUntilItMovesOffOrLeaves) {
    Show(
        "<style>body { margin: 0 } a:hover { color: #FF0000; background: #FFFF00 } #menu:hover { color: #00FF00 }"
        "</style><p><a id=link href=ACT_NEW_GAME>New game</a></p><p id=other>other</p><div id=menu><b id=item>x</b></div>");
    EXPECT_EQ(WordColour("link"), 0xEE0000);
    const TPoint link = Inside("link");
    view.MouseMove({}, link.X, link.Y);
    EXPECT_EQ(view.Hovered(), &Element("link"));
    EXPECT_EQ(WordColour("link"), 0x0000FF);
    bool framed = false;
    for (const THtmlView::TBox& box : view.Boxes()) framed = framed || (box.Element == &Element("link") && box.Fill == 0x00FFFF);
    EXPECT_TRUE(framed);
    // Onto another element: the link is as before; inside a hovered block, its text too.
    const TPoint other = Inside("other");
    view.MouseMove({}, other.X, other.Y);
    EXPECT_EQ(WordColour("link"), 0xEE0000);
    const TPoint item = Inside("item");
    view.MouseMove({}, item.X, item.Y);
    EXPECT_EQ(WordColour("item"), 0x00FF00);
    view.CMMouseLeave();
    EXPECT_EQ(view.Hovered(), nullptr);
    EXPECT_EQ(WordColour("item"), clBlack);
}

TEST_F(HtmlViewHoverTest, TheHoveredElementIsOfThePageShown) {
    Show("<p><a id=link href=x>link</a></p>");
    const TPoint link = Inside("link");
    view.MouseMove({}, link.X, link.Y);
    EXPECT_EQ(view.Hovered(), &Element("link"));
    EXPECT_EQ(WordColour("link"), 0xEE0000);
    // A new page forgets the element of the last one.
    Show("<p>x</p>");
    EXPECT_EQ(view.Hovered(), nullptr);
}

}  // namespace
}  // namespace mosaro
