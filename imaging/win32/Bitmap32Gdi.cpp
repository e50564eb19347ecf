// The GDI side of TBitmap32: its device context and copies to and from other device contexts.
#include <windows.h>

#include "imaging/Bitmap32.h"

namespace mosaro {
namespace {

BITMAPINFO TopDownInfo(int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

HDC TBitmap32::DC() const { return static_cast<HDC>(surface_->DC()); }
HBITMAP TBitmap32::Handle() const { return static_cast<HBITMAP>(surface_->Handle()); }

void TBitmap32::Draw(const TRect& DstRect, const TRect& SrcRect, HDC SrcDC) {
    if (Empty()) return;
    StretchBlt(DC(), DstRect.Left, DstRect.Top, DstRect.Width(), DstRect.Height(), SrcDC,
               SrcRect.Left, SrcRect.Top, SrcRect.Width(), SrcRect.Height(), SRCCOPY);
    GdiFlush();
    Changed();
}

void TBitmap32::DrawTo(HDC TargetDC, int32_t X, int32_t Y) const {
    if (Empty()) return;
    const BITMAPINFO info = TopDownInfo(width_, height_);
    GdiFlush();
    StretchDIBits(TargetDC, X, Y, width_, height_, 0, 0, width_, height_, bits_, &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace mosaro
