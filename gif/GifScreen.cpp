/*
 * Holds the process's current IGifScreen, a pointer set by SetGifScreen. The built-in headless
 * screen answers whenever none is installed.
 */
#include "gif/GifScreen.h"

namespace mosaro {

namespace {

class THeadlessGifScreen final : public IGifScreen {
public:
    bool PaletteDisplay() override { return false; }
    TColor WindowColor() override { return clWhite; }
    // Without a screen, system colours stand for the window colour.
    TColor ColorToRGB(TColor color) override { return color < 0 ? WindowColor() : color & 0xFFFFFF; }
    TGIFPalette SystemPalette20() override { return {}; }
    TGIFPalette HalftonePalette() override { return {}; }
    bool DrawGraphic(const TGraphic&, TBitmap&, TColor) override { return false; }
    void SetThreadPriority(int) override {}
    bool ValidDeviceContext(void* handle) override { return handle != nullptr; }
};

IGifScreen* g_installed = nullptr;

}  // namespace

IGifScreen& HeadlessGifScreen() {
    // As a function-local static, it is built on first use and initialised only once, even when
    // several threads reach it first.
    static THeadlessGifScreen screen;
    return screen;
}

IGifScreen& GifScreen() { return g_installed ? *g_installed : HeadlessGifScreen(); }

// Passing nullptr uninstalls the current screen, since GifScreen then falls back to the headless
// one.
IGifScreen* SetGifScreen(IGifScreen* screen) {
    IGifScreen* previous = g_installed;
    g_installed = screen;
    return previous;
}

}  // namespace mosaro
