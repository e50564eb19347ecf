// The "Default" theme's colours, metrics, margins, borders and visual-styles states, with the
// classic look and with visual styles, flat menus on and off.
#include <gtest/gtest.h>

#include "FakeTXPlatform.h"
#include "TXRulesItems.h"
#include "classlib/SystemColors.h"
#include "themes/TXDefaultRules.h"

using namespace mosaro;
using mosaro::testing::Item;

namespace {

// Builds the system parameters the rules read: flat menus switch the menu colours from the menu
// pair to the window pair, and visual styles switch the toolbar colours from the button-face pair
// to a fixed light grey with black text.
TTXSysParams Sys(bool flat, bool xp = false) {
    TTXSysParams s;
    s.FlatMenus = flat;
    s.VisualStylesActive = xp;
    s.MenuColor = flat ? clWindow : clMenu;
    s.MenuTextColor = flat ? clWindowText : clMenuText;
    s.ToolbarColor = xp ? 0xF4F4F4 : clBtnFace;
    s.ToolbarTextColor = xp ? 0x000000 : clBtnText;
    return s;
}

// The fake platform resolves system colours by index, so the panel blend of toolbar and window
// colours can be checked as plain RGB values.
TEST(TXDefaultRules, ColourCacheFollowsTheVisualStyles) {
    FakeTXPlatform platform;
    platform.Colors[5] = 0xFFFFFF;    // window
    platform.Colors[15] = 0xC0C0C0;   // button face
    const TTXDefaultColors classic = DefaultColorCache(Sys(false), std::nullopt);
    EXPECT_EQ(classic.ToolbarColor, clBtnFace);
    EXPECT_EQ(classic.ToolbarTextColor, clBtnText);
    // Each channel is 192 x 64 = 12288 plus 255 x 191 = 48705, giving 60993, and 60993 >> 8 = 238,
    // which is 0xEE.
    EXPECT_EQ(classic.PanelColor, 0xEEEEEE);  // (192 x 64 + 255 x 191) >> 8
    EXPECT_EQ(classic.StatusBarColor, clBtnFace);

    // The second argument is the visual style's status-bar colour; it is used only when visual
    // styles are active.
    const TTXDefaultColors xp = DefaultColorCache(Sys(false, true), 0x123456);
    EXPECT_EQ(xp.ToolbarColor, 0xF4F4F4);
    EXPECT_EQ(xp.ToolbarTextColor, 0x000000);
    // Each channel is 244 x 64 = 15616 plus 48705, giving 64321, and 64321 >> 8 = 251, which is
    // 0xFB.
    EXPECT_EQ(xp.PanelColor, 0xFBFBFB);  // (244 x 64 + 255 x 191) >> 8
    EXPECT_EQ(xp.StatusBarColor, 0x123456);
    // With visual styles on but no status-bar colour from the style, the status bar falls back to
    // the button face.
    EXPECT_EQ(DefaultColorCache(Sys(false, true), std::nullopt).StatusBarColor, clBtnFace);

    // Once the platform maps colours to a palette entry, the blended panel colour becomes whatever
    // that mapping returns.
    platform.Nearest = [](uint32_t) { return 0x00FF00u; };  // a palette display
    EXPECT_EQ(DefaultColorCache(Sys(false), std::nullopt).PanelColor, 0x00FF00);
}

// Judging by the cases, the cache's first value colours toolbars, menu bars, floating tool
// windows, toolbox popups and the popup class. The third colours panels and the fourth status
// bars.
TEST(TXDefaultRules, ViewColoursByViewType) {
    TTXDefaultColors c{0x111111, 0x222222, 0x333333, 0x444444};
    const TTXSysParams s = Sys(true);
    const struct {
        TTXViewType View;
        TColor Want;
    } cases[] = {
        {vtToolbar, 0x111111},       {vtMenuBar, 0x111111},         {vtToolWindow | vtFloating, 0x111111},
        {vtPopupMenu, clWindow},     {vtChevronPopup, clWindow},    {vtListPopup, clWindow},
        {vtToolboxPopup, 0x111111},  {vtPopupClass, 0x111111},      {vtPanelClass, 0x333333},
        {vtStatusBarClass, 0x444444}, {0, clBtnFace},
    };
    for (const auto& k : cases) EXPECT_EQ(DefaultViewColor(k.View, c, s), k.Want) << std::hex << k.View;
    // With classic menus the same popup takes the menu colour instead of the window colour.
    EXPECT_EQ(DefaultViewColor(vtPopupMenu, c, Sys(false)), clMenu);
}

// The highlight needs a classic popup, visual styles off and a hover. A disabled item still
// highlights under keyboard hover but not under mouse hover, as the first four calls show.
TEST(TXDefaultRules, ItemColourIsTheHighlightOnlyForHotClassicPopupItems) {
    TTXDefaultColors c{0x111111, 0x222222, 0x333333, 0x444444};
    EXPECT_EQ(DefaultItemColor(Item(vtPopupMenu, 0, true, hkMouse), c, Sys(false)), clHighlight);
    EXPECT_EQ(DefaultItemColor(Item(vtPopupMenu, 0, false, hkKeyboard), c, Sys(false)), clHighlight);
    EXPECT_EQ(DefaultItemColor(Item(vtPopupMenu, 0, false, hkMouse), c, Sys(false)), clMenu);
    EXPECT_EQ(DefaultItemColor(Item(vtPopupMenu, 0, true, hkNone), c, Sys(false)), clMenu);
    EXPECT_EQ(DefaultItemColor(Item(vtPopupMenu, 0, true, hkMouse), c, Sys(false, true)), clMenu);
    // A toolbar-style item on the menu bar takes the cache's toolbar colour whatever its hover.
    EXPECT_EQ(DefaultItemColor(Item(vtMenuBar, ioToolbarStyle, true, hkMouse), c, Sys(false)), 0x111111);
}

TEST(TXDefaultRules, CaptionColours) {
    // Toolbar style plus an active application. Cases that leave out the active flag show how an
    // inactive application changes the text colour.
    const uint32_t bar = ioToolbarStyle | ioAppActive;
    const struct {
        TTXItemInfo Info;
        bool Flat;
        TColor Want;
        const char* What;
    } cases[] = {
        {Item(vtPopupMenu, ioAppActive, false, hkKeyboard), false, clGrayText, "disabled menu item"},
        {Item(vtToolbar, bar, false, hkMouse), true, clGrayText, "disabled toolbar item"},
        {Item(vtMenuBar, bar, false, hkNone), true, clGrayText, "disabled menu-bar item"},
        {Item(vtToolbar, bar, true, hkMouse), true, clBtnText, "toolbar item"},
        {Item(vtToolbar, ioToolbarStyle, true, hkNone), false, clBtnText, "toolbar item, application inactive"},
        {Item(vtMenuBar, bar, true, hkMouse), false, clBtnText, "classic menu bar"},
        {Item(vtMenuBar, ioToolbarStyle, true, hkNone), false, clGrayText, "classic menu bar, inactive"},
        {Item(vtMenuBar, bar, true, hkMouse), true, clHighlightText, "flat menu bar, hot"},
        {Item(vtMenuBar, bar, true, hkNone), true, clWindowText, "flat menu bar"},
        {Item(vtMenuBar, ioToolbarStyle, true, hkNone), true, clGrayText, "flat menu bar, inactive"},
        {Item(vtPopupMenu, ioAppActive, true, hkMouse), false, clHighlightText, "hot menu item"},
        {Item(vtPopupMenu, ioAppActive, true, hkNone), false, clMenuText, "menu item"},
        {Item(vtPopupMenu, 0, true, hkNone), true, clWindowText, "flat menu item"},
    };
    // Each case builds its own system parameters from its flat flag, so flat and classic results
    // sit in one table.
    for (const auto& k : cases) EXPECT_EQ(DefaultItemTextColor(k.Info, Sys(k.Flat)), k.Want) << k.What;
}

// Only a hot item on a flat menu bar gets the highlight behind its image. Flat chevron and hot
// popup items use the toolbar colour, idle flat popup items the window colour, and classic popup
// items the menu colour.
TEST(TXDefaultRules, ImageBackgroundsAndOffsets) {
    TTXDefaultColors c{0x111111, 0x222222, 0x333333, 0x444444};
    EXPECT_EQ(DefaultItemImageBackground(Item(vtMenuBar, ioToolbarStyle, true, hkMouse), c, Sys(true)), clHighlight);
    EXPECT_EQ(DefaultItemImageBackground(Item(vtMenuBar, ioToolbarStyle, true, hkMouse), c, Sys(false)), 0x111111);
    EXPECT_EQ(DefaultItemImageBackground(Item(vtChevronPopup, 0, true, hkNone), c, Sys(true)), 0x111111);
    EXPECT_EQ(DefaultItemImageBackground(Item(vtPopupMenu, 0, true, hkMouse), c, Sys(true)), 0x111111);
    EXPECT_EQ(DefaultItemImageBackground(Item(vtPopupMenu, 0, true, hkNone), c, Sys(true)), clWindow);
    EXPECT_EQ(DefaultItemImageBackground(Item(vtPopupMenu, 0, true, hkMouse), c, Sys(false)), clMenu);

    // Pushed and checked each shift the image one pixel right and down. Plain items stay at the
    // origin.
    TTXItemInfo i = Item(vtToolbar, ioToolbarStyle, true, hkNone);
    EXPECT_EQ(DefaultImageOffset(i), (TPoint{0, 0}));
    i.Pushed = true;
    EXPECT_EQ(DefaultImageOffset(i), (TPoint{1, 1}));
    i.Pushed = false;
    i.Checked = true;
    EXPECT_EQ(DefaultImageOffset(i), (TPoint{1, 1}));
}

// Each row gives a metric index with its expected value for the classic look and for visual
// styles. Indexes the rules do not know (0, 11, 38, 63, 99) answer -1 in both looks.
TEST(TXDefaultRules, IntegerAndBooleanMetrics) {
    const struct {
        int Index, Classic, Styled;
    } cases[] = {
        {10, 11, 7},  {20, 8, 8},   {21, 3, 3},   {32, 1, 1},   {62, 1, 1},   {33, 2, 2},  {34, 2, 2},
        {36, 2, 2},   {60, 2, 2},   {61, 2, 2},   {35, -1, -1}, {37, 4, 4},   {50, 6, 6},  {65, 13, 13},
        {66, 0, 0},   {0, -1, -1},  {11, -1, -1}, {38, -1, -1}, {63, -1, -1}, {99, -1, -1},
    };
    for (const auto& k : cases) {
        // The third argument is the style's size for the split part. With 5, index 10 answers 11
        // in the classic look and 7 with visual styles.
        EXPECT_EQ(DefaultIntegerMetric(k.Index, false, 5), k.Classic) << k.Index;
        EXPECT_EQ(DefaultIntegerMetric(k.Index, true, 5), k.Styled) << k.Index;
    }
    // the style gives no split part size: the classic width
    EXPECT_EQ(DefaultIntegerMetric(10, true, -1), 11);
    // Among indexes 0 to 9, only index 5 is true, and only with visual styles on.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(DefaultBooleanMetric(i, true), i == 5) << i;
        EXPECT_FALSE(DefaultBooleanMetric(i, false)) << i;
    }
}

// The second argument is the margins the visual style reports and the third a rectangle it
// reports. The part id picks which of them is used.
TEST(TXDefaultRules, MarginsWithAndWithoutTheStylesAnswers) {
    EXPECT_EQ(DefaultMargins(midToolbarButton, std::nullopt, std::nullopt), (TTXMargins{2, 2, 2, 2}));
    // A reported margin of zero is kept as it is rather than replaced by the default of 2.
    EXPECT_EQ(DefaultMargins(midToolbarButton, TTXMargins{0, 0, 0, 0}, std::nullopt), (TTXMargins{0, 0, 0, 0}));
    EXPECT_EQ(DefaultMargins(midToolbarButton, TTXMargins{3, 4, 5, 6}, std::nullopt), (TTXMargins{3, 4, 5, 6}));
    // For menu items the rectangle decides and the reported margins are ignored.
    EXPECT_EQ(DefaultMargins(midMenuItem, TTXMargins{3, 4, 5, 6}, TRect{1, 1, 99, 99}), (TTXMargins{0, 0, 2, 2}));
    EXPECT_EQ(DefaultMargins(midStatusPane, std::nullopt, std::nullopt), (TTXMargins{1, 3, 1, 1}));
    EXPECT_EQ(DefaultMargins(midStatusPane, std::nullopt, TRect{2, 3, 96, 99}), (TTXMargins{2, 4, 3, 1}));
    // Part ids without a rule give empty margins even when both answers are present.
    EXPECT_EQ(DefaultMargins(0, TTXMargins{3, 4, 5, 6}, TRect{2, 3, 96, 99}), (TTXMargins{}));
    EXPECT_EQ(DefaultMargins(4, std::nullopt, std::nullopt), (TTXMargins{}));
}

// Floating views, resizable or not, take the frame size as their border. Docked bars and panels
// get 2, list popups 1, the other popups 3, and status bars and unknown views 0.
TEST(TXDefaultRules, ViewBordersAndMargins) {
    const TSize frame{3, 4};
    const struct {
        TTXViewType View;
        TPoint Want;
    } cases[] = {
        {vtToolbar | vtFloating, {3, 4}}, {vtToolWindow | vtFloating | vtResizable, {3, 4}},
        {vtToolbar, {2, 2}},              {vtMenuBar, {2, 2}},
        {vtPanelClass, {2, 2}},           {vtListPopup, {1, 1}},
        {vtPopupMenu, {3, 3}},            {vtToolboxPopup, {3, 3}},
        {vtChevronPopup, {3, 3}},         {vtStatusBarClass, {0, 0}},
        {0, {0, 0}},
    };
    for (const auto& k : cases) EXPECT_EQ(DefaultViewBorder(k.View, frame), k.Want) << std::hex << k.View;
    // Only a floating toolbar gets view margins. A docked toolbar and a floating popup menu get
    // none.
    EXPECT_EQ(DefaultViewMargins(vtToolbar | vtFloating), (TTXMargins{4, 4, 2, 1}));
    EXPECT_EQ(DefaultViewMargins(vtToolbar), (TTXMargins{}));
    EXPECT_EQ(DefaultViewMargins(vtPopupMenu | vtFloating), (TTXMargins{}));
}

// The part is always the combo part plus one. The state is chosen in order: disabled gives 4
// (except keyboard hover, which gives 2), then pushed gives 3, checked gives 6 when mouse-hot and
// 5 otherwise, hot gives 2, and plain gives 1.
TEST(TXDefaultRules, VisualStylesButtonStates) {
    const struct {
        bool Enabled, Pushed, Checked;
        uint8_t Hover;
        int State;
    } cases[] = {
        {false, false, false, hkNone, 4}, {false, true, true, hkMouse, 4},  {false, false, false, hkKeyboard, 2},
        {true, true, false, hkNone, 3},   {true, true, true, hkMouse, 3},   {true, false, true, hkMouse, 6},
        {true, false, true, hkNone, 5},   {true, false, false, hkMouse, 2}, {true, false, false, hkKeyboard, 2},
        {true, false, false, hkNone, 1},
    };
    for (const auto& k : cases) {
        TTXItemInfo i = Item(vtToolbar, ioToolbarStyle, k.Enabled, k.Hover);
        i.Pushed = k.Pushed;
        i.Checked = k.Checked;
        // Every combo part 0 to 3 must give the same state, so the state does not depend on the
        // part.
        for (uint8_t combo = 0; combo <= 3; ++combo) {
            i.ComboPart = combo;
            EXPECT_EQ(DefaultButtonPartState(i), (TTXPartState{combo + 1, k.State}))
                << k.Enabled << k.Pushed << k.Checked << int(k.Hover) << " part " << int(combo);
        }
    }
}

}  // namespace

namespace {

// The toolbar-style flag decides the view type, so a single options value picks between toolbar
// and popup items.
TTXItemInfo ImageItem(uint32_t options, bool enabled, uint8_t hover, bool pushed = false, bool checked = false) {
    TTXItemInfo i = Item(options & ioToolbarStyle ? vtToolbar : vtPopupMenu, options, enabled, hover);
    i.Pushed = pushed;
    i.Checked = checked;
    return i;
}

// The image routine's steps: the list's own drawing where the classic look holds, else the
// visual-styles look (faded when idle on a light background, a shadow when disabled).
TEST(TXDefaultRules, ImageStepsByLookStateAndBackground) {
    // The dark-background cases sit on either side of a brightness threshold: kMid is just below
    // it, kLight well above.
    constexpr TColor kLight = 0xF0F0F0, kMid = 0x5A5A5A /* brightness 90 */, kDark = 0x101010;
    // The expected steps are the framework list drawing itself, plain drawing, a tint towards the
    // window colour with weight 178, and a shaded image. The "Down" variants add the one-pixel
    // offset used for pushed or checked items.
    const TTXImageStep own{idOwn, {}}, ownDown{idOwn, {1, 1}}, plain{idDisabled, {}, 0},
        plainDown{idDisabled, {1, 1}, 0}, faded{idTinted, {}, 178, clWindow}, shadow{idShaded, {}, 0},
        shadowDown{idShaded, {1, 1}, 0};
    const uint32_t bar = ioToolbarStyle;
    // Both start from flat menus with visual styles and change one flag each, so each case
    // isolates one reason the idle fade is not used.
    TTXSysParams white = Sys(true, true), low = Sys(true, true);
    white.WhiteButtonFace = true;
    low.LowColor = true;
    const struct {
        TTXItemInfo Info;
        bool OwnList;
        TColor Background;
        TTXSysParams System;
        TTXImageStep Want;
        const char* What;
    } cases[] = {
        {ImageItem(bar, true, hkNone), true, kLight, Sys(true, true), own, "the framework's list draws itself"},
        {ImageItem(bar, true, hkNone, true), true, kLight, Sys(true, true), ownDown, "its pushed image moves"},
        {ImageItem(bar, true, hkNone), false, kLight, Sys(true, false), own, "toolbar without visual styles"},
        {ImageItem(0, false, hkNone), false, kLight, Sys(false, true), own, "menu without flat menus"},
        {ImageItem(0, true, hkNone, false, true), false, kLight, Sys(false, true), ownDown, "checked classic menu"},
        {ImageItem(bar, true, hkNone), false, kLight, Sys(false, true), faded, "idle toolbar image, light"},
        {ImageItem(bar, true, hkNone), false, kMid, Sys(false, true), plain, "idle toolbar image, dark below 100"},
        {ImageItem(bar, true, hkNone), false, kLight, white, plain, "white button face"},
        {ImageItem(bar, true, hkNone), false, kLight, low, plain, "low-colour display"},
        {ImageItem(bar, true, hkMouse), false, kLight, Sys(false, true), plain, "hot toolbar image"},
        {ImageItem(bar, true, hkMouse, true), false, kLight, Sys(false, true), plainDown, "pushed toolbar image"},
        {ImageItem(bar, true, hkNone, false, true), false, kDark, Sys(false, true), plainDown, "checked, dark"},
        {ImageItem(bar, false, hkNone), false, kLight, Sys(false, true), shadow, "disabled toolbar image"},
        {ImageItem(bar, false, hkNone), false, kDark, Sys(false, true), shadow, "disabled on a dark background"},
        {ImageItem(bar, false, hkNone, false, true), false, kLight, Sys(false, true), shadowDown, "disabled, checked"},
        {ImageItem(0, true, hkNone), false, kDark, Sys(true), faded, "flat menu: never dark"},
        {ImageItem(0, true, hkKeyboard), false, kLight, Sys(true), plain, "flat menu, hot"},
        {ImageItem(0, false, hkKeyboard), false, kLight, Sys(true), shadow, "flat menu, disabled"},
    };
    for (const auto& k : cases) {
        const TTXImageSteps steps = DefaultImageSteps(k.Info, k.OwnList, k.Background, k.System);
        // An assertion here ends the test before steps[0] is read from a list of the wrong length.
        ASSERT_EQ(steps.size(), 1u) << k.What;
        EXPECT_EQ(steps[0], k.Want) << k.What;
    }
}

}  // namespace
