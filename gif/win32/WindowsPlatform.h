// The GIF codec's Windows platform: the screen and canvases seen through GDI (its clipboard is the
// class library's). InstallGifWindowsPlatform installs them; a Windows program calls it first
// thing in its main, as the Windows test programs' main does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/GifCanvas.h"
#include "gif/GifScreen.h"

namespace mosaro {

void InstallGifWindowsPlatform();

class TGdiGifScreen final : public IGifScreen {
public:
    bool PaletteDisplay() override;
    TColor WindowColor() override;
    TColor ColorToRGB(TColor color) override;
    TGIFPalette SystemPalette20() override;
    TGIFPalette HalftonePalette() override;
    bool DrawGraphic(const TGraphic& graphic, TBitmap& bitmap, TColor background) override;
    void SetThreadPriority(int level) override;
    bool ValidDeviceContext(void* handle) override;
};

// Drawing on a canvas's device context with GDI (GifDraw.cpp).
class TGdiGifCanvas final : public IGifCanvas {
public:
    void Lock(TCanvas& canvas) override;
    void Unlock(TCanvas& canvas) override;
    void* DC(TCanvas& canvas) override;
    void FillRect(void* dc, const TRect& rect, TColor color) override;
    int BeginClip(void* dc, const TRect& rect) override;
    void EndClip(void* dc, int saved) override;
    void DrawFrame(void* dc, TGIFSubImage& frame, const TRect& dest, bool transparent) override;
    void DrawBitmap(void* dc, const TBitmap& bitmap, const TRect& rect) override;
    std::unique_ptr<TBitmap> CaptureUnder(void* dc, const TRect& rect, int width, int height) override;
    std::unique_ptr<TGIFSelectedPalette> SelectPalette(void* dc, const TGIFPalette& palette) override;
    TGIFPalette DIBColorTable(void* dc) override;
};

}  // namespace mosaro
