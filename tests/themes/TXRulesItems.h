// The item records the theme tests ask the themes about and have them paint.
#pragma once

#include <cstdint>

#include "classlib/SystemColors.h"
#include "themes/TXThemeTypes.h"

namespace mosaro::testing {

// An item of View with the given options, enabled state and hover kind.
inline TTXItemInfo Item(TTXViewType view, uint32_t options, bool enabled, uint8_t hover = hkNone) {
    TTXItemInfo i{};
    i.ViewType = view;
    i.ItemOptions = options;
    i.Enabled = enabled;
    i.HoverKind = hover;
    return i;
}

// An item as the "OfficeXP" tests make them: toolbar style except in popup menus.
inline TTXItemInfo XPItem(TTXViewType viewType, bool enabled = true, uint8_t hover = hkNone, bool pushed = false,
                          bool checked = false, bool popupParent = false) {
    TTXItemInfo info{};
    info.ViewType = viewType;
    info.ItemOptions = IsViewType(viewType, vtPopupMenu) ? 0 : ioToolbarStyle;
    info.Enabled = enabled;
    info.HoverKind = hover;
    info.Pushed = pushed;
    info.Checked = checked;
    info.IsPopupParent = popupParent;
    return info;
}

// A docked toolbar the frame tests paint: draggable by a handle of Style, its two-pixel border
// round a client area 96 wide and ClientHeight high, in clBtnFace.
inline TTXToolbarInfo DraggableToolbar(uint32_t handleStyle, int clientHeight) {
    TTXToolbarInfo info{};
    info.ViewType = vtToolbar;
    info.AllowDrag = true;
    info.BorderSize = {2, 2};
    info.ClientWidth = 96;
    info.ClientHeight = clientHeight;
    info.DragHandleStyle = handleStyle;
    info.EffectiveColor = clBtnFace;
    return info;
}

}  // namespace mosaro::testing
