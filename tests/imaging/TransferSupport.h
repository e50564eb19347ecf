// Helpers shared by the transfer tests: patterned bitmaps, crops and pixel comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "imaging/Bitmap32.h"

namespace mosaro::transfer_test {

inline constexpr TColor32 kGuard = 0x5A3C1E0F;

// Every pixel a different colour: (x, y) coded in red and green, a seeded mix in blue, and alpha
// either opaque or as given.
inline void FillCoded(TBitmap32& b, int w, int h, uint32_t seed = 1, int alpha = 255) {
    b.SetSize(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor32 a = alpha >= 0 ? static_cast<TColor32>(alpha) : (rng() & 0xFF);
            b.SetPixel(x, y, (a << 24) | ((x * 37 + 11) & 0xFF) << 16 | ((y * 53 + 7) & 0xFF) << 8 | (rng() & 0xFF));
        }
}

// Random pixels, alpha included.
inline void FillRandom(TBitmap32& b, int w, int h, uint32_t seed) {
    b.SetSize(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, rng());
}

// The first pixel that differs, or "" when Actual equals Expected over Area (of Actual) against
// Expected shifted by (Dx, Dy).
inline std::string FirstDifference(const TBitmap32& Actual, const TRect& Area, const TBitmap32& Expected, int Dx,
                                   int Dy) {
    for (int y = Area.Top; y < Area.Bottom; ++y)
        for (int x = Area.Left; x < Area.Right; ++x)
            if (Actual.GetPixel(x, y) != Expected.GetPixel(x + Dx, y + Dy)) {
                char text[128];
                std::snprintf(text, sizeof text, "(%d, %d): %08X, expected %08X", x, y, Actual.GetPixel(x, y),
                              Expected.GetPixel(x + Dx, y + Dy));
                return text;
            }
    return "";
}

// The first pixel outside Area that is not the guard colour, or "".
inline std::string GuardDamage(const TBitmap32& b, const TRect& Area) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const bool inside = x >= Area.Left && x < Area.Right && y >= Area.Top && y < Area.Bottom;
            if (!inside && b.GetPixel(x, y) != kGuard) return "guard damaged at (" + std::to_string(x) + ", " +
                                                               std::to_string(y) + ")";
        }
    return "";
}

}  // namespace mosaro::transfer_test
