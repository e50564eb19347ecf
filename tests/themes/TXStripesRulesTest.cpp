// The "Stripes" theme's colour cache, metrics, borders, view and caption colours, and which views
// carry stripes.
#include <gtest/gtest.h>

#include "FakeTXPlatform.h"
#include "TXRulesItems.h"
#include "classlib/SystemColors.h"
#include "themes/TXStripesRules.h"

using namespace mosaro;
using mosaro::testing::Item;

namespace {

// The Stripes cache replaces the toolbar colour with clBtnFace and recomputes the panel and gray
// colours. It keeps the default cache's text and status-bar colours. Panel, per channel: (192 x 64
// + 255 x 191) = 60993, and 60993 >> 8 = 238 = 0xEE. Gray: (128 x 210 + 192 x 45) = 35520, and
// 35520 >> 8 = 138 = 0x8A. With low colour, the gray becomes plain clBtnShadow instead of a blend.
TEST(TXStripesRules, ColourCacheOverTheDefaultOne) {
    FakeTXPlatform platform;
    platform.Colors[5] = 0xFFFFFF;   // window
    platform.Colors[15] = 0xC0C0C0;  // button face
    platform.Colors[16] = 0x808080;  // button shadow
    TTXSysParams sys;
    sys.VisualStylesActive = true;
    const TTXDefaultColors defaults{0xF4F4F4, 0x000000, 0xFBFBFB, 0x123456};
    const TTXStripesColors c = StripesColorCache(defaults, sys);
    EXPECT_EQ(c.Base.ToolbarColor, clBtnFace);
    EXPECT_EQ(c.Base.ToolbarTextColor, 0x000000);
    EXPECT_EQ(c.Base.StatusBarColor, 0x123456);
    EXPECT_EQ(c.Base.PanelColor, 0xEEEEEE);  // (192 x 64 + 255 x 191) >> 8
    EXPECT_EQ(c.GrayColor, 0x8A8A8A);        // (128 x 210 + 192 x 45) >> 8
    sys.LowColor = true;
    EXPECT_EQ(StripesColorCache(defaults, sys).GrayColor, clBtnShadow);
}

// Each index is asked with both (false, -1) and (true, 5) and must give the same answer, so these
// indices do not depend on those two arguments. Indices outside the list, such as 0, 38 and 99,
// give -1. Boolean metrics 0 through 9 are all false.
TEST(TXStripesRules, MetricsOverTheDefaultOnes) {
    const struct {
        int Index, Want;
    } cases[] = {{10, 12}, {36, 1}, {62, 1}, {37, 2}, {60, 2}, {61, 2}, {65, 14}, {20, 8}, {21, 3}, {32, 1},
                 {33, 2},  {34, 2}, {35, -1}, {50, 6}, {66, 0}, {0, -1}, {38, -1}, {99, -1}};
    for (const auto& k : cases) {
        EXPECT_EQ(StripesIntegerMetric(k.Index, false, -1), k.Want) << k.Index;
        EXPECT_EQ(StripesIntegerMetric(k.Index, true, 5), k.Want) << k.Index;
    }
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(StripesBooleanMetric(i)) << i;
}

// Floating toolbars and panels take the frame size (3, 4). Docked toolbars, panels and list popups
// take 2 x 2, popup menus and toolbox popups take 3 x 3, and the status bar and a zero view get
// none. For colours, panels take the cache's panel colour (the third base field, 0x333333). Popup
// and chevron menus take the system menu colour, list popups take clWindow, and the rest,
// including an unknown view, take clBtnFace.
TEST(TXStripesRules, ViewBordersAndColours) {
    const TSize frame{3, 4};
    const struct {
        TTXViewType View;
        TPoint Want;
    } borders[] = {{vtToolbar | vtFloating, {3, 4}}, {vtPanelClass | vtFloating, {3, 4}}, {vtToolbar, {2, 2}},
                   {vtPanelClass, {2, 2}},           {vtListPopup, {2, 2}},               {vtPopupMenu, {3, 3}},
                   {vtToolboxPopup, {3, 3}},         {vtStatusBarClass, {0, 0}},          {0, {0, 0}}};
    for (const auto& k : borders) EXPECT_EQ(StripesViewBorder(k.View, frame), k.Want) << std::hex << k.View;

    TTXSysParams sys;
    sys.MenuColor = clMenu;
    const TTXStripesColors c{{clBtnFace, clBtnText, 0x333333, 0x444444}, 0x555555};
    const struct {
        TTXViewType View;
        TColor Want;
    } colours[] = {{vtToolbar, clBtnFace}, {vtMenuBar, clBtnFace},       {vtPopupMenu, clMenu},
                   {vtChevronPopup, clMenu}, {vtListPopup, clWindow},    {vtToolboxPopup, clBtnFace},
                   {vtPanelClass, 0x333333}, {vtStatusBarClass, clBtnFace}, {0, clBtnFace}};
    for (const auto& k : colours) EXPECT_EQ(StripesViewColor(k.View, c, sys), k.Want) << std::hex << k.View;
}

// Disabled items take the cache's gray colour (0x555555), except a disabled popup-menu item
// selected by keyboard, which takes clBtnShadow. A hot toolbar item keeps clBtnText, while hot
// menu-bar and popup items take clHighlightText. A menu bar without ioAppActive takes clGrayText.
TEST(TXStripesRules, CaptionColours) {
    const TTXStripesColors c{{clBtnFace, clBtnText, 0, 0}, 0x555555};
    const uint32_t bar = ioToolbarStyle | ioAppActive;
    const struct {
        TTXItemInfo Info;
        TColor Want;
        const char* What;
    } cases[] = {
        {Item(vtPopupMenu, ioAppActive, false, hkKeyboard), clBtnShadow, "disabled menu item selected by keyboard"},
        {Item(vtPopupMenu, ioAppActive, false, hkMouse), 0x555555, "disabled menu item"},
        {Item(vtToolbar, bar, false, hkKeyboard), 0x555555, "disabled toolbar item"},
        {Item(vtToolbar, bar, true, hkMouse), clBtnText, "toolbar item"},
        {Item(vtMenuBar, bar, true, hkMouse), clHighlightText, "hot menu-bar item"},
        {Item(vtPopupMenu, ioAppActive, true, hkKeyboard), clHighlightText, "hot menu item"},
        {Item(vtMenuBar, ioToolbarStyle, true), clGrayText, "menu bar, application inactive"},
        {Item(vtMenuBar, bar, true), clMenuText, "menu-bar item"},
        {Item(vtPopupMenu, 0, true), clMenuText, "menu item"},
    };
    for (const auto& k : cases) EXPECT_EQ(StripesItemTextColor(k.Info, c), k.Want) << k.What;
}

// Menu bars never carry stripes, even when floating. Adding the 0x0001 bit to a panel, or
// vtItemsOpaque to a toolbar, removes the stripes.
TEST(TXStripesRules, WhichViewsCarryStripes) {
    EXPECT_TRUE(StripedView(vtToolbar));
    EXPECT_TRUE(StripedView(vtToolWindow));
    EXPECT_TRUE(StripedView(vtPopupMenu));
    EXPECT_TRUE(StripedView(vtToolboxPopup));
    EXPECT_TRUE(StripedView(vtPanelClass));
    EXPECT_FALSE(StripedView(vtMenuBar));
    EXPECT_FALSE(StripedView(vtMenuBar | vtFloating));
    EXPECT_FALSE(StripedView(vtPanelClass | 0x0001));
    EXPECT_FALSE(StripedView(vtToolbar | vtItemsOpaque));
}

}  // namespace

namespace {

// A toolbar-style item on a toolbar with the given enabled, hover, pushed and checked states.
TTXItemInfo ImageItem(bool enabled, uint8_t hover, bool pushed = false, bool checked = false) {
    TTXItemInfo i = Item(vtToolbar, ioToolbarStyle, enabled, hover);
    i.Pushed = pushed;
    i.Checked = checked;
    return i;
}

// The image routine's steps: faded when idle on a light background, a doubled shadow under a hot
// image, the disabled rule for enabled images only on a dark background, and a silhouette or a
// shadow for disabled ones.
TEST(TXStripesRules, ImageStepsByStateAndBackground) {
    // kMid, at brightness 90, already counts as a light background, and kDark, at 64, as a dark
    // one. "plain" and "inverted" are the disabled-rule step with modes 0 and 1. The two shadow
    // steps are shaded copies offset (1, 1) and (2, 2) that come before the rule on hot images. A
    // white button face replaces the idle fade with the plain rule, while low colour still fades
    // at 200.
    constexpr TColor kLight = 0xF0F0F0, kMid = 0x5A5A5A /* brightness 90 */, kDark = 0x404040 /* 64 */;
    TTXSysParams sys, white, low;
    white.WhiteButtonFace = true;
    low.LowColor = true;
    const TTXImageStep plain{idDisabled, {}, 0}, inverted{idDisabled, {}, 1};
    const TTXImageStep shadow1{idShaded, {1, 1}, 1}, shadow2{idShaded, {2, 2}, 1};
    const struct {
        TTXItemInfo Info;
        bool OwnList;
        TColor Background;
        TTXSysParams System;
        TTXImageSteps Want;
        const char* What;
    } cases[] = {
        {ImageItem(true, hkMouse), true, kLight, sys, {{idOwn, {}}}, "the framework's list draws itself"},
        {ImageItem(true, hkNone, false, true), true, kLight, sys, {{idOwn, {1, 1}}}, "checked: one down-right"},
        {ImageItem(true, hkNone), false, kLight, sys, {{idFaded, {}, 200}}, "idle, light"},
        {ImageItem(true, hkNone), false, kMid, sys, {{idFaded, {}, 200}}, "idle, brightness 90 is light"},
        {ImageItem(true, hkNone), false, kLight, low, {{idFaded, {}, 200}}, "idle, low colour still fades"},
        {ImageItem(true, hkNone), false, kLight, white, {plain}, "idle, white button face"},
        {ImageItem(true, hkNone), false, kDark, sys, {inverted}, "idle, dark"},
        {ImageItem(true, hkMouse), false, kLight, sys, {shadow1, shadow2, plain}, "hot, light"},
        {ImageItem(true, hkKeyboard), false, kDark, sys, {shadow1, shadow2, inverted}, "hot, dark"},
        {ImageItem(true, hkMouse, true), false, kLight, sys, {{idDisabled, {1, 1}, 0}}, "pushed, light"},
        {ImageItem(true, hkMouse, false, true), false, kDark, sys, {{idDisabled, {1, 1}, 1}}, "checked, dark"},
        {ImageItem(false, hkNone), false, kLight, sys, {{idShaded, {}, 0}}, "disabled, light"},
        {ImageItem(false, hkKeyboard, true), false, kMid, sys, {{idShaded, {}, 0}}, "disabled, pushed"},
        {ImageItem(false, hkNone), false, kDark, sys, {{idSilhouette, {}, 0, clBtnShadow}}, "disabled, dark"},
    };
    // Each case's description is printed on failure so a failing state can be told apart.
    for (const auto& k : cases) EXPECT_EQ(StripesImageSteps(k.Info, k.OwnList, k.Background, k.System), k.Want) << k.What;
}

}  // namespace
