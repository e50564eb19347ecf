// What the GIF picture asks of the screen, on Windows: its palettes, whether it shows colours
// through a palette, the window colour, and drawing any graphic onto a bitmap.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "gif/win32/GifPalettes.h"
#include "gif/win32/WindowsPlatform.h"

namespace mosaro {

// An empty list returns a default-constructed TGdiPalette, so callers get no handle rather than a
// zero-entry palette.
TGdiPalette CreateGIFPalette(const TGIFPalette& colors, bool noCollapse) {
    if (colors.empty()) return {};
    // At most 256 colours are copied, and longer lists are cut to their first 256 entries.
    const std::size_t count = std::min<std::size_t>(colors.size(), 256);
    // LOGPALETTE ends in its entry array, so one byte buffer holds the header followed by count
    // entries. For example, 16 colours take sizeof(LOGPALETTE) + 16 * 4 bytes, zero-filled by the
    // vector.
    std::vector<uint8_t> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(count);
    for (std::size_t i = 0; i < count; ++i) {
        PALETTEENTRY& e = log->palPalEntry[i];
        e.peRed = colors[i].Red;
        e.peGreen = colors[i].Green;
        e.peBlue = colors[i].Blue;
        // PC_NOCOLLAPSE asks GDI to give the entry its own system-palette slot instead of matching
        // it to an existing one.
        e.peFlags = noCollapse ? PC_NOCOLLAPSE : 0;
    }
    // The byte buffer lives only for this call, and the new handle is handed to the TGdiPalette
    // wrapper.
    return TGdiPalette(CreatePalette(log));
}

TGIFPalette GIFPaletteColors(HPALETTE palette) {
    TGIFPalette colors;
    if (!palette) return colors;
    WORD count = 0;
    // GetObjectW on a palette handle with a WORD-sized buffer writes its entry count. A failed
    // call or a zero count both give an empty list.
    if (GetObjectW(palette, sizeof(count), &count) == 0 || count == 0) return colors;
    std::vector<PALETTEENTRY> entries(count);
    // Only the number of entries actually returned is converted, so a failed call (0) also yields
    // an empty list.
    const UINT got = GetPaletteEntries(palette, 0, count, entries.data());
    for (UINT i = 0; i < got; ++i) colors.push_back({entries[i].peRed, entries[i].peGreen, entries[i].peBlue});
    return colors;
}

TGIFPalette TGdiGifScreen::SystemPalette20() {
    // DEFAULT_PALETTE is a stock object, so the bare handle is passed on and never wrapped or
    // deleted.
    return GIFPaletteColors(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
}

TGIFPalette TGdiGifScreen::HalftonePalette() {
    TGdiPalette halftone;
    {
        // The inner block limits the screen DC's life to creating the halftone palette, which
        // outlives it until the function returns.
        const TWindowDC screen(nullptr, GetDC(nullptr));
        if (!screen) return {};
        halftone.Reset(CreateHalftonePalette(screen.Get()));
    }
    return GIFPaletteColors(halftone.Get());
}

bool TGdiGifScreen::PaletteDisplay() {
    const TWindowDC screen(nullptr, GetDC(nullptr));
    if (!screen) return false;
    // Bits per pixel times planes below 9 means at most 256 colours: 8 bpp × 1 plane gives 8
    // (true), 16 × 1 gives 16 (false).
    return GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES) < 9;
}

TColor TGdiGifScreen::WindowColor() { return static_cast<TColor>(GetSysColor(COLOR_WINDOW)); }

// The qualified name calls the namespace function, not this member, which would recurse.
TColor TGdiGifScreen::ColorToRGB(TColor color) { return static_cast<TColor>(mosaro::ColorToRGB(color)); }

bool TGdiGifScreen::DrawGraphic(const TGraphic& graphic, TBitmap& bitmap, TColor background) {
    bitmap.SetSize(graphic.Width(), graphic.Height());
    // A graphic of zero size leaves nothing to draw but still counts as success.
    if (bitmap.Empty()) return true;
    TCanvas& canvas = bitmap.Canvas();
    // The background is filled before drawing, so any pixels the graphic leaves unpainted show the
    // background colour.
    canvas.Brush().SetColor(background);
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(TRect{0, 0, bitmap.Width(), bitmap.Height()});
    canvas.Draw(0, 0, graphic);
    bitmap.Flush();
    return true;
}

void TGdiGifScreen::SetThreadPriority(int level) {
    static constexpr int kPriorities[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL,
                                          THREAD_PRIORITY_NORMAL,       THREAD_PRIORITY_ABOVE_NORMAL,
                                          THREAD_PRIORITY_HIGHEST,      THREAD_PRIORITY_TIME_CRITICAL};
    ::SetThreadPriority(GetCurrentThread(), kPriorities[std::clamp(level, 0, 6)]);
}

bool TGdiGifScreen::ValidDeviceContext(void* handle) {
    // A null handle maps to type 0, which matches none of the four accepted DC types, so it is
    // rejected.
    const DWORD type = handle ? GetObjectType(static_cast<HGDIOBJ>(handle)) : 0;
    return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC;
}

void InstallGifWindowsPlatform() {
    // Function-local statics live until program exit, so the installed pointers stay valid, and
    // repeated calls reinstall the same objects.
    static TGdiGifScreen screen;
    static TGdiGifCanvas canvas;
    SetGifScreen(&screen);
    SetGifCanvas(&canvas);
}

}  // namespace mosaro
