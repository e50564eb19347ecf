/*
 * Gives the Stripes theme's device-free answers and hands every case it does not override to the
 * Default rules. StripesColorCache copies the Default colours and replaces the toolbar, panel and
 * gray colours. The view and text functions read this cache. The metric, border, colour, striping
 * and image-step functions each map a view type or an item's state to a value.
 */
#include "themes/TXStripesRules.h"

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"

namespace mosaro {

TTXStripesColors StripesColorCache(const TTXDefaultColors& defaults, const TTXSysParams& sys) {
    TTXStripesColors c;
    c.Base = defaults;
    c.Base.ToolbarColor = clBtnFace;
    c.Base.PanelColor = NearestBlend(clBtnFace, clWindow, 64);
    // GrayColor is the plain button shadow on low colour. Otherwise it blends the shadow with the
    // face at 210.
    c.GrayColor = sys.LowColor ? clBtnShadow : BlendColors(clBtnShadow, clBtnFace, 210);
    return c;
}

int StripesIntegerMetric(int index, bool visualStyles, int splitPartWidth) {
    switch (index) {
        case tmSplitDropDownWidth:
            return 12;
        case tmMenuMetric36:
        case tmEditTextMarginVert:
            return 1;
        case tmMenuMetric37:
        case tmEditFrameWidth:
        case tmEditTextMarginHorz:
            return 2;
        case tmEditButtonWidth:
            return 14;
        default:
            // Only the indexes listed above are changed. Every other index gets Default's answer
            // for the same arguments.
            return DefaultIntegerMetric(index, visualStyles, splitPartWidth);
    }
}

TPoint StripesViewBorder(TTXViewType viewType, TSize frameSize) {
    // Floating toolbars and panels take the frame size as their border, and docked ones take 2.
    // Popups get 2 for list popups and 3 otherwise; other views get none.
    if (viewType & (vtToolbarClass | vtPanelClass)) {
        if (viewType & vtFloating) return {frameSize.cx, frameSize.cy};
        return {2, 2};
    }
    if (viewType & vtPopupClass) return IsViewType(viewType, vtListPopup) ? TPoint{2, 2} : TPoint{3, 3};
    return {0, 0};
}

TColor StripesViewColor(TTXViewType viewType, const TTXStripesColors& colors, const TTXSysParams& sys) {
    if (viewType & vtToolbarClass) return clBtnFace;
    if (viewType & vtPopupClass) {
        // Menu and chevron popups use the system menu colour and list popups use the window
        // colour. Other popups fall back to the cached toolbar colour, which is the button face.
        if (IsViewType(viewType, vtPopupMenu) || IsViewType(viewType, vtChevronPopup)) return sys.MenuColor;
        if (IsViewType(viewType, vtListPopup)) return clWindow;
        return colors.Base.ToolbarColor;
    }
    if (viewType & vtPanelClass) return colors.Base.PanelColor;
    return colors.Base.ToolbarColor;
}

TColor StripesItemTextColor(const TTXItemInfo& info, const TTXStripesColors& colors) {
    const bool toolbarStyle = IsToolbarStyle(info);
    // The disabled test comes first. A disabled menu-style item under keyboard hover uses the
    // button shadow; every other disabled item uses GrayColor.
    if (!info.Enabled) return !toolbarStyle && info.HoverKind == hkKeyboard ? clBtnShadow : colors.GrayColor;
    const bool menuBar = IsMenuBarView(info.ViewType);
    // Toolbar-style items outside the menu bar keep the button text colour even when hovered.
    // Hovered items otherwise get the highlight text. An idle menu bar item is gray when the
    // application is not active.
    if (toolbarStyle && !menuBar) return clBtnText;
    if (info.HoverKind != hkNone) return clHighlightText;
    if (menuBar && !(info.ItemOptions & ioAppActive)) return clGrayText;
    return clMenuText;
}

bool StripedView(TTXViewType viewType) {
    if (IsMenuBarView(viewType)) return false;
    if (IsViewType(viewType, vtPanelClass | 0x0001)) return false;
    if (IsOpaqueToolbarView(viewType)) return false;
    return true;
}

TTXImageSteps StripesImageSteps(const TTXItemInfo& info, bool ownList, TColor background, const TTXSysParams& sys) {
    const bool movedDown = info.Checked || info.Pushed;
    if (ownList) return {{idOwn, movedDown ? TPoint{1, 1} : TPoint{}}};
    // A background counts as dark when its luma is below 80.
    const bool dark = ColorLuma(background) < 80;
    if (!info.Enabled) {
        if (dark) return {{idSilhouette, {}, 0, clBtnShadow}};
        return {{idShaded, {}, 0}};
    }
    // On a dark background the image step uses the disabled rule with parameter 1, and 0 on a
    // light one. The checked or pushed case and the hover case reuse its parameter.
    const TTXImageStep image{idDisabled, {}, dark ? 1 : 0};
    if (movedDown) return {{idDisabled, {1, 1}, image.Param}};
    // For a hovered item the two shaded shadows at (1, 1) and (2, 2) are listed before the image
    // itself.
    if (info.HoverKind != hkNone) return {{idShaded, {1, 1}, 1}, {idShaded, {2, 2}, 1}, image};
    if (!dark && !sys.WhiteButtonFace) return {{idFaded, {}, 200}};
    return {image};
}

}  // namespace mosaro
