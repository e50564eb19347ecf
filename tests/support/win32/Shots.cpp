/*
 * Saves pictures for people to inspect: a screen rectangle or a control's client area is copied
 * into a 24-bit DIB section and written as a BMP file into the folder MOSARO_SHOTS names; without
 * it nothing is written.
 */
#include "tests/support/win32/Shots.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "classlib/Controls.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"

namespace mosaro::testing {
namespace {

// Copies Rect of Source (a DC) into a 24-bit BMP file NAME.bmp in the shots folder.
void WriteDCShot(HDC source, const RECT& rect, const char* name) {
    const char* dir = std::getenv("MOSARO_SHOTS");
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (!dir || !*dir || !source || w <= 0 || h <= 0) return;
    const TMemoryDC mem(source);
    BITMAPINFO bi{};
    // A positive height makes the DIB bottom-up, the row order BMP files store, so its bits can be
    // written out unchanged.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const TGdiBitmap dib(CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!mem || !dib) return;
    {
        const ScopedSelect select(mem.Get(), dib.Get());
        BitBlt(mem.Get(), 0, 0, w, h, source, rect.left, rect.top, SRCCOPY);
    }
    // The BitBlt may be batched; flushing makes sure it has reached the DIB's memory before the
    // bits are written.
    GdiFlush();
    // Rows are padded to a multiple of 4 bytes: a width of 10 gives 30 bytes, rounded to 32, times
    // the height.
    const DWORD size = static_cast<DWORD>(((w * 3 + 3) & ~3) * h);
    // The BMP signature, then the pixel data starts right after the file and info headers.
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

}  // namespace

void WriteScreenShot(const RECT& screenRect, const char* name) {
    const TWindowDC screen(nullptr, GetDC(nullptr));
    WriteDCShot(screen.Get(), screenRect, name);
}

void WriteShot(TWinControl& control, const char* name) {
    const HWND wnd = ControlHandle(control);
    RECT client{};
    GetClientRect(wnd, &client);
    const TWindowDC dc(wnd, GetDC(wnd));
    WriteDCShot(dc.Get(), client, name);
}

}  // namespace mosaro::testing
