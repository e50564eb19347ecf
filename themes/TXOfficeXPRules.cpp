/*
 * Answers the "OfficeXP" theme's fixed metrics and margins and picks item and view colours from
 * its colour tables, with no state kept between calls. An item's state is worked out first (a menu
 * state or a toolbar state, chosen by view type and the toolbar-style option) and used as an index
 * into colors.Menu or colors.Toolbar. The opaque-item rule then fills clNone slots. The colour
 * getters fall back to the view's colour when the fill stays clNone. View borders and the image
 * offset depend only on view type, frame sizes and item state.
 */
#include "themes/TXOfficeXPRules.h"

#include "classlib/SystemColors.h"

namespace mosaro {

// Indices this theme does not define return -1, so callers can tell them from a real value.
// Indices that share a value fall through to a common return.
int XPIntegerMetric(int index) {
    switch (index) {
        case tmSplitDropDownWidth:
            return 12;
        case tmDropDownArrowWidth:
            return 8;
        case tmDropDownArrowMargin:
        case tmMenuLeftCaptionMargin:
        case tmMenuRightCaptionMargin:
        case tmMenuSeparatorSize:
            return 3;
        case tmMenuImageTextSpace:
            return 5;
        case tmMenuMetric36:
        case tmMenuMetric37:
        case tmEditTextMarginHorz:
        case tmEditTextMarginVert:
            return 2;
        case tmToolbarSeparatorSize:
            return 6;
        case tmEditFrameWidth:
        case tmEditMenuRightIndent:
            return 1;
        case tmEditButtonWidth:
            return 14;
        default:
            return -1;
    }
}

// Only these three flags are true; every other index, known or not, reads false.
bool XPBooleanMetric(int index) {
    return index == bmPopupParentFrame || index == bmEditItems3 || index == bmToolbarOwnColor;
}

// Ids not listed get a default-constructed TTXMargins.
TTXMargins XPMargins(int marginId) {
    switch (marginId) {
        case midToolbarButton:
            return {2, 2, 2, 2};
        case midMenuItem:
            return {1, 1, 3, 3};
        case midStatusPane:
            return {1, 3, 1, 1};
        default:
            return {};
    }
}

bool XPUsesMenuStates(const TTXItemInfo& info) {
    return IsViewType(info.ViewType, vtPopupMenu) && !(info.ItemOptions & ioToolbarStyle);
}

// The order of the tests sets the priority: disabled first, then an open submenu, then pushed,
// then checked. An enabled, checked, mouse-hovered item that is not pushed and has no submenu open
// gives tsxCheckedHot; the same item pushed gives tsxPushed. A disabled item is
// tsxDisabledSelected only under keyboard hover, while mouse hover leaves it tsxDisabled.
int XPToolbarState(const TTXItemInfo& info) {
    if (!info.Enabled) return info.HoverKind == hkKeyboard ? tsxDisabledSelected : tsxDisabled;
    if (info.IsPopupParent) return tsxSubmenuOpen;
    if (info.Pushed) return tsxPushed;
    const bool hot = info.HoverKind != hkNone;
    if (info.Checked) return hot ? tsxCheckedHot : tsxChecked;
    return hot ? tsxHot : tsxNormal;
}

// Menu states ignore Pushed, Checked and IsPopupParent, and any hover kind makes an enabled item
// hot.
int XPMenuState(const TTXItemInfo& info) {
    if (info.Enabled) return info.HoverKind != hkNone ? msxHot : msxNormal;
    return info.HoverKind == hkKeyboard ? msxDisabledSelected : msxDisabled;
}

namespace {

bool OpaqueItems(TTXViewType viewType) {
    return IsViewType(viewType, vtToolbarClass) && IsViewType(viewType, vtItemsOpaque);
}

// The colours are taken by value, so the table entry is left untouched. Only clNone slots are
// replaced, so colours the table sets explicitly win.
TTXStateColors Opaque(TTXStateColors c, const TTXOfficeXPColors& colors, TTXViewType viewType) {
    if (OpaqueItems(viewType)) {
        if (c.Fill == clNone) c.Fill = colors.ToolbarColor;
        if (c.Frame == clNone) c.Frame = clBtnShadow;
    }
    return c;
}

}  // namespace

TTXStateColors XPItemStates(const TTXOfficeXPColors& colors, const TTXItemInfo& info) {
    // The menu state is used directly as an index into colors.Menu, so it must stay within that
    // table's size.
    if (XPUsesMenuStates(info)) return Opaque(colors.Menu[static_cast<size_t>(XPMenuState(info))], colors, info.ViewType);
    return XPToolbarStates(colors, info);
}

TTXStateColors XPToolbarStates(const TTXOfficeXPColors& colors, const TTXItemInfo& info) {
    return Opaque(colors.Toolbar[static_cast<size_t>(XPToolbarState(info))], colors, info.ViewType);
}

// The order matters when a view type carries several flags: a menu bar is tested before the
// toolbar class, and a list popup before the popup class. So a list popup gets clWindow rather
// than PopupColor, and anything unmatched gets clBtnFace.
TColor XPViewColor(const TTXOfficeXPColors& colors, TTXViewType viewType) {
    if (IsViewType(viewType, vtMenuBar)) return colors.MenuBarColor;
    if (IsViewType(viewType, vtToolbarClass)) return colors.ToolbarColor;
    if (IsViewType(viewType, vtListPopup)) return clWindow;
    if (IsViewType(viewType, vtPopupClass)) return colors.PopupColor;
    if (IsViewType(viewType, vtPanelClass)) return colors.PanelColor;
    return clBtnFace;
}

TColor XPItemColor(const TTXOfficeXPColors& colors, const TTXItemInfo& info) {
    const TColor fill = XPItemStates(colors, info).Fill;
    // A clNone fill means the item is transparent, so the view's colour shows through.
    return fill != clNone ? fill : XPViewColor(colors, info.ViewType);
}

TColor XPItemTextColor(const TTXOfficeXPColors& colors, const TTXItemInfo& info) {
    return XPItemStates(colors, info).Text;
}

TColor XPItemImageBackground(const TTXOfficeXPColors& colors, const TTXItemInfo& info) {
    // Toolbar states are used even for menu items, so the image background follows toolbar
    // colouring.
    const TColor fill = XPToolbarStates(colors, info).Fill;
    return fill != clNone ? fill : XPViewColor(colors, info.ViewType);
}

const TTXFloatingColors& XPFloatingColors(const TTXOfficeXPColors& colors, TTXViewType viewType, bool active) {
    const bool panel = IsViewType(viewType, vtPanelClass);
    // Four sets are chosen by two tests: panel or not, and active or not.
    const int set = panel ? (active ? fsxPanelActive : fsxPanelInactive) : (active ? fsxToolbarActive : fsxToolbarInactive);
    return colors.Floating[static_cast<size_t>(set)];
}

TPoint XPViewBorder(TTXViewType viewType, const TTXFrameSizes& frames) {
    // Popup menus get a narrower horizontal border (1, 2) than other popups (2, 2).
    if (IsViewType(viewType, vtPopupClass)) return IsViewType(viewType, vtPopupMenu) ? Point(1, 2) : Point(2, 2);
    if (IsViewType(viewType, vtToolbarClass) || IsViewType(viewType, vtPanelClass)) {
        // Docked toolbars and panels get (2, 2). Floating ones get the system frame less one on
        // each axis, so a sizing frame of (4, 4) gives (3, 3).
        if (!IsViewType(viewType, vtFloating)) return Point(2, 2);
        const TPoint f = IsViewType(viewType, vtResizable) ? frames.SizingFrame : frames.DialogFrame;
        return Point(f.X - 1, f.Y - 1);
    }
    return Point(0, 0);
}

// An enabled, mouse-hovered, unchecked, unpushed item gives (-1, -1). Pushed with a submenu open,
// it is still lifted; pushed without one, it gives (0, 0).
TPoint XPImageOffset(const TTXItemInfo& info, bool listDrawsItsOwnStates) {
    const bool lifted = info.Enabled && info.HoverKind != hkNone && !info.Checked && !listDrawsItsOwnStates &&
                        !(info.Pushed && !info.IsPopupParent);
    return lifted ? Point(-1, -1) : Point(0, 0);
}

}  // namespace mosaro
