/*
 * Turns system parameters and item state into the Default theme's colours, metrics, margins, view
 * borders, button part states and image-drawing steps, without touching a device.
 * DefaultColorCache is computed first, and its result is passed into the colour functions. Those
 * functions fall back on DefaultViewColor when no special case applies. DefaultImageSteps uses
 * DefaultImageOffset for each step it returns. Visual styles and flat menus are the two system
 * switches that choose between the classic system colours and the cached or styled ones.
 */
#include "themes/TXDefaultRules.h"

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"

namespace mosaro {

TTXDefaultColors DefaultColorCache(const TTXSysParams& sys, std::optional<TColor> statusFill) {
    TTXDefaultColors c;
    if (sys.VisualStylesActive) {
        c.ToolbarColor = sys.ToolbarColor;
        c.ToolbarTextColor = sys.ToolbarTextColor;
    } else {
        c.ToolbarColor = clBtnFace;
        c.ToolbarTextColor = clBtnText;
    }
    // The panel colour is derived from the toolbar colour already chosen, so it follows the
    // visual-styles switch too.
    c.PanelColor = NearestBlend(c.ToolbarColor, clWindow, 64);
    // The status fill is used only when visual styles are active and a fill was given; a fill
    // passed without visual styles is ignored.
    c.StatusBarColor = sys.VisualStylesActive && statusFill ? *statusFill : clBtnFace;
    return c;
}

TColor DefaultViewColor(TTXViewType viewType, const TTXDefaultColors& colors, const TTXSysParams& sys) {
    // Class bits are tested in a fixed order (toolbar, popup, panel, status bar), so a view type
    // carrying several class bits takes the colour of the first match.
    if (viewType & vtToolbarClass) return colors.ToolbarColor;
    if (viewType & vtPopupClass) {
        if (IsViewType(viewType, vtPopupMenu) || IsViewType(viewType, vtChevronPopup)) return sys.MenuColor;
        if (IsViewType(viewType, vtListPopup)) return clWindow;
        return colors.ToolbarColor;
    }
    if (viewType & vtPanelClass) return colors.PanelColor;
    if (viewType & vtStatusBarClass) return colors.StatusBarColor;
    return clBtnFace;
}

TColor DefaultItemColor(const TTXItemInfo& info, const TTXDefaultColors& colors, const TTXSysParams& sys) {
    // Only a hot item in a classic popup menu (no visual styles, not toolbar style) gets the
    // selection colour; every other item takes its view's colour.
    if (!sys.VisualStylesActive && IsPopupMenuView(info.ViewType) && !IsToolbarStyle(info) && IsItemHot(info))
        return clHighlight;
    return DefaultViewColor(info.ViewType, colors, sys);
}

TColor DefaultItemTextColor(const TTXItemInfo& info, const TTXSysParams& sys) {
    if (!info.Enabled) return clGrayText;
    const bool menuBar = IsMenuBarView(info.ViewType);
    const bool appActive = (info.ItemOptions & ioAppActive) != 0;
    if (IsToolbarStyle(info)) {
        if (!menuBar) return clBtnText;
        // A toolbar-style item on a menu bar without flat menus turns grey while the application
        // is inactive; with flat menus it falls through to the menu rules below.
        if (!sys.FlatMenus) return appActive ? clBtnText : clGrayText;
        // a flat menu bar's items are coloured as menus
    }
    if (IsItemHot(info)) return clHighlightText;
    if (menuBar && !appActive) return clGrayText;
    return sys.MenuTextColor;
}

TColor DefaultItemImageBackground(const TTXItemInfo& info, const TTXDefaultColors& colors, const TTXSysParams& sys) {
    if (sys.FlatMenus) {
        const bool hot = IsItemHot(info);
        if (hot && IsMenuBarView(info.ViewType)) return clHighlight;
        if (IsViewType(info.ViewType, vtChevronPopup)) return colors.ToolbarColor;
        if (hot && IsPopupMenuView(info.ViewType)) return colors.ToolbarColor;
    }
    return DefaultViewColor(info.ViewType, colors, sys);
}

TPoint DefaultImageOffset(const TTXItemInfo& info) {
    return (info.Pushed || info.Checked) ? TPoint{1, 1} : TPoint{0, 0};
}

int DefaultIntegerMetric(int index, bool visualStyles, int splitPartWidth) {
    switch (index) {
        case tmSplitDropDownWidth:
            // A negative split width means the style gave none, so the classic 11 applies; a
            // styled width of 12 gives 14.
            return visualStyles && splitPartWidth >= 0 ? splitPartWidth + 2 : 11;
        case tmDropDownArrowWidth:
            return 8;
        case tmDropDownArrowMargin:
            return 3;
        case tmMenuImageTextSpace:
        case tmEditTextMarginVert:
            return 1;
        case tmMenuLeftCaptionMargin:
        case tmMenuRightCaptionMargin:
        case tmMenuMetric36:
        case tmEditFrameWidth:
        case tmEditTextMarginHorz:
            return 2;
        case tmMenuSeparatorSize:
            return -1;  // the framework's own size
        case tmMenuMetric37:
            return 4;
        case tmToolbarSeparatorSize:
            return 6;
        case tmEditButtonWidth:
            return 13;
        case tmEditMenuRightIndent:
            return 0;
        default:
            return -1;
    }
}

bool DefaultBooleanMetric(int index, bool visualStyles) { return index == bmDockThemedBackground && visualStyles; }

TTXMargins DefaultMargins(int marginId, std::optional<TTXMargins> buttonContent, std::optional<TRect> paneContent) {
    switch (marginId) {
        case midToolbarButton:
            return buttonContent ? *buttonContent : TTXMargins{2, 2, 2, 2};
        case midMenuItem:
            return {0, 0, 2, 2};
        case midStatusPane:
            if (paneContent)
                return {paneContent->Left, 100 - paneContent->Right, paneContent->Top, 100 - paneContent->Bottom};
            return {1, 3, 1, 1};
        default:
            return {};
    }
}

TPoint DefaultViewBorder(TTXViewType viewType, TSize frameSize) {
    if (viewType & vtToolbarClass) {
        // A floating toolbar's border is the system frame size passed in; a toolbar that is not
        // floating uses a fixed two pixels.
        if (viewType & vtFloating) return {frameSize.cx, frameSize.cy};
        return {2, 2};
    }
    if (viewType & vtPanelClass) return {2, 2};
    if (viewType & vtPopupClass) return IsViewType(viewType, vtListPopup) ? TPoint{1, 1} : TPoint{3, 3};
    return {0, 0};
}

TTXMargins DefaultViewMargins(TTXViewType viewType) {
    if ((viewType & vtToolbarClass) && (viewType & vtFloating)) return {4, 4, 2, 1};
    return {};
}

TTXPartState DefaultButtonPartState(const TTXItemInfo& info) {
    TTXPartState ps;
    // ComboPart is zero-based, so adding one maps it onto the one-based part numbers.
    ps.Part = info.ComboPart + 1;
    const bool hot = IsItemHot(info);
    if (!info.Enabled) {
        // The order of these checks decides the state: disabled wins over pushed, and pushed over
        // checked. A disabled item selected by keyboard reports 2, the same value a hot enabled
        // item gets, rather than 4.
        ps.State = info.HoverKind == hkKeyboard ? 2 : 4;
    } else if (info.Pushed) {
        ps.State = 3;
    } else if (info.Checked) {
        ps.State = hot ? 6 : 5;
    } else {
        ps.State = hot ? 2 : 1;
    }
    return ps;
}

TTXImageSteps DefaultImageSteps(const TTXItemInfo& info, bool ownList, TColor background, const TTXSysParams& sys) {
    const TPoint offset = DefaultImageOffset(info);
    const bool toolbar = IsToolbarStyle(info);
    // The list draws the image itself in three cases: the framework's own list, a toolbar item
    // without visual styles, and a menu item without flat menus.
    const bool drawnByList = ownList || (toolbar ? !sys.VisualStylesActive : !sys.FlatMenus);
    if (drawnByList) return {{idOwn, offset}};
    if (!info.Enabled) return {{idShaded, offset, 0}};
    // Only toolbar items test the background's brightness; menu images count as light whatever
    // their background.
    const bool dark = toolbar && ColorLuma(background) < 100;
    const bool idle = !info.Checked && !info.Pushed && info.HoverKind == hkNone;
    // Example: an enabled toolbar item that is not checked, pushed or hovered, on a background of
    // luma 200, with a button face that is not white and a full-colour display, is blended at 178
    // over the window colour. If it is hovered, checked or pushed, or the background is dark, it
    // takes the final step instead.
    if (idle && !dark && !sys.WhiteButtonFace && !sys.LowColor) return {{idTinted, offset, 178, clWindow}};
    return {{idDisabled, offset, 0}};
}

}  // namespace mosaro
