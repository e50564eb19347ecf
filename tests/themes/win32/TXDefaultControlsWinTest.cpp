// The "Default" theme's edit fields and standard controls painted into a DIB section: edit frames
// and their buttons, spin halves, size grips, captioned frames, check boxes and radio buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include "FakeVisualStyles.h"
#include "ThemeCanvasFixture.h"
#include "classlib/SystemColors.h"
#include "themes/TXThemeSystem.h"
#include "themes/win32/TXDefaultTheme.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

class TXDefaultControlsTest : public ThemedCanvasTest<TTXDefaultTheme> {
protected:
    TXDefaultControlsTest() : ThemedCanvasTest("Default") {}
    static TTXItemInfo EditItem(bool enabled) {
        TTXItemInfo i{};
        i.ViewType = vtToolbar;
        i.ItemOptions = ioToolbarStyle | ioAppActive;
        i.Enabled = enabled;
        return i;
    }
};

TEST_F(TXDefaultControlsTest, DisabledEditKeepsItsBodyAndEmbossesItsArrow) {
    TTXEditInfo edit{};
    edit.RightBtnWidth = 13;
    edit.RightBtnInfo = {ebtDropDown, ebsDisabled};
    Theme().PaintEditFrame(Canvas(), {0, 0, 60, 20}, EditItem(false), edit);
    EXPECT_EQ(At(0, 10), kBackground);  // not active: no sunken edge
    EXPECT_EQ(At(1, 10), Px(clBtnFace));
    EXPECT_EQ(At(2, 10), Px(clWindow));
    EXPECT_EQ(At(20, 10), kBackground);  // the body stays unfilled
    // the arrow in the button (from 45 + 2 to 58), embossed
    EXPECT_EQ(At(52, 11), Px(clBtnShadow));
    EXPECT_EQ(At(53, 12), Px(clBtnHighlight));

    Fresh();
    edit.RightBtnInfo = {ebtDropDown, 0};
    Theme().PaintEditFrame(Canvas(), {0, 0, 60, 20}, EditItem(true), edit);
    EXPECT_EQ(At(20, 10), Px(clWindow));
    EXPECT_EQ(At(52, 11), Px(clMenuText));
    EXPECT_EQ(At(46, 10), Px(clWindow));  // the divider left of the button
}

TEST_F(TXDefaultControlsTest, HeldUpperSpinHalfSinksAndMovesItsArrow) {
    Theme().PaintEditButton(Canvas(), {0, 0, 20, 20}, EditItem(true), {ebtSpin, ebsUpPushed});
    EXPECT_EQ(At(1, 5), Px(clBtnFace));  // the divider, in the toolbar colour while held
    // the upper half {2, 0, 20, 9} sunken
    EXPECT_EQ(At(10, 0), Px(clBtnShadow));
    EXPECT_EQ(At(2, 4), Px(clBtnShadow));
    EXPECT_EQ(At(19, 4), Px(clBtnHighlight));
    EXPECT_EQ(At(10, 8), Px(clBtnHighlight));
    // the lower half {2, 11, 20, 20} plain, framed in the window colour
    EXPECT_EQ(At(10, 11), Px(clWindow));
    EXPECT_EQ(At(19, 15), Px(clWindow));
    // the up arrow moved to (12, 6), its tip at (12, 4); the down arrow in place, tip at (11, 16)
    EXPECT_EQ(At(12, 4), Px(clMenuText));
    EXPECT_EQ(At(11, 3), kBackground);
    EXPECT_EQ(Count({0, 6, 20, 7}, Px(clMenuText)), 5);
    EXPECT_EQ(At(11, 16), Px(clMenuText));
    EXPECT_EQ(Count({0, 14, 20, 15}, Px(clMenuText)), 5);

    Fresh();
    Theme().PaintEditButton(Canvas(), {0, 0, 20, 20}, EditItem(true), {ebtSpin, ebsDisabled});
    // disabled: no frames, no divider, both arrows embossed
    EXPECT_EQ(At(1, 5), kBackground);
    EXPECT_EQ(At(11, 3), Px(clBtnShadow));
    EXPECT_EQ(At(11, 16), Px(clBtnShadow));
    EXPECT_EQ(Count({0, 0, 20, 20}, Px(clWindow)), 0);
}

TEST_F(TXDefaultControlsTest, SizeGripOfEightPixels) {
    Theme().PaintStatusBar(Canvas(), {0, 0, 8, 8}, sbpSizeGrip);
    EXPECT_EQ(At(6, 6), Px(clBtnShadow));
    EXPECT_EQ(At(5, 6), Px(clBtnHighlight));
    EXPECT_EQ(At(6, 5), Px(clBtnHighlight));
    EXPECT_EQ(At(4, 6), Px(clBtnShadow));
    EXPECT_EQ(At(1, 6), Px(clBtnHighlight));  // the sixth line, D = 5
    EXPECT_EQ(At(0, 6), kBackground);
    // the status colour along the bottom and right edges, (1, 7) to (7, 7) to (7, 0)
    EXPECT_EQ(At(1, 7), Px(clBtnFace));
    EXPECT_EQ(At(7, 7), Px(clBtnFace));
    EXPECT_EQ(At(7, 1), Px(clBtnFace));
    EXPECT_EQ(At(0, 7), kBackground);
    EXPECT_EQ(At(7, 0), kBackground);

    Fresh();
    Theme().PaintStatusBar(Canvas(), {0, 0, 40, 20}, sbpPane);
    EXPECT_EQ(At(0, 10), Px(clBtnShadow));
    EXPECT_EQ(At(20, 0), Px(clBtnShadow));
    EXPECT_EQ(At(37, 10), Px(clBtnHighlight));  // the right edge two pixels in
    EXPECT_EQ(At(38, 10), kBackground);
    EXPECT_EQ(At(20, 19), Px(clBtnHighlight));
    Theme().PaintStatusBar(Canvas(), {0, 0, 40, 20}, 4);  // no such part
    Theme().PaintStatusBar(Canvas(), {0, 30, 40, 50}, sbpBackground);
    EXPECT_EQ(At(20, 40), Px(clBtnFace));
}

TEST_F(TXDefaultControlsTest, CaptionedFrames) {
    TTXCaptionedFrameInfo info{};
    info.HorizontalCaption = true;
    Theme().PaintCaptionedFrame(Canvas(), {0, 0, 50, 40}, info);
    EXPECT_EQ(Count({0, 0, 50, 40}, Px(clBtnFace)), 2 * (50 + 40) - 4);
    EXPECT_EQ(Count({1, 1, 49, 39}, Px(clWindow)), 2 * (48 + 38) - 4);
    EXPECT_EQ(Count({2, 2, 48, 38}, kBackground), 46 * 36);

    Fresh();
    info.ShowCaption = true;
    info.CloseButtonState = cbsVisible | cbsPushed;
    info.Caption = "Tools";
    Theme().PaintCaptionedFrame(Canvas(), {0, 0, 100, 60}, info);
    WriteShot("themes-default-captioned.bmp");
    const int cs = TXThemeSystem().SmallCaptionHeight();
    EXPECT_EQ(At(50, 1), Px(clBtnHighlight));       // the strip's raised edge
    EXPECT_EQ(At(50, cs), Px(clBtnShadow));
    EXPECT_EQ(At(50, cs + 1), Px(clWindow));        // the body's frame below it
    EXPECT_EQ(At(50, 30), kBackground);
}

TEST_F(TXDefaultControlsTest, ClassicCheckBoxesAndRadioButtons) {
    Theme().PaintFrameControl(Canvas(), {0, 0, 13, 13}, fckCheckBox, fcsChecked, nullptr);
    EXPECT_EQ(At(1, 6), Px(clBtnShadow));
    EXPECT_EQ(At(10, 10), Px(clWindow));
    EXPECT_EQ(At(5, 8), Px(clBtnText));  // on the tick
    EXPECT_EQ(At(0, 6), kBackground);

    Fresh();
    Theme().PaintFrameControl(Canvas(), {0, 0, 13, 13}, fckCheckBox, fcsMixed, nullptr);
    EXPECT_EQ(At(5, 8), Px(clBtnShadow));
    EXPECT_NE(At(10, 10), At(10, 9));  // a dither of the window colour and the button face

    Fresh();
    Theme().PaintFrameControl(Canvas(), {0, 0, 13, 13}, fckCheckBox, fcsDisabled, nullptr);
    EXPECT_EQ(At(10, 10), Px(clBtnFace));

    Fresh();
    Theme().PaintFrameControl(Canvas(), {0, 0, 13, 13}, fckRadioButton, fcsChecked, nullptr);
    EXPECT_EQ(At(7, 6), Px(clBtnText));
    EXPECT_EQ(ChangedOutside({2, 1, 12, 11}), 0);

    Fresh();
    Theme().PaintFrameControl(Canvas(), {0, 0, 13, 13}, 3, fcsChecked, nullptr);  // no such kind
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);
}

TEST_F(TXDefaultControlsTest, VisualStylesHaveNoMaximizeCaptionButton) {
    SetThemeSysParam(tspXPStyles, 0);
    if (!ThemeSysParams().VisualStylesActive || !ThemeSysParams().ThemeHandle(tcWindow))
        GTEST_SKIP() << "no visual styles here";
    TTXItemInfo info{};
    info.Enabled = true;
    Theme().PaintCaptionButton(Canvas(), {0, 0, 16, 16}, info, cbkMaximize);
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);
    Theme().PaintCaptionButton(Canvas(), {0, 0, 16, 16}, info, cbkClose);
    EXPECT_GT(16 * 16 - Count({0, 0, 16, 16}, kBackground), 0);
}

// With visual styles a page-scroll button is the toolbar's button part (state 3 hot, else 2)
// whatever its type; a direction's triangle is filled in the canvas pen's colour, which a hot
// button makes the button text colour for what follows; a type of no direction has no triangle.
TEST_F(TXDefaultControlsTest, VisualStylesPageScrollButtons) {
    FakeVisualStyles styles;
    ASSERT_TRUE(ThemeSysParams().VisualStylesActive);
    const uint32_t part = Px(RGB(40, 0x80, 0xC0));  // the fake style's fill of part 1
    const RECT button{0, 0, 20, 16};
    Theme().PaintPageScrollButton(Canvas(), {0, 0, 20, 16}, 7, false);
    ASSERT_EQ(FakeVisualStyles::Drawn.size(), 1u);
    EXPECT_EQ(FakeVisualStyles::Drawn[0].Part, 1);
    EXPECT_EQ(FakeVisualStyles::Drawn[0].State, 2);
    EXPECT_EQ(Count(button, part), 20 * 16);

    const COLORREF pen = RGB(0xE0, 0x10, 0x20);
    SelectObject(DC(), GetStockObject(DC_PEN));
    SetDCPenColor(DC(), pen);
    Theme().PaintPageScrollButton(Canvas(), {0, 0, 20, 16}, psbUp, false);
    EXPECT_GT(Count(button, Px(pen)), 0);
    EXPECT_EQ(Count(button, Px(clBtnText)), 0);

    Theme().PaintPageScrollButton(Canvas(), {0, 0, 20, 16}, psbDown, true);
    EXPECT_EQ(FakeVisualStyles::Drawn.back().State, 3);
    EXPECT_EQ(Count(button, Px(pen)), 0);
    const int hotTriangle = Count(button, Px(clBtnText));
    EXPECT_GT(hotTriangle, 0);
    Theme().PaintPageScrollButton(Canvas(), {0, 0, 20, 16}, psbDown, false);
    EXPECT_EQ(Count(button, Px(clBtnText)), hotTriangle);
    EXPECT_EQ(ChangedOutside(button), 0);
}

}  // namespace
