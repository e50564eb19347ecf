// 16.16 fixed-point numbers, points and rectangles of the raster library.
#pragma once

#include <cstdint>

#include "classlib/Numbers.h"

namespace mosaro {

// Signed 16.16 fixed point.
using TFixed = int32_t;

inline constexpr TFixed kFixedOne = 0x10000;

struct TFixedPoint {
    TFixed X = 0;
    TFixed Y = 0;
    friend bool operator==(const TFixedPoint&, const TFixedPoint&) = default;
};

struct TFixedRect {
    TFixed Left = 0;
    TFixed Top = 0;
    TFixed Right = 0;
    TFixed Bottom = 0;
    friend bool operator==(const TFixedRect&, const TFixedRect&) = default;
};

// Integer -> 16.16 (value shl 16, done on the unsigned word so that negatives are well defined).
constexpr TFixed Fixed(int32_t value) {
    return static_cast<TFixed>(static_cast<uint32_t>(value) << 16);
}

// Float -> 16.16, rounded to nearest with ties to even.
inline TFixed Fixed(float value) {
    return static_cast<TFixed>(static_cast<int32_t>(static_cast<uint32_t>(
        static_cast<uint64_t>(Round(static_cast<double>(value) * 65536.0)))));
}
inline TFixed Fixed(double value) { return Fixed(static_cast<float>(value)); }

// 16.16 -> integer: (value + 0x7FFF) arithmetic shift right 16, so 1.5 rounds down.
constexpr int32_t FixedRound(TFixed value) {
    return static_cast<int32_t>((static_cast<int64_t>(value) + 0x7FFF) >> 16);
}

constexpr TFixedPoint FixedPoint(int32_t x, int32_t y) { return {Fixed(x), Fixed(y)}; }

}  // namespace mosaro
