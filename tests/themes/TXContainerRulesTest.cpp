#include <gtest/gtest.h>

#include "themes/TXContainerRules.h"

namespace mosaro {
namespace {

constexpr TTXPlacement kOnForm{false, false};
constexpr TTXPlacement kDocked{true, false};
constexpr TTXPlacement kFloating{false, true};

TEST(TXContainerRules, ToolbarViewTypes) {
    struct Case {
        bool menuBar, resizable;
        TTXItemTransparency transparency;
        TTXPlacement placement;
        uint32_t expected;
    };
    const Case cases[] = {
        {false, false, itAuto, kDocked, 0x1001},
        {true, false, itAuto, kDocked, 0x1002},
        {true, true, itAuto, kDocked, 0x1402},
        {false, false, itAuto, kFloating, 0x1801},
        {true, true, itAuto, kFloating, 0x1C02},
        // itAuto makes items opaque only on a form; itDisable everywhere; itEnable never
        {false, false, itAuto, kOnForm, 0x1201},
        {false, false, itEnable, kOnForm, 0x1001},
        {false, false, itDisable, kDocked, 0x1201},
        {true, true, itDisable, kFloating, 0x1E02},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolbarViewType(c.menuBar, c.resizable, c.transparency, c.placement), c.expected)
            << c.menuBar << c.resizable << int(c.transparency) << c.placement.Docked << c.placement.Floating;
    EXPECT_EQ(ToolWindowViewType(false, kDocked), 0x1004u);
    EXPECT_EQ(ToolWindowViewType(true, kFloating), 0x1C04u);
}

TEST(TXContainerRules, EffectiveColour) {
    const TColor parent = 0x00123456, theme = 0x00ABCDEF, own = 0x00FF0000;
    // a colour of its own is kept wherever the container is
    for (TTXPlacement p : {kOnForm, kDocked, kFloating}) EXPECT_EQ(ContainerEffectiveColor(own, p, parent, theme), own);
    // clNone: the parent's colour straight on a form, the theme's view colour docked or floating
    EXPECT_EQ(ContainerEffectiveColor(clNone, kOnForm, parent, theme), parent);
    EXPECT_EQ(ContainerEffectiveColor(clNone, kDocked, parent, theme), theme);
    EXPECT_EQ(ContainerEffectiveColor(clNone, kFloating, parent, theme), theme);
}

TEST(TXContainerRules, PopupViewTypes) {
    struct Case {
        TTXPopupOrigin origin;
        uint32_t expected;
    };
    const Case cases[] = {
        {{}, 0x2001},
        {{true, false, false, false}, 0x2008},
        {{true, true, true, true}, 0x2008},   // a chevron popup before anything else
        {{false, true, false, false}, 0x2002},
        {{false, true, true, false}, 0x2004},  // a list in a tool-box popup is a tool box
        {{false, false, true, false}, 0x2004},
        {{false, false, false, true}, 0x2004},
    };
    for (const Case& c : cases) EXPECT_EQ(PopupViewType(c.origin), c.expected);
    EXPECT_FALSE(PopupShowsShadow(0x2002));
    EXPECT_FALSE(PopupShowsShadow(0x2002 | 0x800));
    for (uint32_t t : {0x2001u, 0x2004u, 0x2008u, 0x1002u}) EXPECT_TRUE(PopupShowsShadow(t)) << t;
}

TEST(TXContainerRules, DrawnShadows) {
    const TRect item{10, 0, 60, 20}, exclusion{300, 300, 340, 320};
    auto request = [&](int type) {
        TTXShadowRequest r;
        r.ShadowType = type;
        r.ParentIsThemedViewer = true;
        r.ParentItemScreenRect = item;
        return r;
    };
    // types 0 and 1 draw nothing; 2 and 3 do
    for (int type : {0, 1, 4}) EXPECT_FALSE(PlanPopupShadow(request(type)).Create) << type;
    // a popup list never
    TTXShadowRequest list = request(2);
    list.ShowShadow = false;
    EXPECT_FALSE(PlanPopupShadow(list).Create);
    // type 2 leaves out a themed parent item outside popup menus; type 3 leaves out nothing
    EXPECT_EQ(PlanPopupShadow(request(2)).Excluded, item);
    const TTXShadowPlan three = PlanPopupShadow(request(3));
    EXPECT_TRUE(three.Create);
    EXPECT_EQ(three.Excluded, TRect{});
    // type 3 needs NT 5.0; type 2 does not
    TTXShadowRequest old = request(3);
    old.NT50OrLater = false;
    EXPECT_FALSE(PlanPopupShadow(old).Create);
    old.ShadowType = 2;
    EXPECT_TRUE(PlanPopupShadow(old).Create);
    // a submenu of a popup menu, or a parent viewer of the framework's own, is not left out
    TTXShadowRequest submenu = request(2);
    submenu.ParentViewIsPopupMenu = true;
    EXPECT_EQ(PlanPopupShadow(submenu).Excluded, TRect{});
    TTXShadowRequest plainViewer = request(2);
    plainViewer.ParentIsThemedViewer = false;
    EXPECT_EQ(PlanPopupShadow(plainViewer).Excluded, TRect{});
    plainViewer.Chevron = true;
    EXPECT_EQ(PlanPopupShadow(plainViewer).Excluded, item);
    // a root item's exclusion rectangle is left out
    TTXShadowRequest root;
    root.ShadowType = 2;
    root.ExclusionRect = exclusion;
    EXPECT_EQ(PlanPopupShadow(root).Excluded, exclusion);
}

TEST(TXContainerRules, SystemDropShadowOnlyForType1FromXP) {
    EXPECT_TRUE(UseSystemDropShadow(true, 1, true));
    EXPECT_FALSE(UseSystemDropShadow(false, 1, true));
    EXPECT_FALSE(UseSystemDropShadow(true, 1, false));
    for (int type : {0, 2, 3}) EXPECT_FALSE(UseSystemDropShadow(true, type, true));
}

TEST(TXContainerRules, CloseButtonStates) {
    EXPECT_EQ(ToolbarCloseButtonState(true, true, false, false), 1u);
    EXPECT_EQ(ToolbarCloseButtonState(true, true, false, true), 3u);
    EXPECT_EQ(ToolbarCloseButtonState(true, true, true, true), 5u);  // pushed, not hot
    EXPECT_EQ(ToolbarCloseButtonState(false, true, true, true), 0u);
    EXPECT_EQ(ToolbarCloseButtonState(true, false, true, true), 0u);
    EXPECT_EQ(FloatingCloseButtonState(true, true, false, true), 3u);
    EXPECT_EQ(FloatingCloseButtonState(true, true, true, false), 5u);
    EXPECT_EQ(FloatingCloseButtonState(true, false, false, false), 0u);
    EXPECT_EQ(FloatingCloseButtonState(false, true, false, false), 0u);
}

TEST(TXContainerRules, SnappingToTheWorkArea) {
    const TRect area{0, 0, 1000, 700};
    const TSize size{200, 100};
    struct Case {
        TPoint pos;
        int distance;
        TPoint expected;
    };
    const Case cases[] = {
        {{500, 300}, 10, {500, 300}},   // far from every edge
        {{795, 300}, 10, {800, 300}},   // right edge within 5
        {{808, 300}, 10, {800, 300}},   // right edge past the area by 8
        {{789, 300}, 10, {789, 300}},   // 11 away
        {{500, 607}, 10, {500, 600}},   // bottom
        {{-6, 300}, 10, {0, 300}},      // left
        {{500, 4}, 10, {500, 0}},       // top
        {{795, 595}, 10, {800, 600}},   // a corner
        {{3, 300}, 0, {3, 300}},        // distance 0 is off
        {{-3, 300}, -5, {-3, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(SnapToWorkArea(c.pos, size, area, c.distance), c.expected) << c.pos.X << "," << c.pos.Y;
    // a frame nearly as wide as the area: left wins over right, top over bottom
    EXPECT_EQ(SnapToWorkArea({5, 4}, {990, 690}, area, 10), (TPoint{0, 0}));
}

TEST(TXContainerRules, PlacingAgainstAnExclusionRectangle) {
    auto rec = [](int x, int y, TTBPopupAlignment alignment) {
        TTBPopupPositionRec r;
        r.MonitorRect = {0, 0, 800, 600};
        r.X = x, r.Y = y, r.Width = 100, r.Height = 150;
        r.Alignment = alignment;
        return r;
    };
    const TRect excl{300, 500, 380, 520};
    // fits below: stays, and the rectangle becomes the parent item's
    TTBPopupPositionRec r = rec(300, 420, tbpaLeft);
    PlaceAgainstExclusion(r, excl);
    EXPECT_EQ(r.ParentItemRect, excl);
    EXPECT_EQ((TPoint{r.X, r.Y}), (TPoint{300, 420}));
    // passes the bottom: goes above the rectangle
    r = rec(300, 520, tbpaLeft);
    PlaceAgainstExclusion(r, excl);
    EXPECT_EQ(r.Y, 350);
    // above would leave the monitor: clamped to the bottom instead
    const TRect high{300, 100, 380, 120};
    r = rec(300, 520, tbpaLeft);
    PlaceAgainstExclusion(r, high);
    EXPECT_EQ(r.Y, 450);
    // right-aligned: ends at the rectangle's right edge
    r = rec(0, 0, tbpaRight);
    PlaceAgainstExclusion(r, excl);
    EXPECT_EQ(r.X, 280);
    // clamped to the monitor on both sides
    r = rec(750, -20, tbpaLeft);
    PlaceAgainstExclusion(r, excl);
    EXPECT_EQ((TPoint{r.X, r.Y}), (TPoint{700, 0}));
    r = rec(-40, 0, tbpaRight);
    PlaceAgainstExclusion(r, TRect{0, 0, 30, 20});
    EXPECT_EQ(r.X, 0);
}

}  // namespace
}  // namespace mosaro
