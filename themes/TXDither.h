// The 8x8 two-colour pattern of dithered brushes: colour 1 where the bit is set.
#pragma once

#include <array>
#include <cstdint>

namespace mosaro {

// Row Y of the pattern (bit X set for the first colour): a checkerboard.
constexpr uint8_t DitherRow(int y) { return (y & 1) ? 0xAA : 0x55; }
constexpr bool DitherBit(int x, int y) { return ((x + y) & 1) == 0; }

}  // namespace mosaro
