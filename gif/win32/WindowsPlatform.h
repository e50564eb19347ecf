// The GIF codec's Windows platform: the screen seen through GDI. InstallGifWindowsPlatform
// installs it; a Windows program calls it first thing in its main, as the Windows test
// programs' main does.
#pragma once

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

}  // namespace mosaro
