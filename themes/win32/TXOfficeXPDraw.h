// What the "OfficeXP" theme paints with on a device context: its glyphs (the shared caption-button
// strip, made from its bit table by the first instance of the theme and freed by the last),
// glyphs from bit rows, filled triangles, the frame-and-fill of an item state and its images.
#pragma once

#include <windows.h>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXGlyphs.h"
#include "themes/TXOfficeXPColors.h"
#include "themes/TXOfficeXPGeometry.h"
#include "themes/win32/TXDraw.h"

namespace mosaro {

class ITBImageList;

inline RECT XPRect(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

// The caption-button glyph strip: counted holders; the first makes the bitmap (raising Exception
// when it cannot), the last frees it.
void AcquireXPGlyphStrip();
void ReleaseXPGlyphStrip();
// The strip while held (an empty one otherwise).
TMonoGlyphs XPGlyphStrip();
// Strip glyph Index (sgClose ...) centred in R in Color.
void DrawXPStripGlyph(HDC dc, const TRect& r, int index, TColor color);

// The set bits of Glyph at Origin, or centred in R, in Color.
void DrawXPGlyph(HDC dc, TPoint origin, const TTXGlyph& glyph, TColor color);
void DrawXPGlyphCentered(HDC dc, const TRect& r, const TTXGlyph& glyph, TColor color);
// A triangle filled and outlined in Color.
void FillXPTriangle(HDC dc, const TTXTriangle& t, TColor color);
void FillXPRect(HDC dc, const TRect& r, TColor color);
void FrameXPRect(HDC dc, const TRect& r, TColor color);
// A one-pixel frame in the state's frame colour, the inside filled with its fill colour (each
// left out when clNone).
void FrameAndFillXP(HDC dc, const TRect& r, const TTXStateColors& state);

// How an image is drawn.
enum TTXImageLook : uint8_t {
    ilPlain,       // blended over what is below
    ilTinted,      // blended, then each changed pixel tinted toward a colour
    ilSilhouette,  // the image's dark pixels in one colour
    ilEmbossed,    // the framework's own disabled look (button highlight and shadow)
};
// Image Index of Images with its top-left corner at (X, Y). Color is the tint or the silhouette
// colour; Alpha the tint's weight of the image.
void DrawXPListImage(HDC dc, const ITBImageList& images, int index, int x, int y, TTXImageLook look, TColor color,
                     int alpha);

}  // namespace mosaro
