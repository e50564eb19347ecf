#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mosaro::smoke {

// A 32-bit top-down DIB section with a memory DC selected into it.
class DibSection {
public:
    DibSection(int width, int height);
    ~DibSection();
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels (0x00RRGGBB), after GdiFlush so that GDI drawing has landed.
    const uint32_t* Pixels() const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// White background, black text at (8, 8).
void DrawSmokeText(DibSection& dib, const std::wstring& text);

// A top-level window that paints Dib into its client area.
HWND CreateSmokeWindow(HINSTANCE instance, const DibSection& dib, const std::wstring& title);

}  // namespace mosaro::smoke
