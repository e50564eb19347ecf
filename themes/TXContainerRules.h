// The decisions of the themed containers (toolbars, tool windows, docks, floating frames, popups)
// that need no window: their view types, the colour they really show, which popups get a shadow
// and what it leaves out, the close-button states handed to the theme, snapping a floating frame
// to the work area, and placing a popup against an exclusion rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBView.h"

namespace mosaro {

// Whether a themed toolbar's items are drawn opaque (view-type bit 0x200).
enum TTXItemTransparency : uint8_t { itAuto, itEnable, itDisable };

// Where a dockable window is.
struct TTXPlacement {
    bool Docked = false;
    bool Floating = false;
};

// The view type of a toolbar: 0x1002 for a menu bar, else 0x1001; 0x800 while floating, 0x400
// when resizable, 0x200 for itDisable, or for itAuto when neither floating nor docked.
uint32_t ToolbarViewType(bool menuBar, bool resizable, TTXItemTransparency transparency, TTXPlacement placement);
// The view type of a tool window: 0x1004, 0x800 while floating, 0x400 when resizable.
uint32_t ToolWindowViewType(bool resizable, TTXPlacement placement);

// The colour a container shows: its own Color unless that is clNone; for clNone, the parent's
// effective colour when it sits straight on a form (neither docked nor floating), else the
// theme's view colour for its view type.
TColor ContainerEffectiveColor(TColor color, TTXPlacement placement, TColor parentEffective, TColor themeViewColor);

// What a popup knows about where it came from, for its view type.
struct TTXPopupOrigin {
    bool Chevron = false;          // the popup of a toolbar's chevron
    bool LoneListChild = false;    // the parent item's only child is a list item
    bool ToolBoxPopup = false;     // the parent item asks for a tool-box popup
    bool EditItemParent = false;   // the parent item is an edit item
};
// 0x2008 for a chevron popup; 0x2002 for a lone list child (not in a tool-box popup); 0x2004 for
// an edit item's or a tool-box popup; else 0x2001.
uint32_t PopupViewType(const TTXPopupOrigin& origin);

// Popup lists (0x2000 and 0x0002 both set) show no shadow.
bool PopupShowsShadow(uint32_t viewType);

// What decides a popup's drawn shadow.
struct TTXShadowRequest {
    int ShadowType = 0;             // the theme's GetPopupShadowType
    bool ShowShadow = true;         // PopupShowsShadow
    bool NT50OrLater = true;        // Windows NT 5.0 or later
    bool ParentIsThemedViewer = false;  // the parent item's viewer is a themed item viewer
    bool Chevron = false;           // a chevron popup
    bool ParentViewIsPopupMenu = false;
    TRect ParentItemScreenRect;     // the parent item's rectangle on the screen
    TRect ExclusionRect;            // the rectangle a root item opened the popup for (screen)
};
struct TTXShadowPlan {
    bool Create = false;
    TRect Excluded;  // empty: the shadow follows the popup alone
};
// Types 2 and 3 draw a shadow (3 only on NT 5.0 or later). Type 2 leaves out the parent item
// (a themed viewer or a chevron, not in a popup menu) or the root item's exclusion rectangle.
TTXShadowPlan PlanPopupShadow(const TTXShadowRequest& request);

// The system drop shadow: asked for when the popup shows a shadow, the theme's type is 1 and the
// system is Windows XP or later.
bool UseSystemDropShadow(bool showShadow, int shadowType, bool xpOrLater);

// Close-button states handed to the theme (bits 1 shown, 2 hot, 4 pushed).
// A docked window: 1 when dragging is allowed and it has a close button when docked; 4 more
// while pushed, else 2 while hot.
uint32_t ToolbarCloseButtonState(bool allowDrag, bool closeButtonWhenDocked, bool pushed, bool hot);
// A floating frame: 1 when the window has a close button and a caption; 4 more while pushed,
// else 2 while hot (shown | hot = 3).
uint32_t FloatingCloseButtonState(bool closeButton, bool showCaption, bool pushed, bool hot);

// A floating frame moved to Pos with Size, snapped to the work area when within Distance of its
// edges: right and bottom first, then left and top (which win when both apply). Distance 0 or
// less does not snap.
TPoint SnapToWorkArea(TPoint pos, TSize size, const TRect& workArea, int distance);

// The placement of a popup opened for an exclusion rectangle (screen): the rectangle becomes the
// parent item's; a popup passing the monitor's bottom goes above the rectangle when it fits
// there; Y is clamped to the monitor; right-aligned popups end at the rectangle's right; X is
// clamped to the monitor.
void PlaceAgainstExclusion(TTBPopupPositionRec& rec, const TRect& exclusion);

// The rectangles (view coordinates) of the items a toolbar keeps on the screen while it is
// repainted after a resize or a re-arrangement of its dock: those of its shown items that are not
// control items (a control is a window of its own). Only the gaps between them repaint, which
// does not flicker.
std::vector<TRect> KeptItemRects(const TTBView& view);

}  // namespace mosaro
