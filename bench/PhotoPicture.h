// A photo-like picture for the engine benchmarks: smooth gradients and soft blobs with a little
// grain, so that JPEG coding, colour reduction and the cut meet what a real photo gives them.
#pragma once

#include <cstdint>

#include "classlib/Bitmap.h"

namespace mosaro::bench {

inline void MakePhotoPicture(TBitmap& picture, int width, int height) {
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(width, height);
    uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245u + 12345u;
            const int g = static_cast<int>((grain >> 16) & 7) - 4;
            const int cx = (x * 7 / width) * width / 7 + width / 14, cy = (y * 5 / height) * height / 5 + height / 10;
            const int dx = x - cx, dy = y - cy;
            const int blob = 255 - static_cast<int>((static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy) /
                                                    (width / 8 + 1));
            auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
            const uint32_t r = clamp(x * 255 / width / 2 + (blob > 0 ? blob / 2 : 0) + g);
            const uint32_t gr = clamp(y * 255 / height * 3 / 4 + 30 + g);
            const uint32_t b = clamp(200 - x * 120 / width + (blob > 0 ? blob / 4 : 0) + g);
            row[x] = (r << 16) | (gr << 8) | b;
        }
    }
}

}  // namespace mosaro::bench
