// The headless GIF canvas (nothing to draw on) and the installer.
#include "gif/GifCanvas.h"

#include "classlib/Bitmap.h"

namespace mosaro {

namespace {

// Stands in where no platform canvas is installed: every drawing call does nothing, and each call
// that returns a value gives nullptr, 0 or an empty palette.
class THeadlessGifCanvas final : public IGifCanvas {
public:
    void Lock(TCanvas&) override {}
    void Unlock(TCanvas&) override {}
    void* DC(TCanvas&) override { return nullptr; }
    void FillRect(void*, const TRect&, TColor) override {}
    int BeginClip(void*, const TRect&) override { return 0; }
    void EndClip(void*, int) override {}
    void DrawFrame(void*, TGIFSubImage&, const TRect&, bool) override {}
    void DrawBitmap(void*, const TBitmap&, const TRect&) override {}
    std::unique_ptr<TBitmap> CaptureUnder(void*, const TRect&, int, int) override { return nullptr; }
    std::unique_ptr<TGIFSelectedPalette> SelectPalette(void*, const TGIFPalette&) override { return nullptr; }
    TGIFPalette DIBColorTable(void*) override { return {}; }
};

// The canvas last passed to SetGifCanvas; while it is nullptr, GifCanvas falls back to the
// headless one.
IGifCanvas* g_installed = nullptr;

}  // namespace

// A function-local static, so one headless canvas is built on the first call and shared by every
// caller.
IGifCanvas& HeadlessGifCanvas() {
    static THeadlessGifCanvas canvas;
    return canvas;
}

IGifCanvas& GifCanvas() { return g_installed ? *g_installed : HeadlessGifCanvas(); }

// Passing nullptr brings back the headless fallback; the returned canvas lets the caller reinstall
// it later.
IGifCanvas* SetGifCanvas(IGifCanvas* canvas) {
    IGifCanvas* previous = g_installed;
    g_installed = canvas;
    return previous;
}

}  // namespace mosaro
