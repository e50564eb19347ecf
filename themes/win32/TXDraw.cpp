/*
 * Wraps GDI drawing in helpers that take theme colours: a TColor becomes a pen or brush (clNone
 * the null pen or hollow brush), is selected for a single call, and most helpers return false
 * without drawing for clNone or bad input. Monochrome glyphs, whether taken from a glyph strip, an
 * image list or an 8x8 row pattern, all end in BlitMono, which paints a brush through a one-bit
 * mask. Dithered fills use an 8x8 pattern brush, and gradients use the system GradientFill when it
 * is present and a line-by-line colour ramp otherwise.
 */
#include "themes/win32/TXDraw.h"

#include <algorithm>

#include "themes/TXColors.h"
#include "themes/TXDither.h"
#include "themes/TXRamp.h"
#include "themes/win32/TXSysFuncs.h"

namespace mosaro {

namespace {

// Passes the colour through ResolveColor and keeps its low 24 bits as a COLORREF.
COLORREF Rgb(TColor color) { return static_cast<COLORREF>(ResolveColor(color)) & 0xFFFFFF; }

// Mask blit: where the source is white the brush is painted, elsewhere the target stays.
constexpr DWORD kRopPaintSetBits = 0xE20746;

// srcX picks the glyph's column in a horizontal strip; black text and white background colours fix
// how the one-bit source converts for the raster operation, and both are restored after the blit.
bool BlitMono(HDC dc, int x, int y, int w, int h, HBITMAP mono, int srcX, TColor color) {
    if (color == clNone || !mono) return false;
    TMemoryDC src(dc);
    // A failed memory DC or bitmap selection ends the call without drawing.
    if (!src) return false;
    ScopedSelect bitmap(src.Get(), mono);
    if (!bitmap.Selected()) return false;
    TGdiBrush brush = MakeBrush(color);
    ScopedSelect selectBrush(dc, brush.Get());
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    const BOOL ok = BitBlt(dc, x, y, w, h, src.Get(), srcX, 0, kRopPaintSetBits);
    SetBkColor(dc, oldBk);
    SetTextColor(dc, oldText);
    return ok != FALSE;
}

}  // namespace

TGdiPen MakePen(TColor color) {
    if (color == clNone) return TGdiPen(static_cast<HPEN>(GetStockObject(NULL_PEN)));
    return TGdiPen(CreatePen(PS_SOLID, 1, Rgb(color)));
}

TGdiBrush MakeBrush(TColor color) {
    if (color == clNone) return TGdiBrush(static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)));
    return TGdiBrush(CreateSolidBrush(Rgb(color)));
}

TGdiBrush MakeDitherBrush(TColor c1, TColor c2) {
    // a 32-bit top-down 8x8 pattern: the first colour where the checkerboard's bit is set
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    TGdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return TGdiBrush();
    // A 32-bit DIB pixel holds blue in its low byte, so red and blue are swapped before the pixels
    // are written.
    const uint32_t a = SwapRedBlue(c1) & 0xFFFFFF, b = SwapRedBlue(c2) & 0xFFFFFF;
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) px[y * 8 + x] = DitherBit(x, y) ? a : b;
    // Flushing finishes the pixel writes before the bitmap is turned into a brush.
    GdiFlush();
    return TGdiBrush(CreatePatternBrush(bitmap.Get()));  // the brush keeps its own copy
}

bool FillRectColor(HDC dc, const RECT& r, TColor color) {
    if (color == clNone) return false;
    // A negative colour names a system colour by its low byte and uses that colour's system brush,
    // so no brush is created.
    if (color < 0) return FillRect(dc, &r, GetSysColorBrush(color & 0xFF)) != 0;
    TGdiBrush brush = MakeBrush(color);
    return brush && FillRect(dc, &r, brush.Get()) != 0;
}

bool FrameRectColor(HDC dc, RECT& r, TColor color, bool deflate) {
    if (color == clNone) return false;
    TGdiBrush brush = MakeBrush(color);
    const bool ok = brush && FrameRect(dc, &r, brush.Get()) != 0;
    // With deflate the rectangle shrinks one pixel on each side, even when framing failed.
    if (deflate) InflateRect(&r, -1, -1);
    return ok;
}

bool DrawLineColor(HDC dc, int x1, int y1, int x2, int y2, TColor color) {
    if (color == clNone) return false;
    TGdiPen pen = MakePen(color);
    ScopedSelect select(dc, pen.Get());
    MoveToEx(dc, x1, y1, nullptr);
    // LineTo leaves out the end point, so the last pixel of the line is not drawn.
    return LineTo(dc, x2, y2) != FALSE;
}

bool PolylineColor(HDC dc, const POINT* points, int count, TColor color) {
    // At least two points are needed to draw a line.
    if (color == clNone || !points || count < 2) return false;
    TGdiPen pen = MakePen(color);
    ScopedSelect select(dc, pen.Get());
    return Polyline(dc, points, count) != FALSE;
}

bool PolygonColor(HDC dc, const POINT* points, int count, TColor outline, TColor fill) {
    if ((outline == clNone && fill == clNone) || !points || count < 2) return false;
    TGdiPen pen = MakePen(outline);
    TGdiBrush brush = MakeBrush(fill);
    ScopedSelect selectPen(dc, pen.Get());
    ScopedSelect selectBrush(dc, brush.Get());
    return Polygon(dc, points, count) != FALSE;
}

bool RoundRectColor(HDC dc, const RECT& r, int ellipseWidth, int ellipseHeight, TColor outline, TColor fill) {
    if (outline == clNone && fill == clNone) return false;
    TGdiPen pen = MakePen(outline);
    TGdiBrush brush = MakeBrush(fill);
    ScopedSelect selectPen(dc, pen.Get());
    ScopedSelect selectBrush(dc, brush.Get());
    return RoundRect(dc, r.left, r.top, r.right, r.bottom, ellipseWidth, ellipseHeight) != FALSE;
}

bool FillDither(HDC dc, const RECT& r, TColor c1, TColor c2) {
    if (c1 == clNone || c2 == clNone) return false;
    TGdiBrush brush = MakeDitherBrush(c1, c2);
    const ScopedPatternOrigin origin(dc);
    return brush && FillRect(dc, &r, brush.Get()) != 0;
}

// The top and left lines take one colour and the right and bottom lines the other; the bottom line
// ends at left - 1 so its last drawn pixel is the bottom-left corner. r then shrinks by one on the
// top-left or the bottom-right, e.g. {0,0,10,10} becomes {1,1,10,10} or {0,0,9,9}.
void DrawBevelFrame(HDC dc, RECT& r, TColor topLeft, TColor bottomRight, bool shrinkTopLeft) {
    const int right = r.right - 1, bottom = r.bottom - 1;
    DrawLineColor(dc, r.left, bottom, r.left, r.top, topLeft);
    DrawLineColor(dc, r.left, r.top, right, r.top, topLeft);
    DrawLineColor(dc, right, r.top, right, bottom, bottomRight);
    DrawLineColor(dc, right, bottom, r.left - 1, bottom, bottomRight);
    if (shrinkTopLeft) {
        ++r.left;
        ++r.top;
    } else {
        --r.right;
        --r.bottom;
    }
}

bool DrawMonoGlyph(HDC dc, int x, int y, TColor color, int index, const TMonoGlyphs& glyphs) {
    if (index < 0 || index >= glyphs.Count) return false;
    // Glyph index picks its column in the strip; e.g. index 2 of 12-pixel glyphs starts at x 24.
    return BlitMono(dc, x, y, glyphs.Width, glyphs.Height, glyphs.Bitmap, index * glyphs.Width, color);
}

bool DrawMonoGlyphCentered(HDC dc, const RECT& r, TColor color, int index, const TMonoGlyphs& glyphs) {
    // E.g. a 7-pixel glyph in a rect from 0 to 20 starts at (0 + 20 - 7) / 2 = 6.
    const int x = (r.left + r.right - glyphs.Width) / 2, y = (r.top + r.bottom - glyphs.Height) / 2;
    return DrawMonoGlyph(dc, x, y, color, index, glyphs);
}

bool DrawMonoGlyph(HDC dc, int x, int y, TColor color, int index, HIMAGELIST images) {
    int w = 0, h = 0;
    if (color == clNone || !images || index < 0 || index >= ImageList_GetImageCount(images) ||
        !ImageList_GetIconSize(images, &w, &h) || w <= 0 || h <= 0)
        return false;
    // the image as a 1-bit bitmap: white pixels become set bits
    TGdiBitmap mono(CreateBitmap(w, h, 1, 1, nullptr));
    TMemoryDC monoDC(dc);
    if (!mono || !monoDC) return false;
    {
        ScopedSelect select(monoDC.Get(), mono.Get());
        if (!select.Selected()) return false;
        // Clearing to black first keeps unset every pixel the image leaves untouched.
        PatBlt(monoDC.Get(), 0, 0, w, h, BLACKNESS);
        ImageList_Draw(images, index, monoDC.Get(), 0, 0, ILD_NORMAL);
    }
    return BlitMono(dc, x, y, w, h, mono.Get(), 0, color);
}

bool DrawMonoGlyphCentered(HDC dc, const RECT& r, TColor color, int index, HIMAGELIST images) {
    int w = 0, h = 0;
    if (!images || !ImageList_GetIconSize(images, &w, &h)) return false;
    return DrawMonoGlyph(dc, (r.left + r.right - w) / 2, (r.top + r.bottom - h) / 2, color, index, images);
}

bool DrawMonoPatternCentered(HDC dc, const RECT& r, TColor color, const unsigned char (&rows)[8]) {
    if (color == clNone) return false;
    WORD words[8];  // a 1-bit bitmap's rows are word-aligned, leftmost pixel in the high bit
    for (int i = 0; i < 8; ++i) words[i] = static_cast<WORD>(rows[i]);
    TGdiBitmap mono(CreateBitmap(8, 8, 1, 1, words));
    const int x = (r.left + r.right - 8) / 2, y = (r.top + r.bottom - 8) / 2;
    return BlitMono(dc, x, y, 8, 8, mono.Get(), 0, color);
}

bool FillGradient(HDC dc, const RECT& r, TColor c1, TColor c2, bool horizontal) {
    if (c1 == clNone || c2 == clNone || r.right <= r.left || r.bottom <= r.top) return false;
    const COLORREF a = Rgb(c1), b = Rgb(c2);
    if (TGradientFillFunc gradientFill = TXSysFuncs().GradientFill) {
        // GradientFill takes 16-bit channels, so each 8-bit value moves to the high byte; e.g.
        // 0xFF becomes 0xFF00.
        TRIVERTEX v[2] = {{r.left, r.top, static_cast<COLOR16>(GetRValue(a) << 8), static_cast<COLOR16>(GetGValue(a) << 8),
                           static_cast<COLOR16>(GetBValue(a) << 8), 0},
                          {r.right, r.bottom, static_cast<COLOR16>(GetRValue(b) << 8),
                           static_cast<COLOR16>(GetGValue(b) << 8), static_cast<COLOR16>(GetBValue(b) << 8), 0}};
        GRADIENT_RECT rect{0, 1};
        return gradientFill(dc, v, 2, &rect, 1, horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V) != FALSE;
    }
    // Without GradientFill the rectangle is filled one line at a time, and only if some of it is
    // visible.
    if (!RectVisible(dc, &r)) return false;
    RECT clip{};
    // When the clip box cannot be read, the whole rectangle counts as visible.
    if (GetClipBox(dc, &clip) == ERROR) clip = r;
    const int length = horizontal ? r.right - r.left : r.bottom - r.top;
    const auto ramp = GetColorRamp(length, a, b);
    // Only lines inside the clip box are filled, but ramp entries are counted from the rectangle's
    // start, so clipping keeps their colours; e.g. with r.left 10 and clip.left 15 filling starts
    // at entry 5.
    const int from = horizontal ? std::max(r.left, clip.left) : std::max(r.top, clip.top);
    const int to = horizontal ? std::min(r.right, clip.right) : std::min(r.bottom, clip.bottom);
    const int origin = horizontal ? r.left : r.top;
    for (int i = from; i < to; ++i) {
        const RECT line = horizontal ? RECT{i, r.top, i + 1, r.bottom} : RECT{r.left, i, r.right, i + 1};
        FillRectColor(dc, line, (*ramp)[static_cast<size_t>(i - origin)]);
    }
    return true;
}

}  // namespace mosaro
