// The header of a 32-bit top-down device-independent bitmap: the one pixel layout every bitmap
// of the program shares with GDI.
#pragma once

#include <windows.h>

#include <cstdint>

namespace mosaro {

inline BITMAPINFO TopDownBitmapInfo32(int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace mosaro
