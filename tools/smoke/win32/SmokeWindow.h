#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/win32/DibSection.h"

namespace mosaro::smoke {

// A 32-bit top-down DIB section with a memory DC selected into it.
class DibSection {
public:
    DibSection(int width, int height);

    HDC Dc() const { return dib_.DC(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels (0x00RRGGBB), after GdiFlush so that GDI drawing has landed.
    const uint32_t* Pixels() const;

private:
    int width_, height_;
    TDibSection dib_;
};

// White background, black text at (8, 8).
void DrawSmokeText(DibSection& dib, const std::wstring& text);

// A top-level window that paints Dib into its client area.
HWND CreateSmokeWindow(HINSTANCE instance, const DibSection& dib, const std::wstring& title);

}  // namespace mosaro::smoke
