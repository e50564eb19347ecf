// The shapes the "OfficeXP" theme paints, as points and rectangles: arrows, ticks, the corner-cut
// outlines of toolbars and floating frames, grip lines, page-scroll triangles and the size grip.
// Rectangles exclude their right and bottom edges; a polygon is filled and outlined in one colour.
#pragma once

#include <array>
#include <vector>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXDefaultGeometry.h"

namespace mosaro {

// The arrows, ticks, radio dot and page-scroll triangles are the classic ones of
// TXDefaultGeometry.h, placed the same way.

// The drop-down arrow of an item centred in R: pointing down in horizontal views, left in
// vertical ones.
TTXTriangle XPDropDownArrow(const TRect& r, bool vertical);
// The submenu arrow of a menu item R, pointing right, given the system's menu tick width.
TTXTriangle XPSubmenuArrow(const TRect& r, int tickWidth);
// The tick of a checked menu item without an image: a closed line two pixels thick.
std::array<TPoint, 7> XPCheckTick(const TRect& r);
// The dot of a checked radio item.
TRect XPRadioDot(const TRect& r);
// The arrow of a spin button's upper (Up) or lower half.
TTXTriangle XPSpinArrow(const TRect& half, bool up);
// The triangle of a page-scroll button (psbUp 1, psbDown 2, psbLeft 3, psbRight 4) on the area
// inside its frame; false for any other type.
bool XPPageScrollTriangle(const TRect& inner, int buttonType, TTXTriangle& triangle);
// The tick of a frame-control check box R.
std::array<TPoint, 6> XPFrameControlTick(const TRect& r);

// The area one pixel inside R with its corner pixels cut: three bands.
std::array<TRect, 3> XPOctagonRects(const TRect& r);
// The ring between Outer and Outer inset by Border, without Outer's four corner pixels.
std::vector<TRect> XPCutCornerRing(const TRect& outer, TPoint border);
// The line that joins an open parent item to its popup: over the popup's frame along the edge the
// item's own edge lies on (the two share that line), between the item's ends, reaching the
// popup's corner pixel only where the item runs past it. False when Parent is empty or touches no
// edge of Popup.
bool XPParentJoinLine(const TRect& popup, const TRect& parent, TRect& line);
// Grip lines in a strip 3 pixels thick: one pixel thick every 2 pixels, starting and ending 3
// pixels from the strip's ends. Along: the strip runs top to bottom (horizontal toolbars), so
// the lines run across it left to right; otherwise the strip runs left to right.
std::vector<TRect> XPGripLines(const TRect& strip, bool alongY);
// The offset of the grip strip in the drag-handle area by handle style (dhDouble, dhNone,
// dhSingle) and whether a close button is shown.
int XPGripOffset(int dragHandleStyle, bool closeButton);

// One line of the size grip, from From to To with To left out, in Color.
using TTXGripStroke = TTXGripLine;
// The diagonal lines of the size grip in the bottom-right corner of R: the classic grip's lines
// one pixel further out, led by the button face colour.
std::vector<TTXGripStroke> XPSizeGripLines(const TRect& r);

}  // namespace mosaro
