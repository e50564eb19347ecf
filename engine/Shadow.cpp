/*
 * Turns piece images into their alpha forms and shadows: a colour key becomes alpha 0, colours can
 * be replaced while alpha is kept, and a 5 x 5 box blur of the alpha channel gives the soft edge
 * of a shadow. BlurAlpha5x5 and MakeShadow both get the 25-pixel alpha sums from AlphaSums and
 * turn them into averages through a TDiv25Table, which FillDiv25Table must have filled first.
 */
#include "engine/Shadow.h"

#include <cstddef>
#include <vector>

namespace mosaro {

void FillDiv25Table(TDiv25Table& Table) {
    // The largest possible sum, 25 alphas of 255, is 6375, below the table's 6400 entries; a sum
    // of 6375 maps to 255 and a sum of 24 maps to 0.
    for (std::size_t i = 0; i < Table.size(); ++i) Table[i] = static_cast<uint8_t>(i / 25);
}

void ColorKeyToAlpha(TBitmap32& Bitmap, TColor32 Key) {
    if (Bitmap.Empty()) return;
    TColor32* p = Bitmap.Bits();
    const std::size_t n = static_cast<std::size_t>(Bitmap.Width()) * static_cast<std::size_t>(Bitmap.Height());
    // The comparison is on all 32 bits, alpha included; a matched pixel keeps its red, green and
    // blue.
    for (std::size_t i = 0; i < n; ++i) p[i] = p[i] == Key ? (p[i] & 0x00FFFFFF) : (p[i] | 0xFF000000);
}

void FillRGBKeepAlpha(const TColor32* Src, TColor32* Dst, int32_t Width, TColor32 Color, int32_t Height) {
    if (Width <= 0 || Height <= 0 || Src == nullptr || Dst == nullptr) return;
    const std::size_t n = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    // Each pixel is read just before its own write and no other, so the loop also works when Src
    // and Dst are the same buffer.
    for (std::size_t i = 0; i < n; ++i) Dst[i] = (Src[i] & 0xFF000000) | Color;
}

namespace {

// The 5 x 5 sums of the alphas of Src, one per pixel: horizontal sums of 5 first, then vertical
// sums of 5 of those (the same integer as the direct 25-term sum).
void AlphaSums(const TColor32* Src, int32_t w, int32_t h, std::vector<uint16_t>& sums) {
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Row sums reach at most 5 x 255 = 1275 and the final sums 6375, so uint16_t holds both.
    std::vector<uint16_t> rows(n);
    for (int32_t y = 0; y < h; ++y) {
        const TColor32* s = Src + static_cast<std::ptrdiff_t>(y) * w;
        uint16_t* r = rows.data() + static_cast<std::ptrdiff_t>(y) * w;
        // Running sum over the window [x - 2, x + 2].
        uint32_t acc = 0;
        // With x = 0 and 1 preloaded, adding s[2] at x = 0 makes acc cover [-2, 2], the two
        // positions outside counting 0.
        for (int32_t x = 0; x < 2 && x < w; ++x) acc += s[x] >> 24;
        for (int32_t x = 0; x < w; ++x) {
            if (x + 2 < w) acc += s[x + 2] >> 24;
            // At x = 3 the pixel at 0 leaves the window, which is then [1, 5].
            if (x - 3 >= 0) acc -= s[x - 3] >> 24;
            r[x] = static_cast<uint16_t>(acc);
        }
    }
    sums.assign(n, 0);
    std::vector<uint32_t> acc(static_cast<std::size_t>(w), 0);
    for (int32_t y = 0; y < 2 && y < h; ++y)
        for (int32_t x = 0; x < w; ++x) acc[x] += rows[static_cast<std::size_t>(y) * w + x];
    for (int32_t y = 0; y < h; ++y) {
        // A null pointer stands for a row outside the image, which counts 0, the same as the
        // horizontal pass.
        const uint16_t* add = y + 2 < h ? rows.data() + static_cast<std::ptrdiff_t>(y + 2) * w : nullptr;
        const uint16_t* sub = y - 3 >= 0 ? rows.data() + static_cast<std::ptrdiff_t>(y - 3) * w : nullptr;
        uint16_t* out = sums.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int32_t x = 0; x < w; ++x) {
            uint32_t a = acc[x];
            if (add) a += add[x];
            if (sub) a -= sub[x];
            acc[x] = a;
            out[x] = static_cast<uint16_t>(a);
        }
    }
}

}  // namespace

void BlurAlpha5x5(const TColor32* Src, TColor32* Dst, int32_t Width, int32_t Height, const TDiv25Table& Table) {
    if (Width <= 0 || Height <= 0 || Src == nullptr || Dst == nullptr) return;
    std::vector<uint16_t> sums;
    AlphaSums(Src, Width, Height, sums);
    const std::size_t n = sums.size();
    // AlphaSums has read every alpha before this loop writes Dst, which is what lets Dst alias
    // Src. The divisor stays 25 at the border: the corner of a fully opaque image sums 3 x 3 x 255
    // = 2295 and gets alpha 91.
    for (std::size_t i = 0; i < n; ++i)
        Dst[i] = (static_cast<TColor32>(Table[sums[i]]) << 24) | (Src[i] & 0x00FFFFFF);
}

void MakeShadow(const TColor32* Src, TColor32* Dst, int32_t Width, int32_t Height, uint8_t R, uint8_t G, uint8_t B,
                const TDiv25Table& Table) {
    if (Dst == nullptr || Src == nullptr || Width <= 0 || Height <= 0) return;
    std::vector<uint16_t> sums;
    AlphaSums(Src, Width, Height, sums);
    // Packed as 0x00RRGGBB; the alpha byte comes from the table for each pixel.
    const TColor32 color = (static_cast<TColor32>(R) << 16) | (static_cast<TColor32>(G) << 8) | B;
    const std::size_t n = sums.size();
    for (std::size_t i = 0; i < n; ++i) Dst[i] = (static_cast<TColor32>(Table[sums[i]]) << 24) | color;
}

}  // namespace mosaro
