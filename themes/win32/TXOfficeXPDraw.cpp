/*
 * Paints for the OfficeXP theme on a device context: a shared monochrome glyph strip, single
 * glyphs built on each call from bit rows, filled triangles and rectangles, and list images
 * composed in memory. The strip is reference-counted. XPGlyphStrip yields an empty strip unless
 * AcquireXPGlyphStrip has been called more often than ReleaseXPGlyphStrip. An image is drawn by
 * copying what lies under it into a DIB section, composing there by the chosen look, and copying
 * the result back to the same place.
 */
#include "themes/win32/TXOfficeXPDraw.h"

#include <span>
#include <vector>

#include "classlib/Exceptions.h"
#include "classlib/SystemColors.h"
#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "themes/TXImageEffects.h"
#include "themes/TXOfficeXPGlyphs.h"
#include "toolbars/TBImageList.h"

namespace mosaro {

namespace {

// Number of current holders of the strip; the bitmap exists only while this is above zero.
int stripHolders = 0;
TGdiBitmap strip;

// The low 24 bits of SwapRedBlue's result, the form in which colours are compared and written into
// the DIB pixel buffers below.
uint32_t Pixel(TColor color) { return SwapRedBlue(color) & 0xFFFFFF; }

}  // namespace

void AcquireXPGlyphStrip() {
    // Only the first holder builds the bitmap; later holders just raise the count.
    if (stripHolders == 0) {
        // set bits are the glyphs: white in a monochrome bitmap, which the mask blit paints
        const auto bits = TXGlyphStripBits();
        TGdiBitmap made(CreateBitmap(kTXGlyphStripWidth, kTXGlyphCell, 1, 1, bits.data()));
        // The throw comes before the count is raised, so a failed first acquire leaves it at zero
        // and the next acquire tries again.
        if (!made) throw Exception("Cannot make the OfficeXP theme's glyphs");
        strip = std::move(made);
    }
    ++stripHolders;
}

void ReleaseXPGlyphStrip() {
    // A release at zero does nothing; the release that brings the count to zero frees the bitmap.
    if (stripHolders > 0 && --stripHolders == 0) strip = TGdiBitmap();
}

TMonoGlyphs XPGlyphStrip() {
    if (!strip) return {};
    return {strip.Get(), kTXGlyphCell, kTXGlyphCell, kTXGlyphCount};
}

void DrawXPStripGlyph(HDC dc, const TRect& r, int index, TColor color) {
    // Strip cells are kTXGlyphCell square, so a cell of that size is centred in R and Index picks
    // which cell is drawn.
    const TPoint at = GlyphOrigin(r, TTXGlyph{kTXGlyphCell, kTXGlyphCell});
    DrawMonoGlyph(dc, at.X, at.Y, color, index, XPGlyphStrip());
}

void DrawXPGlyph(HDC dc, TPoint origin, const TTXGlyph& glyph, TColor color) {
    // Nothing is drawn for clNone or for a glyph with no width or height.
    if (color == clNone || glyph.Width <= 0 || glyph.Height <= 0) return;
    const std::vector<uint8_t> bits = MonoBitmapBits(glyph);
    // A one-glyph monochrome bitmap is built on each call and drawn as cell 0 of a one-cell strip.
    TGdiBitmap bitmap(CreateBitmap(glyph.Width, glyph.Height, 1, 1, bits.data()));
    DrawMonoGlyph(dc, origin.X, origin.Y, color, 0, TMonoGlyphs{bitmap.Get(), glyph.Width, glyph.Height, 1});
}

void DrawXPGlyphCentered(HDC dc, const TRect& r, const TTXGlyph& glyph, TColor color) {
    DrawXPGlyph(dc, GlyphOrigin(r, glyph), glyph, color);
}

void FillXPTriangle(HDC dc, const TTXTriangle& t, TColor color) {
    const POINT points[3] = {{t[0].X, t[0].Y}, {t[1].X, t[1].Y}, {t[2].X, t[2].Y}};
    // Pen and brush get the same colour, so the outline matches the fill.
    PolygonColor(dc, points, 3, color, color);
}

void FillXPRect(HDC dc, const TRect& r, TColor color) {
    // Empty or inverted rectangles are skipped, e.g. Left 5 with Right 5.
    if (r.Right > r.Left && r.Bottom > r.Top) FillRectColor(dc, XPRect(r), color);
}

void FrameXPRect(HDC dc, const TRect& r, TColor color) {
    RECT box = XPRect(r);
    if (r.Right > r.Left && r.Bottom > r.Top) FrameRectColor(dc, box, color, false);
}

void FrameAndFillXP(HDC dc, const TRect& r, const TTXStateColors& state) {
    FrameXPRect(dc, r, state.Frame);
    // The fill lies one pixel inside the frame: R (0,0,10,10) is filled at (1,1,9,9).
    FillXPRect(dc, Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), state.Fill);
}

void DrawXPListImage(HDC dc, const ITBImageList& images, int index, int x, int y, TTXImageLook look, TColor color,
                     int alpha) {
    const uint32_t* pixels = images.Pixels(index);
    const int w = images.Width(), h = images.Height();
    // Nothing is drawn without pixels, with an empty size, or when the DIB cannot be made.
    if (!pixels || w <= 0 || h <= 0) return;
    TDibSection target;
    if (target.Create(w, h) != TDibSection::Made) return;
    // The target starts as a copy of the destination at (X,Y), so blending composes the image over
    // what is already there.
    BitBlt(target.DC(), 0, 0, w, h, dc, x, y, SRCCOPY);
    // GDI may batch drawing calls; flushing makes the copied pixels present before Bits are read
    // directly.
    GdiFlush();
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::span<uint32_t> out(target.Bits(), count);
    if (look == ilPlain) {
        TBBlendImage(target.Bits(), pixels, w * h);
    } else if (look == ilEmbossed) {
        TBDrawDisabledImage(target.Bits(), pixels, w, h, Pixel(clBtnHighlight), Pixel(clBtnShadow));
    } else if (look == ilSilhouette) {
        // the image over white: its dark pixels take the colour
        std::vector<uint32_t> onWhite(count, 0xFFFFFF);
        // The image is blended over white first, so SilhouetteBit judges each pixel as it looks on
        // white; the pixels it picks become Color in the target, and the rest keep the background.
        TBBlendImage(onWhite.data(), pixels, w * h);
        const uint32_t c = Pixel(color);
        for (size_t i = 0; i < count; ++i)
            if (SilhouetteBit(onWhite[i] & 0xFFFFFF)) out[i] = c;
    } else {  // tinted
        // Drawn holds the background with the image blended in; ApplyImageEffect receives the
        // background and this result, and TintedPixel mixes each image pixel with Color by Alpha.
        std::vector<uint32_t> drawn(out.begin(), out.end());
        TBBlendImage(drawn.data(), pixels, w * h);
        const uint32_t c = Pixel(color);
        ApplyImageEffect(out, drawn, [&](uint32_t image, uint32_t) { return TintedPixel(image, c, alpha); });
    }
    // The composed pixels are copied back over the area they were taken from.
    BitBlt(dc, x, y, w, h, target.DC(), 0, 0, SRCCOPY);
}

}  // namespace mosaro
