// With MOSARO_SHOTS set, a window test writes what a control shows there as a BMP file
// (NAME.bmp), to be looked at by a person.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "classlib/Controls.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"

namespace mosaro::testing {

// Copies the control's client area into a 24-bit DIB section and writes it as a BMP file; it
// writes nothing when MOSARO_SHOTS is unset or empty, the client area is empty, or any GDI object
// fails.
inline void WriteShot(TWinControl& control, const char* name) {
    const char* dir = std::getenv("MOSARO_SHOTS");
    if (!dir || !*dir) return;
    const HWND wnd = ControlHandle(control);
    RECT r{};
    GetClientRect(wnd, &r);
    const int w = r.right, h = r.bottom;
    if (w <= 0 || h <= 0) return;
    const TWindowDC source(wnd, GetDC(wnd));
    const TMemoryDC mem(source.Get());
    BITMAPINFO bi{};
    // A positive height makes the DIB bottom-up, the row order a BMP file stores.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const TGdiBitmap dib(CreateDIBSection(source.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!source || !mem || !dib) return;
    {
        // The scope deselects the DIB from the memory DC before its bits are read.
        const ScopedSelect select(mem.Get(), dib.Get());
        BitBlt(mem.Get(), 0, 0, w, h, source.Get(), 0, 0, SRCCOPY);
    }
    // Finishes pending GDI drawing so the bits hold the copied pixels.
    GdiFlush();
    // Each row pads to four bytes: width 5 gives 15 bytes, rounded to 16, times h.
    const DWORD size = static_cast<DWORD>(((w * 3 + 3) & ~3) * h);
    // The first field is the BMP signature; pixel data starts right after the two headers.
    const BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof(fh) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                              sizeof(fh) + sizeof(BITMAPINFOHEADER)};
    bi.bmiHeader.biSizeImage = size;
    if (FILE* f = std::fopen((std::string(dir) + "/" + name + ".bmp").c_str(), "wb")) {
        std::fwrite(&fh, sizeof(fh), 1, f);
        std::fwrite(&bi.bmiHeader, sizeof(BITMAPINFOHEADER), 1, f);
        std::fwrite(bits, size, 1, f);
        std::fclose(f);
    }
}

}  // namespace mosaro::testing
