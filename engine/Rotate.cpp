#include "engine/Rotate.h"

#include <algorithm>
#include <cstddef>

namespace mosaro {

namespace {

// Source rows are read in strips of this many rows so that the column writes of a transpose stay
// within a few cache lines.
constexpr int32_t kStrip = 8;

// Dst(dx(x, y), dy(x, y)) := Src(x, y) for a transpose-like turn: Dst is H x W.
// Clockwise (quarter turn): dst column H - 1 - y, dst row x. Counter-clockwise: column y, row W - 1 - x.
void Transpose(const TBitmap32& Src, TBitmap32& Dst, bool clockwise) {
    const int32_t w = Src.Width();
    const int32_t h = Src.Height();
    Dst.SetSize(h, w);
    if (w == 0 || h == 0) return;
    const TColor32* s = Src.Bits();
    TColor32* d = Dst.Bits();
    const std::ptrdiff_t dw = h;  // destination row length
    for (int32_t y0 = 0; y0 < h; y0 += kStrip) {
        const int32_t y1 = std::min(h, y0 + kStrip);
        for (int32_t x = 0; x < w; ++x) {
            if (clockwise) {
                TColor32* row = d + static_cast<std::ptrdiff_t>(x) * dw;
                for (int32_t y = y0; y < y1; ++y) row[h - 1 - y] = s[static_cast<std::ptrdiff_t>(y) * w + x];
            } else {
                TColor32* row = d + static_cast<std::ptrdiff_t>(w - 1 - x) * dw;
                for (int32_t y = y0; y < y1; ++y) row[y] = s[static_cast<std::ptrdiff_t>(y) * w + x];
            }
        }
    }
}

}  // namespace

void Rotate90(const TBitmap32& Src, TBitmap32& Dst) { Transpose(Src, Dst, true); }

void Rotate270(const TBitmap32& Src, TBitmap32& Dst) { Transpose(Src, Dst, false); }

void Rotate180(const TBitmap32& Src, TBitmap32& Dst) {
    const int32_t w = Src.Width();
    const int32_t h = Src.Height();
    Dst.SetSize(w, h);
    if (w == 0 || h == 0) return;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::reverse_copy(Src.Bits(), Src.Bits() + n, Dst.Bits());
}

void RotateQuarters(const TBitmap32& Src, TBitmap32& Dst, int Rotation) {
    switch (Rotation & 3) {
        case 1: Rotate90(Src, Dst); break;
        case 2: Rotate180(Src, Dst); break;
        case 3: Rotate270(Src, Dst); break;
        default: {
            Dst.SetSize(Src.Width(), Src.Height());
            const std::size_t n = static_cast<std::size_t>(Src.Width()) * static_cast<std::size_t>(Src.Height());
            if (n != 0) std::copy(Src.Bits(), Src.Bits() + n, Dst.Bits());
        }
    }
}

}  // namespace mosaro
