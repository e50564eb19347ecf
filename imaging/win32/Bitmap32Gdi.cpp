// The GDI side of TBitmap32's back end: its canvas, font and text, and copies to and from other
// device contexts.
#include <windows.h>

#include <algorithm>
#include <mutex>

#include "classlib/Bitmap.h"
#include "classlib/ScopeExit.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/DibInfo.h"
#include "imaging/win32/DibSurface.h"

namespace mosaro {
namespace {

// The 8 x 8 bitmap whose canvas measures text for bitmaps that have no DC yet.
TBitmap& TextMeasureBitmap() {
    // Both statics are set up on the first call only; the comma expression runs SetSize once,
    // inside the guarded initialisation of sized.
    static TBitmap bitmap;
    static const bool sized = (bitmap.SetSize(8, 8), true);
    (void)sized;
    return bitmap;
}

}  // namespace

// The canvas is made once, on the DC the DIB has at that moment. Later calls return that canvas
// and drop their changed argument.
TCanvas& TDibSurface::Canvas(std::function<void()> changed) {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(dib_.DC());
        // Whatever the canvas drew is in the pixels before anyone reads them.
        canvas_->OnChange = [changed = std::move(changed)](TCanvas&) {
            GdiFlush();
            changed();
        };
    }
    return *canvas_;
}

void TDibSurface::DeleteCanvas() {
    if (!canvas_) return;
    // The canvas lets go of dib_'s DC before it is destroyed; the DC itself stays with dib_.
    canvas_->SetHandle(nullptr);
    canvas_.reset();
}

void TDibSurface::UpdateFont() {
    HDC dc = dib_.DC();
    if (!dc) return;
    // The font's handle is fetched once and kept until DeselectFont clears it. Text is then drawn
    // in the font's colour with no background fill.
    if (!fontHandle_) fontHandle_ = font_->Handle();
    SelectObject(dc, fontHandle_);
    SetTextColor(dc, ColorToRGB(font_->Color()));
    SetBkMode(dc, TRANSPARENT);
}

// Without a DC nothing is drawn. A clip rectangle limits output through ETO_CLIPPED. The flush at
// the end puts the text into the pixels before they are read directly.
void TDibSurface::Textout(int32_t x, int32_t y, const std::string& text, const TRect* clip) {
    HDC dc = dib_.DC();
    if (!dc) return;
    UpdateFont();
    if (clip) {
        const RECT r{clip->Left, clip->Top, clip->Right, clip->Bottom};
        ExtTextOutA(dc, x, y, ETO_CLIPPED, &r, text.data(), static_cast<UINT>(text.size()), nullptr);
    } else {
        ExtTextOutA(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    }
    GdiFlush();
}

TSize TDibSurface::TextExtent(const std::string& text) {
    SIZE size{0, 0};
    UpdateFont();
    if (HDC dc = dib_.DC()) {
        GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        return {size.cx, size.cy};
    }
    // With no DC yet, text is measured on the shared 8×8 bitmap's canvas. The canvas is locked for
    // the measurement and unlocked on every exit, including a throw.
    TCanvas& canvas = TextMeasureBitmap().Canvas();
    canvas.Lock();
    const ScopeExit unlock([&] { canvas.Unlock(); });
    HDC dc = canvas.Handle();
    const ScopedSelect select(dc, font_->Handle());
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

void TDibSurface::StretchFrom(const TRect& dstRect, void* srcDC, const TRect& srcRect) {
    // Copies with SRCCOPY and flushes, so the stretched pixels are in memory before direct reads.
    StretchBlt(dib_.DC(), dstRect.Left, dstRect.Top, dstRect.Width(), dstRect.Height(), static_cast<HDC>(srcDC),
               srcRect.Left, srcRect.Top, srcRect.Width(), srcRect.Height(), SRCCOPY);
    GdiFlush();
}

void TDibSurface::CopyTo(void* targetDC, int32_t x, int32_t y, int32_t width, int32_t height) {
    // The top-down header matches the DIB's row order. The flush before the copy makes pending GDI
    // drawing part of the bits that are sent.
    const BITMAPINFO info = TopDownBitmapInfo32(width, height);
    GdiFlush();
    StretchDIBits(static_cast<HDC>(targetDC), x, y, width, height, 0, 0, width, height, dib_.Bits(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

void TDibSurface::CopyRectTo(void* targetDC, int32_t x, int32_t y, const TRect& srcRect) {
    // Flushes first so that BitBlt reads the DIB with all pending drawing applied.
    GdiFlush();
    BitBlt(static_cast<HDC>(targetDC), x, y, srcRect.Width(), srcRect.Height(), dib_.DC(), srcRect.Left,
           srcRect.Top, SRCCOPY);
}

}  // namespace mosaro
