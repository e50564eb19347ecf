// Clipping of a line segment to a rectangle (borders included).
#pragma once

#include <cstdint>

namespace mosaro {

// Cohen-Sutherland clipping of the segment (X1, Y1)-(X2, Y2) against [MinX, MaxX] x [MinY, MaxY].
// Returns false when no part of the segment lies inside; otherwise moves the end points onto the
// rectangle and returns true. Works on plain integers, which may hold 16.16 values.
bool ClipLine(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2, int32_t MinX, int32_t MinY,
              int32_t MaxX, int32_t MaxY);

}  // namespace mosaro
