// The Windows pixel store of TBitmap32: a top-down 32-bit DIB section selected into a memory
// device context, so that GDI drawing and direct pixel access share one block of memory. It also
// holds the bitmap's canvas and font, which live as long as the bitmap and follow its DC, and
// draws the bitmap's text and its copies to and from other device contexts.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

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

    TCanvas& Canvas(std::function<void()> changed) override;
    void DeleteCanvas() override;
    TFont& Font() override { return *font_; }
    void UpdateFont() override;
    void Textout(int32_t x, int32_t y, const std::string& text, const TRect* clip) override;
    TSize TextExtent(const std::string& text) override;
    void StretchFrom(const TRect& dstRect, void* srcDC, const TRect& srcRect) override;
    void CopyTo(void* targetDC, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void CopyRectTo(void* targetDC, int32_t x, int32_t y, const TRect& srcRect) override;

private:
    // Puts the stock font back so that the next text call selects the (changed) font again.
    void DeselectFont();

    TDibSection dib_;
    std::unique_ptr<TFont> font_;
    // The canvas, nullptr until made.
    std::unique_ptr<TCanvas> canvas_;
    // The font currently selected into the DC for text, nullptr when none.
    HFONT fontHandle_ = nullptr;
};

class TDibSurfaces final : public IBitmapSurfaces {
public:
    std::unique_ptr<TBitmapSurface> Create() override;
};

}  // namespace mosaro
