#include "themes/win32/TXCache.h"

#include <optional>

#include "classlib/win32/GdiHandle.h"
#include "themes/TXRamp.h"
#include "themes/win32/TXSysFuncs.h"

namespace mosaro {

namespace {

TGdiFont& SmallCaptionFont() {
    static TGdiFont font;
    return font;
}

// An 8 x 8 bitmap of the screen's format selected into a memory DC made like the screen's (a
// bare memory DC holds a one-bit bitmap, whose nearest colours are black and white).
struct TNearestColorDevice {
    TGdiBitmap Bitmap;
    TMemoryDC DC;
    std::optional<ScopedSelect> SelectBitmap;  // ends before the DC and the bitmap

    void Reset() {
        SelectBitmap.reset();
        DC.Reset();
        Bitmap.Reset();
    }
    void Make() {
        Reset();
        const TWindowDC screen(nullptr, GetDC(nullptr));
        Bitmap = TGdiBitmap(CreateCompatibleBitmap(screen.Get(), 8, 8));
        DC = TMemoryDC(screen.Get());
        if (DC && Bitmap) SelectBitmap.emplace(DC.Get(), Bitmap.Get());
    }
};

TNearestColorDevice& NearestColorDevice() {
    static TNearestColorDevice device;
    return device;
}

TGdiFont MakeSmallCaptionFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return TGdiFont();
    return TGdiFont(CreateFontIndirectW(&metrics.lfSmCaptionFont));
}

}  // namespace

HFONT TXSmallCaptionFont() {
    TGdiFont& font = SmallCaptionFont();
    if (!font) font = MakeSmallCaptionFont();
    return font.Get();
}

HDC TXNearestColorDC() {
    TNearestColorDevice& device = NearestColorDevice();
    if (!device.DC || !device.Bitmap) device.Make();
    return device.DC && device.Bitmap ? device.DC.Get() : nullptr;
}

uint32_t TXNearestColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    HDC dc = TXNearestColorDC();
    if (!dc) return rgb;
    const COLORREF nearest = GetNearestColor(dc, rgb);
    return nearest == CLR_INVALID ? rgb : nearest;
}

void RefreshTXCachedObjects() {
    SmallCaptionFont() = MakeSmallCaptionFont();
    NearestColorDevice().Reset();
    ClearColorRamps();
}

void FreeTXCachedObjects() {
    SmallCaptionFont().Reset();
    NearestColorDevice().Reset();
    ClearColorRamps();
    FreeTXSysFuncs();
}

}  // namespace mosaro
