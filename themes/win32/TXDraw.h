// The themes' drawing primitives on a device context. Colours are TColor values (system colours
// resolved); for clNone a primitive draws nothing and returns false.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "classlib/Graphics.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/PatternOrigin.h"

namespace mosaro {

// A one-pixel solid pen, or the null pen for no colour.
TGdiPen MakePen(TColor color);
// A solid brush, or the hollow brush for no colour.
TGdiBrush MakeBrush(TColor color);
// The 8x8 checkerboard of the two colours as a pattern brush (selected under a
// ScopedPatternOrigin, so that its phase follows the window).
TGdiBrush MakeDitherBrush(TColor c1, TColor c2);

bool FillRectColor(HDC dc, const RECT& r, TColor color);
// Frames R; with Deflate, R shrinks by one pixel on each side.
bool FrameRectColor(HDC dc, RECT& r, TColor color, bool deflate);
bool DrawLineColor(HDC dc, int x1, int y1, int x2, int y2, TColor color);
bool PolylineColor(HDC dc, const POINT* points, int count, TColor color);
// Outline and fill: either may be clNone; false only when both are.
bool PolygonColor(HDC dc, const POINT* points, int count, TColor outline, TColor fill);
bool RoundRectColor(HDC dc, const RECT& r, int ellipseWidth, int ellipseHeight, TColor outline, TColor fill);
// Fills R with the checkerboard of the two colours, in phase with the window being painted.
bool FillDither(HDC dc, const RECT& r, TColor c1, TColor c2);

// Top and left edges in TopLeft, bottom and right in BottomRight (R's right and bottom moved in
// by one first); then R shrinks by one on the top-left side (ShrinkTopLeft) or the bottom-right.
void DrawBevelFrame(HDC dc, RECT& r, TColor topLeft, TColor bottomRight, bool shrinkTopLeft);

// A monochrome glyph strip: Count images of Width x Height side by side in one 1-bit bitmap,
// set bits being the glyph.
struct TMonoGlyphs {
    HBITMAP Bitmap = nullptr;
    int Width = 0, Height = 0, Count = 0;
};
// Paints the set bits of image Index at (X, Y) in Color.
bool DrawMonoGlyph(HDC dc, int x, int y, TColor color, int index, const TMonoGlyphs& glyphs);
// The same, centred in R.
bool DrawMonoGlyphCentered(HDC dc, const RECT& r, TColor color, int index, const TMonoGlyphs& glyphs);
// Image Index of a glyph image list (set pixels white on black) at (X, Y), its white pixels
// painted in Color.
bool DrawMonoGlyph(HDC dc, int x, int y, TColor color, int index, HIMAGELIST images);
bool DrawMonoGlyphCentered(HDC dc, const RECT& r, TColor color, int index, HIMAGELIST images);
// An 8x8 pattern (row Y in Rows[Y], bit 7 - X set for the glyph) centred in R.
bool DrawMonoPatternCentered(HDC dc, const RECT& r, TColor color, const unsigned char (&rows)[8]);

// A gradient from C1 to C2 across R (left to right when Horizontal, else top to bottom): the
// system's gradient fill when bound, else one line per colour of the ramp, only within the clip.
bool FillGradient(HDC dc, const RECT& r, TColor c1, TColor c2, bool horizontal);

}  // namespace mosaro
