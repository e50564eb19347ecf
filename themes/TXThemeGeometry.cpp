/*
 * Computes the rectangles shared by the themes: a floating window's caption strip and its close
 * button, and a docked toolbar's drag-handle size and close button. The close-button rectangle is
 * derived from the caption rectangle, and the toolbar's close button from the drag-handle size.
 * Overloads without a height ask the installed theme system for the small-caption height.
 */
#include "themes/TXThemeGeometry.h"

#include "themes/TXThemeSystem.h"

namespace mosaro {

TRect GetFloatingCaptionRect(const TTXWindowInfo& windowInfo, bool adjustForBorder, bool minusCloseButton,
                             int smallCaptionHeight) {
    TRect r{0, 0, windowInfo.ClientWidth, smallCaptionHeight - 1};
    // Cuts a square off the right end whose side is the strip's height: a height of 16 and
    // ClientWidth 200 give (0, 0, 200, 15), then a Right of 185.
    if (minusCloseButton) r.Right -= r.Bottom - r.Top;
    // Shifts the whole rectangle; with FloatingBorderSize (3, 3) the example becomes (3, 3, 188,
    // 18).
    if (adjustForBorder) {
        r.Left += windowInfo.FloatingBorderSize.X;
        r.Right += windowInfo.FloatingBorderSize.X;
        r.Top += windowInfo.FloatingBorderSize.Y;
        r.Bottom += windowInfo.FloatingBorderSize.Y;
    }
    return r;
}

TRect GetFloatingCaptionRect(const TTXWindowInfo& windowInfo, bool adjustForBorder, bool minusCloseButton) {
    return GetFloatingCaptionRect(windowInfo, adjustForBorder, minusCloseButton, TXThemeSystem().SmallCaptionHeight());
}

TRect GetFloatingCloseButtonRect(const TTXWindowInfo& windowInfo, bool adjustForBorder, int smallCaptionHeight) {
    TRect r = GetFloatingCaptionRect(windowInfo, adjustForBorder, false, smallCaptionHeight);
    // Takes the uncut caption and keeps its right square: (0, 0, 200, 15) gives (185, 0, 200, 15).
    r.Left = r.Right - r.Bottom + r.Top;
    return r;
}

TRect GetFloatingCloseButtonRect(const TTXWindowInfo& windowInfo, bool adjustForBorder) {
    return GetFloatingCloseButtonRect(windowInfo, adjustForBorder, TXThemeSystem().SmallCaptionHeight());
}

int GetDragHandleSize(const TTXToolbarInfo& toolbarInfo) {
    if (!toolbarInfo.AllowDrag) return 0;
    // A visible close button decides the size before the handle style is looked at.
    if (toolbarInfo.CloseButtonState & cbsVisible) return 14;
    switch (toolbarInfo.DragHandleStyle) {
        case dhDouble: return 9;
        case dhSingle: return 6;
        default: return 0;
    }
}

TRect GetToolbarCloseButtonRect(const TTXToolbarInfo& toolbarInfo) {
    // With dhDouble and no close button the size is 9, so z is 8; a vertical toolbar with
    // ClientWidth 100 and BorderSize (2, 2) gets x = 94 and (94, 2, 102, 10).
    const int z = GetDragHandleSize(toolbarInfo) - 1;
    const int x = toolbarInfo.IsVertical ? toolbarInfo.ClientWidth + toolbarInfo.BorderSize.X - z
                                         : toolbarInfo.BorderSize.X;
    const int y = toolbarInfo.BorderSize.Y;
    return {x, y, x + z, y + z};
}

}  // namespace mosaro
