// The "Stripes" theme painting into a DIB section with the fixture's system colours: stripes by
// row (whole or piece by piece), the views without stripes, rounded frames and their corners,
// dithered fills, separators, popup frames, the floating caption's dots and the disabled spin.
// With MOSARO_SHOTS set, its menu picture is written there (themes-stripes-menu.bmp).
#include <gtest/gtest.h>
#include <windows.h>

#include "ThemeCanvasFixture.h"
#include "ThemeMenuPicture.h"
#include "classlib/SystemColors.h"
#include "tests/themes/TXRulesItems.h"
#include "themes/TXThemeRegistry.h"
#include "themes/TXThemeSystem.h"
#include "themes/win32/TXStripesTheme.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

class TXStripesThemeTest : public ThemedCanvasTest<TTXStripesTheme> {
protected:
    TXStripesThemeTest() : ThemedCanvasTest("Stripes") {}
};

// The face (C0C0C0, brightness 192) gets light lines 16 above it and dark lines 16 below.
constexpr uint32_t kLight = 0xD0D0D0, kDark = 0xB0B0B0, kFace = 0xC0C0C0;

TEST_F(TXStripesThemeTest, ToolbarBackgroundsAreStripedByRow) {
    const TRect area{0, 3, 40, 26};
    Theme().PaintBackgnd(Canvas(), {}, area, area, clBtnFace, false, vtToolbar);
    for (int y = 3; y < 26; ++y) {
        const int k = (y - 3) % 5;
        const uint32_t want = k == 0 ? kDark : k == 1 ? kLight : kFace;
        EXPECT_EQ(At(0, y), want) << "row " << y;
        EXPECT_EQ(At(39, y), want) << "row " << y;
    }
    EXPECT_EQ(ChangedOutside({0, 3, 40, 26}), 0);

    // the same area painted in two clip pieces split at an odd row gives the same pixels
    std::vector<uint32_t> whole;
    for (int y = 3; y < 26; ++y) whole.push_back(At(20, y));
    Fresh();
    Theme().PaintBackgnd(Canvas(), {}, area, {0, 0, 40, 12}, clBtnFace, false, vtToolbar);
    Theme().PaintBackgnd(Canvas(), {}, area, {0, 12, 40, 40}, clBtnFace, false, vtToolbar);
    for (int y = 3; y < 26; ++y) EXPECT_EQ(At(20, y), whole[static_cast<size_t>(y - 3)]) << "row " << y;
}

TEST_F(TXStripesThemeTest, MenuBarsOpaqueToolbarsAndTransparentViewsHaveNoStripes) {
    const TRect area{0, 0, 30, 20};
    for (TTXViewType view : {vtMenuBar, vtToolbar | vtItemsOpaque, vtPanelClass | 0x0001}) {
        Fresh();
        Theme().PaintBackgnd(Canvas(), {}, area, area, clBtnFace, false, view);
        EXPECT_EQ(Count({0, 0, 30, 20}, kFace), 30 * 20) << std::hex << view;
    }
    Fresh();
    Theme().PaintBackgnd(Canvas(), {}, area, area, clBtnFace, true, vtToolbar);
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);
    // a hot popup item's highlight carries the stripes
    Theme().PaintMenuItemFrame(Canvas(), {0, 0, 30, 18}, Item(vtPopupMenu, 0, true, hkMouse));
    EXPECT_NE(At(5, 0), Px(clHighlight));
    EXPECT_EQ(At(5, 2), Px(clHighlight));
}

TEST_F(TXStripesThemeTest, RoundedButtonFramesLeaveTheirCornersAlone) {
    const TRect r{0, 0, 24, 22};
    Theme().PaintButton(Canvas(), r, Item(vtToolbar, ioToolbarStyle, true, hkMouse));
    // the frame two pixels in, its corners cut by 2: the corner pixels stay unpainted
    const uint32_t frame = Px(NearestBlend(clBtnShadow, clBtnFace, 192));
    EXPECT_EQ(At(2, 2), kBackground);
    EXPECT_EQ(At(21, 19), kBackground);
    EXPECT_EQ(At(4, 2), frame);
    EXPECT_EQ(At(2, 4), frame);
    EXPECT_EQ(At(3, 3), frame);  // the cut's diagonal
    EXPECT_EQ(At(21, 10), frame);
    // inside: a dither of the face and the lightened face
    EXPECT_NE(At(10, 10), At(11, 10));
    EXPECT_EQ(At(1, 10), kBackground);

    Fresh();
    TTXItemInfo pushed = Item(vtToolbar, ioToolbarStyle, true, hkMouse);
    pushed.Pushed = true;
    Theme().PaintButton(Canvas(), r, pushed);
    EXPECT_EQ(At(4, 2), Px(clBtnShadow));
    EXPECT_EQ(At(3, 10), Px(clBtnFace));  // the two-pixel face line inside the left edge
    EXPECT_EQ(At(4, 10), Px(clBtnFace));
    EXPECT_EQ(At(10, 4), Px(clBtnFace));
    EXPECT_EQ(At(2, 2), kBackground);

    Fresh();
    Theme().PaintButton(Canvas(), {0, 0, 40, 20}, Item(vtMenuBar, ioToolbarStyle | ioAppActive, true, hkMouse));
    EXPECT_EQ(Count({0, 0, 40, 20}, Px(clHighlight)), 40 * 20);
}

TEST_F(TXStripesThemeTest, SeparatorsAndPopupFrames) {
    Theme().PaintSeparator(Canvas(), {0, 0, 50, 8}, Item(vtPopupMenu, 0, true), true, false);
    EXPECT_EQ(Count({0, 4, 50, 5}, Px(Theme().GrayColor())), 48);
    EXPECT_EQ(At(0, 4), kBackground);
    EXPECT_EQ(At(49, 4), kBackground);
    EXPECT_EQ(ChangedOutside({1, 4, 49, 5}), 0);
    Theme().PaintSeparator(Canvas(), {0, 10, 50, 18}, Item(vtPopupMenu, 0, false), true, false);
    EXPECT_EQ(ChangedOutside({1, 4, 49, 5}), 0);

    Fresh();
    TTXPopupInfo info{};
    info.ViewType = vtPopupMenu;
    Theme().PaintPopupNCArea(Canvas(), {0, 0, 60, 40}, info);
    EXPECT_EQ(At(0, 10), Px(NearestBlend(clBtnShadow, clBlack, 127)));
    EXPECT_EQ(At(1, 10), Px(clBtnHighlight));  // raised inner edge, then the toolbar colour
    EXPECT_EQ(At(58, 10), Px(clBtnShadow));
    EXPECT_EQ(At(30, 20), Px(clBtnFace));

    Fresh();
    SetThemeSysParam(tspFlatMenuStyle, fmsAlwaysFlat);
    Theme().PaintPopupNCArea(Canvas(), {0, 0, 60, 40}, info);
    EXPECT_EQ(At(1, 10), Px(ThemeSysParams().MenuColor));
    EXPECT_EQ(At(30, 20), Px(ThemeSysParams().MenuColor));
}

TEST_F(TXStripesThemeTest, FloatingCaptionDotsOnlyWhileActive) {
    TTXWindowInfo info{};
    info.ViewType = vtToolbar | vtFloating;
    info.ClientWidth = 150;
    info.ClientHeight = 60;
    info.ShowCaption = 1;
    info.FloatingBorderSize = {3, 3};
    info.RedrawPart = rpBorder | rpCaption | rpCloseButton;
    info.Caption = "Tools";
    Theme().PaintFloatingBorder(Canvas(), {0, 0, 156, 66}, info);
    const int cs = TXThemeSystem().SmallCaptionHeight();
    // inactive: the strip is plain face
    EXPECT_EQ(Count({5, 5, 20, 3 + cs - 2}, kFace), 15 * (cs - 4));

    Fresh();
    info.Active = true;
    Theme().PaintFloatingBorder(Canvas(), {0, 0, 156, 66}, info);
    WriteShot("themes-stripes-floating.bmp");
    const uint32_t light = Px(NearestBlend(clBtnFace, clBtnHighlight, 32));
    EXPECT_GT(Count({3, 3, 40, 3 + cs - 2}, light), 0);     // dots left of the caption
    EXPECT_GT(Count({115, 3, 153, 3 + cs - 2}, light), 0);  // and right of it
    EXPECT_EQ(At(20, 3 + cs - 2), Px(Theme().GrayColor()));  // the grey line below the strip
    EXPECT_EQ(At(20, 3 + cs - 1), kFace);
}

TEST_F(TXStripesThemeTest, DisabledSpinShowsOnlyItsTwoArrows) {
    TTXItemInfo item = Item(vtToolbar, ioToolbarStyle, false);
    Theme().PaintEditButton(Canvas(), {0, 0, 16, 20}, item, {ebtSpin, ebsDisabled});
    const uint32_t gray = Px(Theme().GrayColor());
    EXPECT_EQ(Count({0, 0, 16, 20}, gray), 2 * (5 + 3 + 1));
    EXPECT_EQ(16 * 20 - Count({0, 0, 16, 20}, kBackground), 2 * (5 + 3 + 1));
    EXPECT_EQ(ChangedOutside({0, 0, 16, 20}), 0);
}

TEST_F(TXStripesThemeTest, RegisteredByItsFunctionAndAnswersItsShadowAndMetrics) {
    EXPECT_EQ(Theme().GetPopupShadowType(), pstDrawn);
    EXPECT_EQ(Theme().GetIntegerMetrics(tmSplitDropDownWidth), 12);
    EXPECT_FALSE(Theme().GetBooleanMetrics(bmDockThemedBackground));
    TTXMargins m{};
    Theme().GetMargins(midMenuItem, m);
    EXPECT_EQ(m, (TTXMargins{0, 0, 2, 2}));
    RegisterStripesTheme();
    RegisterDefaultTheme();
    EXPECT_TRUE(IsThemeRegistered("stripes"));
    TTXTheme& theme = AcquireTheme("STRIPES");
    EXPECT_EQ(theme.Name(), "Stripes");
    EXPECT_NE(dynamic_cast<TTXStripesTheme*>(&theme), nullptr);
    TTXTheme* held = &theme;
    ReleaseTheme(held);
    TTXTheme& plain = AcquireTheme("Default");
    EXPECT_EQ(plain.GetPopupShadowType(), pstSystem);  // the system's drop shadow ("S" classes)
    held = &plain;
    ReleaseTheme(held);
}

TEST_F(TXStripesThemeTest, MenuPicture) {
    Fresh(kMenuPictureWidth, kMenuPictureHeight);
    PaintMenuPicture(Theme(), Canvas());
    WriteShot("themes-stripes-menu.bmp");
    // the menu bar: the open title filled with the highlight, the others and the bar plain
    EXPECT_EQ(At(20, 2), Px(clHighlight));
    EXPECT_EQ(At(46, 3), kFace);
    for (int y = 2; y < 7; ++y) EXPECT_EQ(At(250, y), kFace) << "row " << y;
    // the popup: its dark frame, a raised inner edge, then the menu colour (D8D8D8) striped from
    // the client's top (row 23): dark 16 below it, light 16 above it
    EXPECT_EQ(At(4, 60), 0x3F3F3Fu);  // the shadow mixed with black at 127
    EXPECT_EQ(At(5, 60), Px(clBtnHighlight));
    EXPECT_EQ(At(132, 95), Px(clBtnShadow));  // below the submenu, which overlaps the edge higher up
    EXPECT_EQ(At(120, 23), 0xC8C8C8u);
    EXPECT_EQ(At(120, 24), 0xE8E8E8u);
    EXPECT_EQ(At(120, 25), 0xD8D8D8u);
    EXPECT_EQ(At(120, 28), 0xC8C8C8u);
    // the hot item with the open submenu (rows 41 to 58): the highlight (2050A0, brightness 75)
    // striped from its own top, light lines 16 + 6 above it
    EXPECT_EQ(At(110, 41), 0x104090u);
    EXPECT_EQ(At(110, 42), 0x3666B6u);
    EXPECT_EQ(At(110, 43), 0x2050A0u);
    EXPECT_EQ(At(110, 46), 0x104090u);
    EXPECT_GT(Count({112, 41, 131, 59}, Px(clHighlightText)), 0);  // the submenu arrow
    // the checked item: a framed button over its image column with the tick in the button text
    EXPECT_GT(Count({7, 59, 27, 77}, Px(clBtnShadow)), 0);
    EXPECT_GT(Count({7, 59, 27, 77}, Px(clBtnText)), 0);
    // the separator (rows 77 to 85): one gray line through the middle, a pixel short of each end
    const uint32_t gray = Px(Theme().GrayColor());
    EXPECT_EQ(gray, 0x8A8A8Au);  // the shadow mixed with the face at 210
    EXPECT_EQ(At(60, 81), gray);
    EXPECT_EQ(At(129, 81), gray);
    EXPECT_NE(At(130, 81), gray);
    EXPECT_NE(At(60, 80), gray);
    EXPECT_NE(At(60, 82), gray);
    // the disabled item's caption in the gray colour
    EXPECT_GT(Count({27, 86, 131, 104}, gray), 0);
    // the submenu's item selected by keyboard is highlighted too
    EXPECT_EQ(At(240, 43), 0x2050A0u);
    EXPECT_EQ(At(240, 41), 0x104090u);
}

}  // namespace
