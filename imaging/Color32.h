// The 32-bit colour of the raster library.
//
// TColor32 is 0xAARRGGBB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7. In memory a pixel's
// bytes are blue, green, red, alpha - the byte order of a 32-bit DIB. 0 is transparent black.
#pragma once

#include <cstdint>

namespace mosaro {

using TColor32 = uint32_t;
using PColor32 = TColor32*;

// How a foreground pixel is put onto a background: blend by the foreground's alpha, or merge
// (compositing that also accounts for the background's alpha).
enum TCombineMode { cmBlend = 0, cmMerge = 1 };

}  // namespace mosaro
