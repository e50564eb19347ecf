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

bool TGdiBitmapDisplay::DrawGraphic(TBitmap32& bitmap, const TGraphic& graphic, bool recoverTransparency) {
    bitmap.BeginUpdate();
    try {
        bitmap.SetSize(graphic.Width(), graphic.Height());
        if (!bitmap.Empty()) {
            const TRect bounds{0, 0, bitmap.Width(), bitmap.Height()};
            if (!recoverTransparency) {
                bitmap.Canvas().StretchDraw(bounds, graphic);
                bitmap.Flush();
                bitmap.ResetAlpha();
            } else {
                // Drawn once over white and once over red: a pixel the graphic painted is the
                // same in both and becomes opaque; any other pixel keeps the white drawing's
                // colour with alpha 0.
                bitmap.Clear(0xFFFFFFFF);
                bitmap.Canvas().StretchDraw(bounds, graphic);
                TBitmap32 overRed;
                overRed.SetSize(bitmap.Width(), bitmap.Height());
                overRed.Clear(0xFFFF0000);
                overRed.Canvas().StretchDraw(bounds, graphic);
                bitmap.Flush();
                overRed.Flush();
                const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
                const TColor32* red = overRed.Bits();
                TColor32* bits = bitmap.Bits();
                for (std::size_t i = 0; i < count; ++i) {
                    const TColor32 c = bits[i] & 0x00FFFFFF;
                    bits[i] = c == (red[i] & 0x00FFFFFF) ? c | 0xFF000000 : c;
                }
            }
        }
    } catch (...) {
        bitmap.EndUpdate();
        throw;
    }
    bitmap.EndUpdate();
    bitmap.Changed();
    return true;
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
