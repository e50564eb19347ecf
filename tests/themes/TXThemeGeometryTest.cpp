/*
 * Checks the rectangle and size arithmetic the themes use for floating-window captions, close
 * buttons and toolbar drag handles, with no window involved. Each test builds a value-initialised
 * info record, sets only the fields the function reads, and compares against hand-computed
 * rectangles. Table cases run under a trace of their inputs, so a failing row names itself.
 */
#include "themes/TXThemeGeometry.h"

#include <gtest/gtest.h>

namespace mosaro {
namespace {

// Every field other than the client width and the floating border stays zero, which the expected
// rectangles below assume.
TTXWindowInfo FloatingWindow(int width, TPoint border) {
    TTXWindowInfo info{};
    info.ClientWidth = width;
    info.FloatingBorderSize = border;
    return info;
}

TEST(ThemeGeometry, FloatingCaptionAndCloseButtonRects) {
    const TTXWindowInfo info = FloatingWindow(100, {3, 4});
    struct Case {
        bool adjust, minusClose;
        TRect caption;
    };
    // With a caption height of 16 the caption is 15 tall. Leaving out the close button takes 15
    // off the right (100 to 85). Adjusting shifts the rectangle by the border, 3 across and 4
    // down.
    const Case cases[] = {
        {false, false, {0, 0, 100, 15}},
        {false, true, {0, 0, 85, 15}},
        {true, false, {3, 4, 103, 19}},
        {true, true, {3, 4, 88, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adjust << c.minusClose);
        EXPECT_EQ(GetFloatingCaptionRect(info, c.adjust, c.minusClose, 16), c.caption);
    }
    // The close button is the 15-pixel square at the caption's right end, shifted by the border
    // when adjusted (85 + 3 = 88, 0 + 4 = 4).
    EXPECT_EQ(GetFloatingCloseButtonRect(info, false, 16), (TRect{85, 0, 100, 15}));
    EXPECT_EQ(GetFloatingCloseButtonRect(info, true, 16), (TRect{88, 4, 103, 19}));
    // The short forms take the headless system's small-caption height of 16.
    EXPECT_EQ(GetFloatingCaptionRect(info, false, false), (TRect{0, 0, 100, 15}));
    EXPECT_EQ(GetFloatingCloseButtonRect(info, false), (TRect{85, 0, 100, 15}));
}

TEST(ThemeGeometry, DragHandleSizeByDragStyleAndCloseButton) {
    struct Case {
        bool allowDrag;
        uint32_t style;
        uint32_t closeState;
        int size;
    };
    // A shown close button makes the handle 14 whatever the style, but with dragging off the size
    // is 0 even with the button shown.
    const Case cases[] = {
        {false, dhDouble, cbsVisible, 0}, {true, dhDouble, 0, 9}, {true, dhNone, 0, 0},
        {true, dhSingle, 0, 6},           {true, dhNone, cbsVisible, 14}, {true, dhSingle, cbsVisible | cbsHot, 14},
        {true, dhDouble, cbsHot, 9},  // hot without the button shown counts as no button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowDrag << " " << c.style << " " << c.closeState);
        TTXToolbarInfo info{};
        info.AllowDrag = c.allowDrag;
        info.DragHandleStyle = c.style;
        info.CloseButtonState = c.closeState;
        EXPECT_EQ(GetDragHandleSize(info), c.size);
    }
}

TEST(ThemeGeometry, ToolbarCloseButtonSitsAtTheDragHandlesStart) {
    TTXToolbarInfo info{};
    info.AllowDrag = true;
    info.CloseButtonState = cbsVisible;
    info.BorderSize = {2, 3};
    info.ClientWidth = 40;
    // The button is 13 square at the border's offset (2, 3). Vertical moves it to the client's far
    // end: 2 + 40 = 42, minus 13 gives 29.
    EXPECT_EQ(GetToolbarCloseButtonRect(info), (TRect{2, 3, 15, 16}));
    info.IsVertical = true;
    EXPECT_EQ(GetToolbarCloseButtonRect(info), (TRect{29, 3, 42, 16}));
}

}  // namespace
}  // namespace mosaro
