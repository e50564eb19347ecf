// Drawing a GIF picture on a canvas with GDI.
#include <windows.h>

#include <memory>

#include "classlib/ScopeExit.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/MaskedBlit.h"
#include "gif/GifFrameBitmap.h"
#include "gif/GifImage.h"
#include "gif/GifScreen.h"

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

// Copies what Canvas shows under Rect into a bitmap of the logical screen's size.
std::unique_ptr<TBitmap> CaptureUnder(HDC dc, const TRect& rect, int width, int height) {
    auto under = std::make_unique<TBitmap>();
    under->SetPixelFormat(pf32bit);
    under->SetSize(width, height);
    if (under->Empty()) return under;
    SetStretchBltMode(static_cast<HDC>(under->DC()), COLORONCOLOR);
    StretchBlt(static_cast<HDC>(under->DC()), 0, 0, width, height, dc, rect.Left, rect.Top, rect.Width(), rect.Height(), SRCCOPY);
    under->Flush();
    return under;
}

}  // namespace

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) const {
    if (inDraw_ || Empty()) return;
    // Starting and stopping painters changes the picture's state even though drawing does not
    // change the picture.
    auto& self = const_cast<TGIFImage&>(*this);
    inDraw_ = true;
    const bool lockCanvas = (drawOptions_ & doLockCanvas) != 0;
    if (lockCanvas) canvas.Lock();
    // An unthreaded painter dispatches messages, and a painter's events run while Draw waits for
    // the first frame: either may free the picture.
    const std::shared_ptr<const bool> alive = AliveToken();
    const ScopeExit done([&] {
        if (lockCanvas) canvas.Unlock();
        if (*alive) inDraw_ = false;
    });

    HDC dc = canvas.Handle();
    if (!dc) return;
    const bool tile = (drawOptions_ & doTile) != 0;
    const bool transparent = (drawOptions_ & doTransparent) != 0;
    const bool direct = (drawOptions_ & doDirectDraw) != 0;
    TGIFSubImage& first = *images_[0];
    const int w = Width(), h = Height();
    if (images_.Count() == 1 || (drawOptions_ & doAnimate) == 0) {
        if (transparent && !Transparent() && first.Transparent()) FillColor(dc, rect, BackgroundColor());
        ForEachTile(dc, rect, w, h, tile, [&](const TRect& area) {
            if (w <= 0 || h <= 0) return;
            const TRect dest{area.Left + MulDiv(first.Left(), area.Width(), w), area.Top + MulDiv(first.Top(), area.Height(), h),
                             area.Left + MulDiv(first.Left() + first.Width(), area.Width(), w),
                             area.Top + MulDiv(first.Top() + first.Height(), area.Height(), h)};
            BlitFrame(dc, first, dest, transparent);
        });
        return;
    }
    const auto showCached = [&] {
        std::lock_guard guard(cacheLock_);
        if (!bitmap_ || !animatedBitmap_) return false;
        const TBitmap& shown = *bitmap_;
        ForEachTile(dc, rect, shown.Width(), shown.Height(), tile, [&](const TRect& area) { shown.Draw(canvas, area); });
        return true;
    };
    // An animation already painting into the cached bitmap: show its latest frame.
    if (!direct && showCached()) return;
    // The painter for this canvas and rectangle goes on.
    if (CurrentPainterDraws(&canvas, rect)) return;
    self.StopCurrentPainter();

    // What the painter starts from: what the canvas shows under the picture, or (transparent
    // frames over a picture that is not itself transparent) the background colour.
    std::unique_ptr<TBitmap> under;
    if (!transparent || Transparent()) under = CaptureUnder(dc, rect, w, h);
    TShowFrame show;
    if (direct) {
        // Frames go straight onto the canvas's device context, as it was when Draw was called.
        const bool validate = (drawOptions_ & doValidateCanvas) != 0;
        const TRect area = rect;
        show = [area, tile, validate, dc](const TBitmap& frame) {
            // A device context that has gone ends the painter.
            if (validate && !GifScreen().ValidDeviceContext(dc)) return false;
            TCanvas onto(dc);
            ForEachTile(dc, area, frame.Width(), frame.Height(), tile, [&](const TRect& tileArea) { frame.Draw(onto, tileArea); });
            onto.SetHandle(nullptr);
            return true;
        };
    }
    TGIFPainterThread* painter = self.StartPainter(&canvas, rect, drawOptions_, under.get(), std::move(show));
    if (!*alive) return;
    if (painter && !direct) {
        self.WaitForFirstFrame();
        if (!*alive) return;
    }
    if (!direct) showCached();
}

}  // namespace mosaro
