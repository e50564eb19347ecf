// Pointer shapes a control can ask for while the pointer is over it. crDefault leaves the choice
// to the window (the arrow of the library's windows); the others name the platform's stock
// pointers.
#pragma once

#include <cstdint>

namespace mosaro {

using TCursor = int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

}  // namespace mosaro
