// Rectangle and point helpers of the raster library.
#pragma once

#include <algorithm>

#include "classlib/Types.h"
#include "imaging/Fixed.h"

namespace mosaro {

// True when the rectangle holds no pixel.
constexpr bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// Dst := R1 ∩ R2; the all-zero rectangle when they do not meet. Returns whether Dst is non-empty.
inline bool IntersectRects(TRect& Dst, const TRect& R1, const TRect& R2) {
    Dst = {std::max(R1.Left, R2.Left), std::max(R1.Top, R2.Top), std::min(R1.Right, R2.Right),
           std::min(R1.Bottom, R2.Bottom)};
    if (Dst.Right < Dst.Left || Dst.Bottom < Dst.Top) Dst = {};
    return !IsRectEmpty(Dst);
}

inline void TranslateRect(TRect& R, int32_t Dx, int32_t Dy) {
    R.Left += Dx;
    R.Right += Dx;
    R.Top += Dy;
    R.Bottom += Dy;
}

// A fixed point rounded to whole pixels.
constexpr TPoint Point(const TFixedPoint& P) { return {FixedRound(P.X), FixedRound(P.Y)}; }

}  // namespace mosaro
