#include "imaging/win32/DibSurface.h"

#include "classlib/Exceptions.h"
#include "classlib/win32/DibInfo.h"

namespace mosaro {

TDibSurface::TDibSurface() : font_(std::make_unique<TFont>()) {
    font_->OnChange = [this](TFont&) { DeselectFont(); };
}

TDibSurface::~TDibSurface() {
    if (canvas) canvas->SetHandle(nullptr);
    canvas.reset();
    Release();
    font_->OnChange = nullptr;
}

void TDibSurface::DeselectFont() {
    if (fontHandle && dc_) SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    fontHandle = nullptr;
}

TColor32* TDibSurface::Allocate(int32_t width, int32_t height) {
    Release();
    const BITMAPINFO info = TopDownBitmapInfo32(width, height);
    void* bits = nullptr;
    HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!handle || !bits) {
        if (handle) DeleteObject(handle);
        throw Exception(kCantAllocateDib);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(handle);
        throw Exception(kCantCreateDC);
    }
    HGDIOBJ old = SelectObject(dc, handle);
    if (!old || old == HGDI_ERROR) {
        DeleteDC(dc);
        DeleteObject(handle);
        throw Exception(kCantSelectObject);
    }
    // A new DIB section is zero-filled by the system.
    handle_ = handle;
    dc_ = dc;
    oldBitmap_ = old;
    if (canvas) canvas->SetHandle(dc_);
    return static_cast<TColor32*>(bits);
}

void TDibSurface::Release() {
    DeselectFont();
    if (canvas) canvas->SetHandle(nullptr);
    if (dc_) {
        GdiFlush();
        SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
    }
    if (handle_) DeleteObject(handle_);
    dc_ = nullptr;
    handle_ = nullptr;
    oldBitmap_ = nullptr;
}

std::unique_ptr<TBitmapSurface> CreateBitmapSurface() { return std::make_unique<TDibSurface>(); }

}  // namespace mosaro
