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
    EXPECT_EQ(At(20, 2), Px(clHighlight));  // the open menu-bar item
}

}  // namespace
