/*
 * These rules touch neither windows nor themes. View types are a kind value with floating,
 * resizable and opaque-item flags OR'd on. The file also chooses a container's effective colour,
 * classifies popups and plans their shadows, and builds close-button state bits. The rest is
 * geometry: snapping a floating frame to the work area, placing a popup beside an excluded
 * rectangle, and collecting the item rectangles to keep.
 */
#include "themes/TXContainerRules.h"

#include <algorithm>
#include <cstdlib>

#include "toolbars/TBControlItem.h"

namespace mosaro {

namespace {

constexpr uint32_t kViewToolbar = 0x1001;
constexpr uint32_t kViewMenuBar = 0x1002;
constexpr uint32_t kViewToolWindow = 0x1004;
constexpr uint32_t kViewPopupMenu = 0x2001;
constexpr uint32_t kViewPopupList = 0x2002;
constexpr uint32_t kViewToolBoxPopup = 0x2004;
constexpr uint32_t kViewChevronPopup = 0x2008;
constexpr uint32_t kViewFloating = 0x800;
constexpr uint32_t kViewResizable = 0x400;
constexpr uint32_t kViewOpaqueItems = 0x200;

// A rectangle with zero or negative width or height counts as empty.
bool Empty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

uint32_t ToolbarViewType(bool menuBar, bool resizable, TTXItemTransparency transparency, TTXPlacement placement) {
    uint32_t type = menuBar ? kViewMenuBar : kViewToolbar;
    if (placement.Floating) type |= kViewFloating;
    if (resizable) type |= kViewResizable;
    // Example: a floating, resizable toolbar is 0x1001 | 0x800 | 0x400 = 0x1C01. With itAuto, a
    // toolbar gets opaque items only on a form.
    if (transparency == itDisable || (transparency == itAuto && !placement.Floating && !placement.Docked))
        type |= kViewOpaqueItems;
    return type;
}

uint32_t ToolWindowViewType(bool resizable, TTXPlacement placement) {
    uint32_t type = kViewToolWindow;
    if (placement.Floating) type |= kViewFloating;
    if (resizable) type |= kViewResizable;
    return type;
}

TColor ContainerEffectiveColor(TColor color, TTXPlacement placement, TColor parentEffective, TColor themeViewColor) {
    // The container's own colour wins unless it is clNone. Otherwise it takes the parent's colour
    // on a form, or the theme's colour when docked or floating.
    if (color != clNone) return color;
    if (!placement.Docked && !placement.Floating) return parentEffective;
    return themeViewColor;
}

uint32_t PopupViewType(const TTXPopupOrigin& origin) {
    // The order of the tests matters: a chevron wins over everything, and a toolbox popup is never
    // a list even when it has a lone list child.
    if (origin.Chevron) return kViewChevronPopup;
    if (origin.LoneListChild && !origin.ToolBoxPopup) return kViewPopupList;
    if (origin.EditItemParent || origin.ToolBoxPopup) return kViewToolBoxPopup;
    return kViewPopupMenu;
}

// Only the popup-list type loses its shadow: 0x2001 & 0x2002 is 0x2000, so a popup menu keeps its
// shadow.
bool PopupShowsShadow(uint32_t viewType) { return (viewType & kViewPopupList) != kViewPopupList; }

TTXShadowPlan PlanPopupShadow(const TTXShadowRequest& r) {
    TTXShadowPlan plan;
    // Only shadow types 2 and 3 create a shadow, and type 3 needs NT50OrLater. Only type 2
    // excludes a rectangle; a non-empty ExclusionRect, assigned last, replaces the parent item's
    // rectangle.
    if (!r.ShowShadow || (r.ShadowType != 2 && r.ShadowType != 3)) return plan;
    if (r.ShadowType == 3 && !r.NT50OrLater) return plan;
    plan.Create = true;
    if (r.ShadowType == 2) {
        if ((r.ParentIsThemedViewer || r.Chevron) && !r.ParentViewIsPopupMenu && !Empty(r.ParentItemScreenRect))
            plan.Excluded = r.ParentItemScreenRect;
        if (!Empty(r.ExclusionRect)) plan.Excluded = r.ExclusionRect;
    }
    return plan;
}

bool UseSystemDropShadow(bool showShadow, int shadowType, bool xpOrLater) {
    return showShadow && shadowType == 1 && xpOrLater;
}

uint32_t ToolbarCloseButtonState(bool allowDrag, bool closeButtonWhenDocked, bool pushed, bool hot) {
    // Bit 1 is set whenever a state exists; pushed adds 4 and hides hot, which adds 2. Pushed and
    // hot together give 5.
    if (!allowDrag || !closeButtonWhenDocked) return 0;
    uint32_t state = 1;
    if (pushed) state |= 4;
    else if (hot) state |= 2;
    return state;
}

uint32_t FloatingCloseButtonState(bool closeButton, bool showCaption, bool pushed, bool hot) {
    if (!closeButton || !showCaption) return 0;
    uint32_t state = 1;
    if (pushed) state |= 4;
    else if (hot) state |= 2;
    return state;
}

TPoint SnapToWorkArea(TPoint pos, TSize size, const TRect& workArea, int distance) {
    // Right and bottom snap first, then left and top, so left and top win when both edges are in
    // range. Example: a work area of 0..1000, width 300, distance 10 and X 695 snap to X 700.
    if (distance <= 0) return pos;
    if (std::abs(pos.X + size.cx - workArea.Right) <= distance) pos.X = workArea.Right - size.cx;
    if (std::abs(pos.Y + size.cy - workArea.Bottom) <= distance) pos.Y = workArea.Bottom - size.cy;
    if (std::abs(pos.X - workArea.Left) <= distance) pos.X = workArea.Left;
    if (std::abs(pos.Y - workArea.Top) <= distance) pos.Y = workArea.Top;
    return pos;
}

void PlaceAgainstExclusion(TTBPopupPositionRec& rec, const TRect& exclusion) {
    const TRect& m = rec.MonitorRect;
    rec.ParentItemRect = exclusion;
    // The popup flips above the exclusion only when it overflows the bottom and fits above. Top
    // and left are clamped last, so a popup larger than the monitor aligns to its top-left.
    if (rec.Y + rec.Height > m.Bottom && exclusion.Top - rec.Height >= m.Top) rec.Y = exclusion.Top - rec.Height;
    if (rec.Y + rec.Height > m.Bottom) rec.Y = m.Bottom - rec.Height;
    if (rec.Y < m.Top) rec.Y = m.Top;
    if (rec.Alignment == tbpaRight) rec.X = exclusion.Right - rec.Width;
    if (rec.X + rec.Width > m.Right) rec.X = m.Right - rec.Width;
    if (rec.X < m.Left) rec.X = m.Left;
}

std::vector<TRect> KeptItemRects(const TTBView& view) {
    std::vector<TRect> kept;
    for (int i = 0; i < view.ViewerCount(); ++i) {
        const TTBItemViewer* viewer = view.Viewers(i);
        // Hidden viewers and control items are left out.
        if (viewer->Show && !dynamic_cast<const TTBControlItem*>(&viewer->Item())) kept.push_back(viewer->BoundsRect);
    }
    return kept;
}

}  // namespace mosaro
