// The Windows pixel store of TBitmap32: a top-down 32-bit DIB section selected into a memory
// device context, so that GDI drawing and direct pixel access share one block of memory. It also
// holds the bitmap's canvas and font, which live as long as the bitmap and follow its DC.
#pragma once

#include <windows.h>

#include <memory>

#include "classlib/win32/Canvas.h"
#include "classlib/win32/DibSection.h"
#include "imaging/BitmapSurface.h"

namespace mosaro {

class TDibSurface final : public TBitmapSurface {
public:
    TDibSurface();
    ~TDibSurface() override;

    TColor32* Allocate(int32_t width, int32_t height) override;
    void Release() override;
    void Flush() override { GdiFlush(); }
    void* DC() const override { return dib_.DC(); }
    void* Handle() const override { return dib_.Bitmap(); }

    HDC Dc() const { return dib_.DC(); }
    TFont& Font() { return *font_; }
    // The canvas, nullptr until made.
    std::unique_ptr<TCanvas> canvas;
    // The font currently selected into the DC for text, nullptr when none.
    HFONT fontHandle = nullptr;
    // Puts the stock font back so that the next text call selects the (changed) font again.
    void DeselectFont();

private:
    TDibSection dib_;
    std::unique_ptr<TFont> font_;
};

class TDibSurfaces final : public IBitmapSurfaces {
public:
    std::unique_ptr<TBitmapSurface> Create() override;
};

}  // namespace mosaro
