// The shape of a skinned window: the runs of a picture's pixels that differ from a key colour,
// one rectangle per run, row by row (the window's region is their union).
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Types.h"

namespace mosaro {

class TBitmap;

// Each pixel is read as its blue, green and red bytes, B * 65536 + G * 256 + R, and compared with
// Key. For every row, every run of pixels other than Key gives the rectangle (x0, y, x1, y + 1);
// a run still open at the row's end ends at the width. An empty picture, or one without a pixel
// other than Key, gives no rectangles (no region).
std::vector<TRect> BitmapToRegion(const TBitmap& Picture, uint32_t Key);

}  // namespace mosaro
