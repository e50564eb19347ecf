// The imaging library's Windows platform: DIB-section bitmaps, the user's system colours and GDI
// drawing of bitmaps on windows. InstallImagingWindowsPlatform installs them all; a Windows
// program calls it first thing in its main, as the Windows test programs' main does.
#pragma once

#include "imaging/BitmapDisplay.h"
#include "imaging/ColorConvert.h"
#include "imaging/win32/DibSurface.h"

namespace mosaro {

void InstallImagingWindowsPlatform();

class TWindowsSystemColors final : public ISystemColors {
public:
    uint32_t ColorRef(int index) override;
};

class TGdiBitmapDisplay final : public IBitmapDisplay {
public:
    void CopyToCanvas(TCanvas* canvas, const TBitmap32& bitmap, const TRect& rect) override;
    void DrawOnCanvas(TCanvas* canvas, const TBitmap32& bitmap, int x, int y) override;
    void DrawPartOnCanvas(TCanvas* canvas, const TBitmap32& bitmap, const TRect& area) override;
    void DrawFocusRect(TBitmap32& bitmap, const TRect& rect) override;
    bool DrawGraphic(TBitmap32& bitmap, const TGraphic& graphic, bool recoverTransparency) override;
};

}  // namespace mosaro
