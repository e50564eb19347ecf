// Where the "Default" theme puts its small shapes: arrows, ticks, radio dots, drag-handle bars,
// spin and page-scroll arrows, size-grip lines. Pure geometry, shared with the themes that derive
// from it; the drawing is on the Windows side.
#pragma once

#include <array>
#include <vector>

#include "classlib/Graphics.h"
#include "classlib/Types.h"

namespace mosaro {

using TTXTriangle = std::array<TPoint, 3>;

// The drop-down arrow of R: centred at ((L + R) div 2, (T + B) div 2 - 1), moved by (1, 1) when
// Shifted; pointing down, or left in a vertical view.
TTXTriangle DropDownArrowPoints(const TRect& r, bool shifted, bool vertical);

// The submenu arrow of a menu item R whose split part (the system's menu tick width) is TickWidth
// wide: at X = R.Right - (2 x TickWidth) div 3 - XInset, in the vertical middle of R, pointing right.
TTXTriangle SubmenuArrowPoints(const TRect& r, int tickWidth, int xInset);

// The tick of a checked menu item without image, around X = (L + R) div 2 - 1, Y = (T + B) div 2:
// the closed outline of the tick and the highlight line beside it.
std::array<TPoint, 7> CheckTickPoints(const TRect& r);
std::array<TPoint, 5> CheckTickHighlightPoints(const TRect& r);
// The radio dot of the same item: the dot's rectangle and the highlight ring around it.
TRect RadioDotRect(const TRect& r);
TRect RadioRingRect(const TRect& r);

// The tick of a classic check box inside its frame (a filled closed polygon).
std::array<TPoint, 6> FrameCheckTickPoints(const TRect& inside);

// Classic spin-button arrows over the whole button rectangle; each moved by (1, 1) when Held.
TTXTriangle SpinUpArrowPoints(const TRect& button, bool held);
TTXTriangle SpinDownArrowPoints(const TRect& button, bool held);

// The page-scroll triangle of R for button type 1 up, 2 down, 3 left, 4 right; false for any
// other type.
bool PageScrollTrianglePoints(const TRect& r, int buttonType, TTXTriangle& points);

// The bars of a classic drag handle. Handle is the handle strip (the window's border already
// taken off, the close button's square too when one is shown), Style 0 double, 1 none, 2 single
// (the order of the toolbar's handle styles). Each bar is a raised edge three pixels across,
// placed across the strip at the style's offset (two bars three apart for the double style).
std::vector<TRect> DragHandleBars(const TRect& handle, bool vertical, int style, bool closeButton);

// One line of a size grip: From to To (the end point left out) in Color.
struct TTXGripLine {
    TPoint From, To;
    TColor Color = clNone;
};
// The classic size grip of R: three passes of diagonal lines (their colours by the grip's size),
// then the StatusColor polyline along the bottom and right edges (Corner, three points).
std::vector<TTXGripLine> DefaultSizeGripLines(const TRect& r, TColor statusColor, std::array<TPoint, 3>& corner);
// The diagonal lines of a classic size grip Size pixels across whose lines end in the pixel
// column and row of Last: three passes, each line one pixel further from Last; a pass is shadow
// and highlight lines, led by First (the face or status colour) at odd sizes.
std::vector<TTXGripLine> SizeGripDiagonals(TPoint last, int size, TColor first);

}  // namespace mosaro
