// Painting that the themed containers share on Windows: a parent's background behind a control,
// the docked frame of a themed toolbar or tool window, and their client background.
#pragma once

#include <windows.h>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXThemeTypes.h"

namespace mosaro {

class TControl;
class TTBCustomDockableWindow;

// Paints the part of Control's parent that lies under R (Control's client coordinates) into DC:
// a themed dock with a background of its own paints it; under visual styles a parent that is not
// one of the library's forms is asked to paint itself (through the visual-styles library); any
// other parent, or one that cannot be asked, is filled with its effective colour; without a
// parent, clBtnFace.
void DrawParentBackground(TControl& control, HDC dc, const TRect& r);

// The docked non-client area of a themed toolbar or tool window (window DC): the client area
// left out, filled with Window's own colour when the theme asks for it (Boolean metric 6), else
// with its dock's background or the dock's colour; then the theme's PaintToolbarNCArea with that
// colour as the canvas brush (no brush over the dock's background).
void PaintThemedDockedFrame(TTBCustomDockableWindow& window, HDC dc, const TTXToolbarInfo& info);

// The client background of a themed toolbar or tool window whose Color is clNone or not: the
// dock's background under it (unless the theme's Boolean metric 7 gives toolbars their own
// colour) or, straight on a form, the parent's background; then the theme's PaintBackgnd.
void PaintThemedClientBackground(TTBCustomDockableWindow& window, HDC dc, TColor effectiveColor,
                                 TTXViewType viewType);

}  // namespace mosaro
