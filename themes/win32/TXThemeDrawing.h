// Drawing helpers the themes share on a device context: rectangles between the framework's and
// the system's forms, system edges, visual-styles parts of the theme manager's handles, glyphs
// from bit rows, filled triangles (plain or embossed), text in the small-caption font and images
// of the framework's image lists.
#pragma once

#include <windows.h>

#include <string>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXDefaultGeometry.h"
#include "themes/TXGlyphs.h"
#include "themes/TXThemeManager.h"

namespace mosaro {

inline RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
inline TRect ToTRect(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }
// The COLORREF of a colour (system colours resolved).
COLORREF TXColorRef(TColor color);

// R moved in by D pixels on every side (out for a negative D).
inline TRect TXShrunk(const TRect& r, int d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }
// R moved by (DX, DY).
inline TRect TXOffset(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }
// A one-pixel frame just inside R in Color; R shrinks by it.
void TXFrameIn(HDC dc, TRect& r, TColor color);

// The system's edge drawing on R; with BF_ADJUST in Flags, R shrinks by the edge.
void TXDrawEdge(HDC dc, TRect& r, UINT edge, UINT flags);
inline void TXDrawEdge(HDC dc, const TRect& r, UINT edge, UINT flags) {
    TRect copy = r;
    TXDrawEdge(dc, copy, edge, flags);
}

// Visual styles are in use (the theme manager's parameters).
bool TXVisualStyles();
// Draws Part in State of the theme manager's handle for Class over R; false when there is no
// handle or no drawing entry (nothing drawn).
bool TXDrawStylePart(TTXThemeClass themeClass, HDC dc, int part, int state, const TRect& r);

// The set bits of Glyph with its top-left corner at Origin, in Color.
void TXDrawGlyph(HDC dc, TPoint origin, const TTXGlyph& glyph, TColor color);
// The same, centred in R (and moved by Shift).
void TXDrawGlyphCentered(HDC dc, const TRect& r, const TTXGlyph& glyph, TColor color, int shift = 0);
// The glyph embossed: in the highlight colour one pixel down-right, then in the shadow colour.
void TXDrawGlyphEmbossed(HDC dc, const TRect& r, const TTXGlyph& glyph, int shift = 0);

// A filled triangle, pen and brush in Color.
void TXFillTriangle(HDC dc, const TTXTriangle& t, TColor color);
// The triangle embossed: in the highlight colour one pixel down-right (unless NoHighlight), then
// in the shadow colour in place.
void TXFillTriangleEmbossed(HDC dc, const TTXTriangle& t, bool noHighlight = false);

// Text drawn transparent in Color with DrawText Format (rotated through the framework's rotated
// text when Rotated).
void TXDrawText(HDC dc, const std::string& text, const TRect& r, UINT format, TColor color, bool rotated);

// The same in the small-caption font, the device context's own font back afterwards.
void TXDrawSmallCaptionText(HDC dc, const std::string& text, const TRect& r, UINT format, TColor color, bool rotated);

}  // namespace mosaro
