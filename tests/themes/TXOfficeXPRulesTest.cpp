// The "OfficeXP" theme's decisions without a device: metrics, margins, item states, the colours
// of items and views, view borders and the lifted hot image.
#include <gtest/gtest.h>

#include "FakeTXPlatform.h"
#include "TXRulesItems.h"
#include "classlib/SystemColors.h"
#include "themes/TXOfficeXPRules.h"

namespace mosaro {
namespace {

using testing::XPItem;

// Indices outside the table (0, 11, 63, 99) give -1; the boolean metric is true only at 1, 3 and 7
// of 0 to 9.
TEST(TXOfficeXPRules, MetricsAndMargins) {
    const struct {
        int Index, Value;
    } metrics[] = {{10, 12}, {20, 8},  {21, 3}, {32, 5},  {33, 3}, {34, 3},  {35, 3}, {36, 2}, {37, 2},
                   {50, 6},  {60, 1},  {61, 2}, {62, 2},  {65, 14}, {66, 1}, {0, -1}, {11, -1}, {63, -1}, {99, -1}};
    for (const auto& m : metrics) EXPECT_EQ(XPIntegerMetric(m.Index), m.Value) << m.Index;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(XPBooleanMetric(i), i == 1 || i == 3 || i == 7) << i;
    EXPECT_EQ(XPMargins(midToolbarButton), (TTXMargins{2, 2, 2, 2}));
    EXPECT_EQ(XPMargins(midMenuItem), (TTXMargins{1, 1, 3, 3}));
    EXPECT_EQ(XPMargins(midStatusPane), (TTXMargins{1, 3, 1, 1}));
    // Item kinds 0 and 4 have no margins and give zeroed ones.
    EXPECT_EQ(XPMargins(0), TTXMargins{});
    EXPECT_EQ(XPMargins(4), TTXMargins{});
}

// XPItem takes the view type, enabled, hot kind, pushed, checked and submenu open, in that order.
// Toolbar precedence is disabled, submenu open, pushed, checked, then hot. Menu states ignore
// checked: a checked item that is not hot stays msxNormal.
TEST(TXOfficeXPRules, StateNumbersTakeTheFirstMatchingCondition) {
    const struct {
        TTXItemInfo Info;
        int Toolbar, Menu;
    } cases[] = {
        {XPItem(vtToolbar, true), tsxNormal, msxNormal},
        {XPItem(vtToolbar, true, hkMouse), tsxHot, msxHot},
        {XPItem(vtToolbar, true, hkNone, false, true), tsxChecked, msxNormal},
        {XPItem(vtToolbar, true, hkMouse, false, true), tsxCheckedHot, msxHot},
        {XPItem(vtToolbar, true, hkMouse, true, true), tsxPushed, msxHot},      // pushed before checked
        {XPItem(vtMenuBar, true, hkMouse, true, false, true), tsxSubmenuOpen, msxHot},  // open before pushed
        {XPItem(vtToolbar, false), tsxDisabled, msxDisabled},
        {XPItem(vtToolbar, false, hkKeyboard), tsxDisabledSelected, msxDisabledSelected},
        {XPItem(vtToolbar, false, hkNone, true, true, true), tsxDisabled, msxDisabled},  // disabled first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XPToolbarState(c.Info), c.Toolbar);
        EXPECT_EQ(XPMenuState(c.Info), c.Menu);
    }
    // Menu states apply to popup menus, floating ones too, unless ioToolbarStyle is set. They
    // never apply to list or chevron popups or to the menu bar.
    EXPECT_TRUE(XPUsesMenuStates(XPItem(vtPopupMenu, true)));
    EXPECT_TRUE(XPUsesMenuStates(XPItem(vtPopupMenu | vtFloating, true)));
    TTXItemInfo toolbarStyle = XPItem(vtPopupMenu, true);
    toolbarStyle.ItemOptions = ioToolbarStyle;
    EXPECT_FALSE(XPUsesMenuStates(toolbarStyle));
    EXPECT_FALSE(XPUsesMenuStates(XPItem(vtListPopup, true)));
    EXPECT_FALSE(XPUsesMenuStates(XPItem(vtChevronPopup, true)));
    EXPECT_FALSE(XPUsesMenuStates(XPItem(vtMenuBar, true)));
}

class TXOfficeXPColorRules : public ::testing::Test {
protected:
    // The fake platform member supplies the system colours the computation reads, so they are set
    // before ComputeOfficeXPColors is called with low colour off.
    void SetUp() override {
        platform_.Colors = {{4, 0xFFFFFF}, {5, 0xFFFFFF}, {7, 0}, {8, 0}, {13, 0xFA9630}, {14, 0xFFFFFF},
                            {15, 0xF5F5F5}, {16, 0xA6A6A6}, {17, 0xA6A6A6}, {18, 0}, {20, 0xFFFFFF}};
        colors_ = ComputeOfficeXPColors(false);
    }
    FakeTXPlatform platform_;
    TTXOfficeXPColors colors_;
};

TEST_F(TXOfficeXPColorRules, ItemsTakeTheirKindsTableAndOpaqueViewsFillTheGaps) {
    // a hot menu-bar item: the hot fill, highlight frame and menu-text contrast
    const TTXItemInfo hot = XPItem(vtMenuBar, true, hkMouse);
    // A hot menu-bar item takes HotFill, and its text comes from the toolbar table.
    EXPECT_EQ(XPItemColor(colors_, hot), colors_.HotFill);
    EXPECT_EQ(XPItemTextColor(colors_, hot), colors_.Toolbar[tsxHot].Text);
    // a normal menu-bar item has no fill: the view's
    EXPECT_EQ(XPItemColor(colors_, XPItem(vtMenuBar, true)), colors_.MenuBarColor);
    EXPECT_EQ(XPItemColor(colors_, XPItem(vtToolbar, true)), colors_.ToolbarColor);
    // menu items read the menu table
    EXPECT_EQ(XPItemTextColor(colors_, XPItem(vtPopupMenu, false)), colors_.Menu[msxDisabled].Text);
    // A disabled popup item that is keyboard-hot still fills with the popup colour.
    EXPECT_EQ(XPItemColor(colors_, XPItem(vtPopupMenu, false, hkKeyboard)), colors_.PopupColor);
    EXPECT_EQ(XPItemColor(colors_, XPItem(vtPopupMenu, true)), colors_.PopupColor);
    // opaque items on a toolbar: no clNone left
    const TTXStateColors opaque = XPItemStates(colors_, XPItem(vtToolbar | vtItemsOpaque, true));
    EXPECT_EQ(opaque.Fill, colors_.ToolbarColor);
    EXPECT_EQ(opaque.Frame, clBtnShadow);
    EXPECT_EQ(opaque.Text, colors_.Toolbar[tsxNormal].Text);
    // the opaque bit means nothing on a popup
    EXPECT_EQ(XPItemStates(colors_, XPItem(vtPopupMenu | vtItemsOpaque, true)).Fill, clNone);
    // the image background reads the toolbar table even in menus
    EXPECT_EQ(XPItemImageBackground(colors_, XPItem(vtPopupMenu, true, hkMouse)), colors_.Toolbar[tsxHot].Fill);
    EXPECT_EQ(XPItemImageBackground(colors_, XPItem(vtPopupMenu, true)), colors_.PopupColor);
    EXPECT_EQ(XPItemImageBackground(colors_, XPItem(vtToolbar, true, hkNone, false, true)),
              colors_.Toolbar[tsxChecked].Fill);
}

TEST_F(TXOfficeXPColorRules, ViewColoursAndFloatingSets) {
    const struct {
        TTXViewType ViewType;
        TColor Expected;
    } views[] = {
        {vtMenuBar, colors_.MenuBarColor},        {vtMenuBar | vtFloating, colors_.MenuBarColor},
        {vtToolbar, colors_.ToolbarColor},        {vtToolWindow, colors_.ToolbarColor},
        {vtPopupMenu, colors_.PopupColor},        {vtChevronPopup, colors_.PopupColor},
        {vtToolboxPopup, colors_.PopupColor},     {vtListPopup, clWindow},
        {vtPanelClass, colors_.PanelColor},       {vtStatusBarClass, clBtnFace},
        {0, clBtnFace},
    };
    // A list popup gets clWindow; a status bar and an unknown type get clBtnFace; the floating bit
    // does not change the menu-bar colour.
    for (const auto& v : views) EXPECT_EQ(XPViewColor(colors_, v.ViewType), v.Expected) << std::hex << v.ViewType;
    // The addresses show a reference into colors_.Floating. The set depends on toolbar or tool
    // window versus panel and on the active flag, not on vtFloating.
    EXPECT_EQ(&XPFloatingColors(colors_, vtToolbar | vtFloating, true), &colors_.Floating[fsxToolbarActive]);
    EXPECT_EQ(&XPFloatingColors(colors_, vtToolWindow, false), &colors_.Floating[fsxToolbarInactive]);
    EXPECT_EQ(&XPFloatingColors(colors_, vtPanelClass | vtFloating, true), &colors_.Floating[fsxPanelActive]);
    EXPECT_EQ(&XPFloatingColors(colors_, vtPanelClass, false), &colors_.Floating[fsxPanelInactive]);
}

TEST(TXOfficeXPRules, ViewBorders) {
    const TTXFrameSizes frames{Point(3, 4), Point(5, 6)};
    const struct {
        TTXViewType ViewType;
        TPoint Expected;
    } cases[] = {
        {vtPopupMenu, Point(1, 2)},
        {vtListPopup, Point(2, 2)},
        {vtChevronPopup, Point(2, 2)},
        {vtToolbar, Point(2, 2)},
        {vtMenuBar, Point(2, 2)},
        {vtToolbar | vtFloating, Point(2, 3)},
        {vtToolWindow | vtFloating | vtResizable, Point(4, 5)},
        {vtPanelClass | vtFloating, Point(2, 3)},
        {vtPanelClass, Point(2, 2)},
        {vtStatusBarClass, Point(0, 0)},
        {0, Point(0, 0)},
    };
    // Only floating views give other results than the fixed ones: (2,3) for the plain floating
    // toolbar and panel, (4,5) for the resizable tool window.
    for (const auto& c : cases) EXPECT_EQ(XPViewBorder(c.ViewType, frames), c.Expected) << std::hex << c.ViewType;
}

// The image is lifted by (-1,-1) only when it is mouse-hot, neither checked nor pushed (unless its
// submenu is open), and the image list does not draw its own states.
TEST(TXOfficeXPRules, OnlyAHotIdleImageIsLifted) {
    EXPECT_EQ(XPImageOffset(XPItem(vtToolbar, true, hkMouse), false), Point(-1, -1));
    EXPECT_EQ(XPImageOffset(XPItem(vtToolbar, true, hkMouse), true), Point(0, 0));   // the list draws its states
    EXPECT_EQ(XPImageOffset(XPItem(vtToolbar, true), false), Point(0, 0));           // not hot
    EXPECT_EQ(XPImageOffset(XPItem(vtToolbar, false, hkKeyboard), false), Point(0, 0));
    EXPECT_EQ(XPImageOffset(XPItem(vtToolbar, true, hkMouse, false, true), false), Point(0, 0));  // checked
    EXPECT_EQ(XPImageOffset(XPItem(vtToolbar, true, hkMouse, true), false), Point(0, 0));        // pushed
    // submenu open
    EXPECT_EQ(XPImageOffset(XPItem(vtToolbar, true, hkMouse, true, false, true), false), Point(-1, -1));
}

}  // namespace
}  // namespace mosaro
