// The geometry the themes share: the caption and close button of a floating window, and the drag
// handle and close button of a docked toolbar. The caption functions take the system's
// small-caption height; their short forms ask the theme system (TXThemeSystem.h) for it.
#pragma once

#include "classlib/Types.h"
#include "themes/TXThemeTypes.h"

namespace mosaro {

// (0, 0, ClientWidth, SmallCaptionHeight - 1); with MinusCloseButton its right edge moves left by
// its height; with AdjustForBorder it is offset by FloatingBorderSize.
TRect GetFloatingCaptionRect(const TTXWindowInfo& windowInfo, bool adjustForBorder, bool minusCloseButton,
                             int smallCaptionHeight);
TRect GetFloatingCaptionRect(const TTXWindowInfo& windowInfo, bool adjustForBorder, bool minusCloseButton);
// The square at the right end of the caption rectangle (taken without the close-button cut).
TRect GetFloatingCloseButtonRect(const TTXWindowInfo& windowInfo, bool adjustForBorder, int smallCaptionHeight);
TRect GetFloatingCloseButtonRect(const TTXWindowInfo& windowInfo, bool adjustForBorder);
// 0 when dragging is not allowed; else 14 with a close button shown, otherwise by style: dhDouble
// 9, dhNone 0, dhSingle 6.
int GetDragHandleSize(const TTXToolbarInfo& toolbarInfo);
// A Z by Z square (Z = GetDragHandleSize - 1) at (BorderSize.X, BorderSize.Y) for a horizontal
// toolbar, at (ClientWidth + BorderSize.X - Z, BorderSize.Y) for a vertical one.
TRect GetToolbarCloseButtonRect(const TTXToolbarInfo& toolbarInfo);

}  // namespace mosaro
