// Drawing a GIF picture on a canvas with GDI.
#include <windows.h>

#include "classlib/ScopeExit.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/MaskedBlit.h"
#include "gif/GifFrameBitmap.h"
#include "gif/GifImage.h"

namespace mosaro {
namespace {

// Stretches the frame's rendered bitmap into Dest; with Transparent its masked pixels leave the
// target as it was (the mask clears the opaque pixels, then the frame with its transparent
// pixels made black is painted over them).
void BlitFrame(HDC dc, TGIFSubImage& frame, const TRect& dest, bool transparent) {
    const TGIFFrameBitmap& render = GIFFrameBitmap(frame);
    const TBitmap& bitmap = render.Bitmap;
    if (bitmap.Empty() || dest.Width() <= 0 || dest.Height() <= 0) return;
    bitmap.Flush();
    const int w = bitmap.Width(), h = bitmap.Height();
    SetStretchBltMode(dc, COLORONCOLOR);
    if (!transparent || !render.HasMask()) {
        StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), static_cast<HDC>(bitmap.DC()), 0, 0, w, h, SRCCOPY);
        return;
    }
    TBitmap cut;
    cut.Assign(bitmap);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = cut.ScanLine(y);
        for (int x = 0; x < w; ++x)
            if (render.Masked(x, y)) row[x] = 0;
    }
    const TGdiBitmap mask(CreateBitmap(w, h, 1, 1, render.Mask.data()));
    const TMemoryDC maskDC(dc);
    const ScopedSelect selectMask(maskDC.Get(), mask.Get());
    StretchMaskedBlt(dc, dest, static_cast<HDC>(cut.DC()), maskDC.Get(), w, h);
}

void FillColor(HDC dc, const TRect& rect, TColor color) {
    const TGdiBrush brush(CreateSolidBrush(static_cast<COLORREF>(color) & 0xFFFFFF));
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(dc, &r, brush.Get());
}

// Calls Paint with the rectangle of each tile of a Width x Height picture over Rect, clipped
// to Rect; without tiling once with Rect itself.
template <typename Paint>
void ForEachTile(HDC dc, const TRect& rect, int width, int height, bool tile, Paint paint) {
    if (!tile || width <= 0 || height <= 0) {
        paint(rect);
        return;
    }
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    for (int y = rect.Top; y < rect.Bottom; y += height)
        for (int x = rect.Left; x < rect.Right; x += width) paint(TRect{x, y, x + width, y + height});
    RestoreDC(dc, saved);
}

}  // namespace

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) const {
    std::lock_guard guard(cacheLock_);
    if (inDraw_ || Empty()) return;
    inDraw_ = true;
    const bool lockCanvas = (drawOptions_ & doLockCanvas) != 0;
    if (lockCanvas) canvas.Lock();
    const ScopeExit done([&] {
        if (lockCanvas) canvas.Unlock();
        inDraw_ = false;
    });

    HDC dc = canvas.Handle();
    if (!dc) return;
    const bool tile = (drawOptions_ & doTile) != 0;
    TGIFSubImage& first = *images_[0];
    if (images_.Count() == 1 || (drawOptions_ & doAnimate) == 0) {
        const bool transparent = (drawOptions_ & doTransparent) != 0;
        if (transparent && !Transparent() && first.Transparent()) FillColor(dc, rect, BackgroundColor());
        const int w = Width(), h = Height();
        ForEachTile(dc, rect, w, h, tile, [&](const TRect& area) {
            if (w <= 0 || h <= 0) return;
            const TRect dest{area.Left + MulDiv(first.Left(), area.Width(), w), area.Top + MulDiv(first.Top(), area.Height(), h),
                             area.Left + MulDiv(first.Left() + first.Width(), area.Width(), w),
                             area.Top + MulDiv(first.Top() + first.Height(), area.Height(), h)};
            BlitFrame(dc, first, dest, transparent);
        });
        return;
    }
    // An animated picture: the picture class does not start the animation painter
    // (gif/GifPainter.h), so the cached screen bitmap (frame 0) is shown.
    const TBitmap* screen = ScreenBitmap();
    if (!screen) return;
    ForEachTile(dc, rect, screen->Width(), screen->Height(), tile, [&](const TRect& area) { screen->Draw(canvas, area); });
}

}  // namespace mosaro
