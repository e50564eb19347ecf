// Number conversions shared by every unit.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace mosaro {

// Rounds to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Every conversion
// of a floating-point value to an integer in the program goes through here. Values beyond the
// int64 range saturate; NaN gives 0.
inline int64_t Round(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    if (r >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

// Round() narrowed to int, saturating at the int range.
inline int RoundInt(double value) {
    const int64_t r = Round(value);
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// Drops the fraction (toward zero), saturating like Round.
inline int64_t Trunc(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (t <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

}  // namespace mosaro
