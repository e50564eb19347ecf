#include "imaging/RegionRuns.h"

#include "classlib/Bitmap.h"

namespace mosaro {

std::vector<TRect> BitmapToRegion(const TBitmap& Picture, uint32_t Key) {
    std::vector<TRect> runs;
    const int32_t w = Picture.Width(), h = Picture.Height();
    if (Picture.Empty() || w <= 0 || h <= 0) return runs;
    Picture.Flush();
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = Picture.ScanLine(y);
        // The word holds B, G, R in its low three bytes; the key puts R lowest.
        const auto value = [row](int32_t x) {
            const uint32_t p = row[x];
            return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
        };
        int32_t x = 0;
        while (x < w) {
            while (x < w && value(x) == Key) ++x;
            if (x >= w) break;
            const int32_t x0 = x;
            while (x < w && value(x) != Key) ++x;
            runs.push_back({x0, y, x, y + 1});
        }
    }
    return runs;
}

}  // namespace mosaro
