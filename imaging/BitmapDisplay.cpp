/*
 * BitmapDisplay hands out the display last passed to SetBitmapDisplay or, while none is installed,
 * a headless one whose drawing calls do nothing and whose DrawGraphic returns false. The installed
 * display is only pointed to and never deleted, so it must outlive its installation.
 */
#include "imaging/BitmapDisplay.h"

namespace mosaro {

namespace {

class THeadlessBitmapDisplay final : public IBitmapDisplay {
public:
    void CopyToCanvas(TCanvas*, const TBitmap32&, const TRect&) override {}
    void DrawOnCanvas(TCanvas*, const TBitmap32&, int, int) override {}
    void DrawPartOnCanvas(TCanvas*, const TBitmap32&, const TRect&) override {}
    void DrawFocusRect(TBitmap32&, const TRect&) override {}
    bool DrawGraphic(TBitmap32&, const TGraphic&, bool) override { return false; }
};

IBitmapDisplay* g_installed = nullptr;

}  // namespace

IBitmapDisplay& HeadlessBitmapDisplay() {
    static THeadlessBitmapDisplay display;
    return display;
}

IBitmapDisplay& BitmapDisplay() { return g_installed ? *g_installed : HeadlessBitmapDisplay(); }

IBitmapDisplay* SetBitmapDisplay(IBitmapDisplay* display) {
    IBitmapDisplay* previous = g_installed;
    g_installed = display;
    return previous;
}

}  // namespace mosaro
