/*
 * Creates, replaces and frees the DIB section behind TDibSurface and keeps its canvas and font
 * tied to it. Allocate releases any old DIB, then points an existing canvas at the new DC. Release
 * deselects the font, detaches the canvas and flushes before dropping the DIB. A font change only
 * deselects, so the next text call selects the font again.
 */
#include "imaging/win32/DibSurface.h"

#include "classlib/Exceptions.h"

namespace mosaro {

TDibSurface::TDibSurface() : font_(std::make_unique<TFont>()) {
    font_->OnChange = [this](TFont&) { DeselectFont(); };
}

TDibSurface::~TDibSurface() {
    if (canvas_) canvas_->SetHandle(nullptr);
    canvas_.reset();
    Release();
    font_->OnChange = nullptr;
}

void TDibSurface::DeselectFont() {
    if (fontHandle_ && dib_) SelectObject(dib_.DC(), GetStockObject(SYSTEM_FONT));
    fontHandle_ = nullptr;
}

TColor32* TDibSurface::Allocate(int32_t width, int32_t height) {
    Release();
    switch (dib_.Create(width, height)) {
        case TDibSection::Made: break;
        case TDibSection::NoBitmap: throw Exception(kCantAllocateDib);
        case TDibSection::NoDC: throw Exception(kCantCreateDC);
        case TDibSection::NoSelect: throw Exception(kCantSelectObject);
    }
    // A new DIB section is zero-filled by the system.
    if (canvas_) canvas_->SetHandle(dib_.DC());
    return dib_.Bits();
}

void TDibSurface::Release() {
    DeselectFont();
    if (canvas_) canvas_->SetHandle(nullptr);
    if (dib_) GdiFlush();
    dib_.Reset();
}

std::unique_ptr<TBitmapSurface> TDibSurfaces::Create() { return std::make_unique<TDibSurface>(); }

}  // namespace mosaro
