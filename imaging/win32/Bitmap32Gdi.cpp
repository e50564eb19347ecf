// The GDI side of TBitmap32: its device context, canvas, font and text, copies to and from other
// device contexts, and pictures taken in by drawing them.
#include <windows.h>

#include <algorithm>
#include <mutex>

#include "classlib/Bitmap.h"
#include "classlib/ScopeExit.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/DibInfo.h"
#include "imaging/Bitmap32.h"
#include "imaging/win32/DibSurface.h"

namespace mosaro {
namespace {

// The 8 x 8 bitmap whose canvas measures text for bitmaps that have no DC yet.
TBitmap& TextMeasureBitmap() {
    static TBitmap bitmap;
    static const bool sized = (bitmap.SetSize(8, 8), true);
    (void)sized;
    return bitmap;
}

}  // namespace

// The DIB back end; a bitmap made before the Windows platform was installed has none.
static TDibSurface& Dib(const std::unique_ptr<TBitmapSurface>& surface) {
    auto* dib = dynamic_cast<TDibSurface*>(surface.get());
    if (!dib) throw Exception(kCantCreateDC);
    return *dib;
}

HDC TBitmap32::DC() const { return static_cast<HDC>(surface_->DC()); }
HBITMAP TBitmap32::Handle() const { return static_cast<HBITMAP>(surface_->Handle()); }

TCanvas& TBitmap32::Canvas() {
    TDibSurface& dib = Dib(surface_);
    if (!dib.canvas) {
        dib.canvas = std::make_unique<TCanvas>(dib.Dc());
        // Whatever the canvas drew is in the pixels before anyone reads them.
        dib.canvas->OnChange = [this](TCanvas&) {
            GdiFlush();
            Changed();
        };
    }
    return *dib.canvas;
}

void TBitmap32::DeleteCanvas() {
    TDibSurface& dib = Dib(surface_);
    if (!dib.canvas) return;
    dib.canvas->SetHandle(nullptr);
    dib.canvas.reset();
}

TFont& TBitmap32::Font() { return Dib(surface_).Font(); }

void TBitmap32::UpdateFont() {
    TDibSurface& dib = Dib(surface_);
    HDC dc = dib.Dc();
    if (!dc) return;
    if (!dib.fontHandle) dib.fontHandle = dib.Font().Handle();
    SelectObject(dc, dib.fontHandle);
    SetTextColor(dc, ColorToRGB(dib.Font().Color()));
    SetBkMode(dc, TRANSPARENT);
}

void TBitmap32::Textout(int32_t X, int32_t Y, const std::string& Text) {
    HDC dc = DC();
    if (!dc) return;
    UpdateFont();
    if (clipping_) {
        const RECT clip{clipRect_.Left, clipRect_.Top, clipRect_.Right, clipRect_.Bottom};
        ExtTextOutA(dc, X, Y, ETO_CLIPPED, &clip, Text.data(), static_cast<UINT>(Text.size()), nullptr);
    } else {
        ExtTextOutA(dc, X, Y, 0, nullptr, Text.data(), static_cast<UINT>(Text.size()), nullptr);
    }
    GdiFlush();
    Changed();
}

TSize TBitmap32::TextExtent(const std::string& Text) {
    SIZE size{0, 0};
    UpdateFont();
    if (HDC dc = DC()) {
        GetTextExtentPoint32A(dc, Text.data(), static_cast<int>(Text.size()), &size);
        return {size.cx, size.cy};
    }
    TCanvas& canvas = TextMeasureBitmap().Canvas();
    canvas.Lock();
    const ScopeExit unlock([&] { canvas.Unlock(); });
    HDC dc = canvas.Handle();
    const ScopedSelect select(dc, Font().Handle());
    GetTextExtentPoint32A(dc, Text.data(), static_cast<int>(Text.size()), &size);
    return {size.cx, size.cy};
}

void TBitmap32::Draw(const TRect& DstRect, const TRect& SrcRect, HDC SrcDC) {
    if (Empty()) return;
    StretchBlt(DC(), DstRect.Left, DstRect.Top, DstRect.Width(), DstRect.Height(), SrcDC,
               SrcRect.Left, SrcRect.Top, SrcRect.Width(), SrcRect.Height(), SRCCOPY);
    GdiFlush();
    Changed();
}

void TBitmap32::DrawTo(HDC TargetDC, int32_t X, int32_t Y) const {
    if (Empty()) return;
    const BITMAPINFO info = TopDownBitmapInfo32(width_, height_);
    GdiFlush();
    StretchDIBits(TargetDC, X, Y, width_, height_, 0, 0, width_, height_, bits_, &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

void TBitmap32::DrawTo(HDC TargetDC, int32_t X, int32_t Y, const TRect& SrcRect) const {
    if (Empty()) return;
    const int32_t left = std::max(SrcRect.Left, 0), top = std::max(SrcRect.Top, 0);
    const int32_t right = std::min(SrcRect.Right, width_), bottom = std::min(SrcRect.Bottom, height_);
    if (left >= right || top >= bottom) return;
    GdiFlush();
    BitBlt(TargetDC, X + left - SrcRect.Left, Y + top - SrcRect.Top, right - left, bottom - top, DC(), left, top,
           SRCCOPY);
}

}  // namespace mosaro
