// The headless picture drawing and the installer.
#include "classlib/GraphicDrawing.h"

#include "classlib/GraphicErrors.h"

namespace mosaro {

namespace {

// Draws nothing and makes no canvas, so pictures can be loaded and saved without a window system.
class THeadlessGraphicDrawing final : public IGraphicDrawing {
public:
    void DrawBitmap(TCanvas&, const TBitmap&, const TRect&, std::optional<TColor>) override {}
    void DrawIcon(TCanvas&, const TIcon&, const TRect&) override {}
    void DrawMetafile(TCanvas&, const TMetafile&, const TRect&) override {}
    std::unique_ptr<TBitmapCanvas> CreateBitmapCanvas(void*, std::function<void()>) override {
        throw EInvalidGraphic("No canvas without a window system");
    }
};

// nullptr means nothing is installed, and GraphicDrawing falls back to the headless one.
IGraphicDrawing* g_installed = nullptr;

}  // namespace

IGraphicDrawing& HeadlessGraphicDrawing() {
    static THeadlessGraphicDrawing drawing;
    return drawing;
}

IGraphicDrawing& GraphicDrawing() { return g_installed ? *g_installed : HeadlessGraphicDrawing(); }

// The replaced drawing is returned so that a caller can put it back later.
IGraphicDrawing* SetGraphicDrawing(IGraphicDrawing* drawing) {
    IGraphicDrawing* previous = g_installed;
    g_installed = drawing;
    return previous;
}

}  // namespace mosaro
