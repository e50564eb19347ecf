#include "themes/win32/TXCache.h"

#include "classlib/win32/GdiHandle.h"
#include "themes/TXRamp.h"
#include "themes/win32/TXSysFuncs.h"

namespace mosaro {

namespace {

TGdiFont& SmallCaptionFont() {
    static TGdiFont font;
    return font;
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

void RefreshTXCachedObjects() {
    SmallCaptionFont() = MakeSmallCaptionFont();
    ClearColorRamps();
}

void FreeTXCachedObjects() {
    SmallCaptionFont().Reset();
    ClearColorRamps();
    FreeTXSysFuncs();
}

}  // namespace mosaro
