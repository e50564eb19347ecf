// The decisions of the "OfficeXP" theme that need no device: its metrics and margins, the state
// an item is painted in, the colours of items and views, view borders and the image offset.
#pragma once

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXOfficeXPColors.h"
#include "themes/TXThemeTypes.h"

namespace mosaro {

int XPIntegerMetric(int index);
bool XPBooleanMetric(int index);
TTXMargins XPMargins(int marginId);

// Items of a popup menu not drawn in toolbar style use the menu states; all others the toolbar
// states.
bool XPUsesMenuStates(const TTXItemInfo& info);
// The toolbar state (TTXToolbarState) and the menu state (TTXMenuState) of an item.
int XPToolbarState(const TTXItemInfo& info);
int XPMenuState(const TTXItemInfo& info);

// The colours of the item's state in the table of its kind; a view with opaque items (0x200 on a
// toolbar-like view) turns a clNone fill into ToolbarColor and a clNone frame into clBtnShadow.
TTXStateColors XPItemStates(const TTXOfficeXPColors& colors, const TTXItemInfo& info);
// The toolbar-state colours of an item (whatever its view), with the same opaque-item rule.
TTXStateColors XPToolbarStates(const TTXOfficeXPColors& colors, const TTXItemInfo& info);

TColor XPViewColor(const TTXOfficeXPColors& colors, TTXViewType viewType);
// The item's fill, else the view's colour.
TColor XPItemColor(const TTXOfficeXPColors& colors, const TTXItemInfo& info);
TColor XPItemTextColor(const TTXOfficeXPColors& colors, const TTXItemInfo& info);
// The toolbar-state fill, else the view's colour.
TColor XPItemImageBackground(const TTXOfficeXPColors& colors, const TTXItemInfo& info);
// The floating-frame colours of a window of ViewType.
const TTXFloatingColors& XPFloatingColors(const TTXOfficeXPColors& colors, TTXViewType viewType, bool active);

// The system's frame sizes a floating view's border is made from.
struct TTXFrameSizes {
    TPoint DialogFrame;  // system metrics 7, 8
    TPoint SizingFrame;  // system metrics 32, 33
};
TPoint XPViewBorder(TTXViewType viewType, const TTXFrameSizes& frames);

// (-1, -1) lifts a hot image off its button: an enabled, hovered, unchecked item whose list is
// not one of the framework's own lists with state companions, unless it is pushed with no
// submenu open.
TPoint XPImageOffset(const TTXItemInfo& info, bool listDrawsItsOwnStates);

}  // namespace mosaro
