// The imaging library's Windows platform: the system colours, the drawing of bitmaps on windows
// and the installation of both with the DIB-section surfaces.
#include "imaging/win32/WindowsPlatform.h"

#include <windows.h>

#include "classlib/win32/Canvas.h"
#include "imaging/Bitmap32.h"

namespace mosaro {

uint32_t TWindowsSystemColors::ColorRef(int index) { return GetSysColor(index); }

void TGdiBitmapDisplay::CopyToCanvas(TCanvas* canvas, const TBitmap32& bitmap, const TRect& r) {
    HDC source = bitmap.DC();
    if (!canvas || !canvas->Handle() || !source) return;
    BitBlt(canvas->Handle(), r.Left, r.Top, r.Width(), r.Height(), source, 0, 0, SRCCOPY);
}

void TGdiBitmapDisplay::DrawOnCanvas(TCanvas* canvas, const TBitmap32& bitmap, int x, int y) {
    if (canvas == nullptr || canvas->Handle() == nullptr) return;
    bitmap.DrawTo(canvas->Handle(), x, y);
}

void TGdiBitmapDisplay::DrawPartOnCanvas(TCanvas* canvas, const TBitmap32& bitmap, const TRect& area) {
    if (canvas == nullptr || canvas->Handle() == nullptr) return;
    bitmap.DrawTo(canvas->Handle(), area.Left, area.Top, area);
}

void TGdiBitmapDisplay::DrawFocusRect(TBitmap32& bitmap, const TRect& rect) {
    if (!bitmap.DC()) return;
    const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::DrawFocusRect(bitmap.DC(), &r);
}

void InstallImagingWindowsPlatform() {
    // Never destroyed: bitmaps may still be made and drawn during the program's exit.
    static auto* surfaces = new TDibSurfaces;
    static auto* colors = new TWindowsSystemColors;
    static auto* display = new TGdiBitmapDisplay;
    SetBitmapSurfaces(surfaces);
    SetSystemColors(colors);
    SetBitmapDisplay(display);
}

}  // namespace mosaro
