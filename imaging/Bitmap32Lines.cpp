// Antialiased pixels and lines of TBitmap32.
#include <cmath>

#include "classlib/Numbers.h"
#include "imaging/Bitmap32.h"
#include "imaging/Blend.h"
#include "imaging/ClipLine.h"
#include "imaging/Gamma.h"
#include "imaging/LowLevel.h"

namespace mosaro {
namespace {

// The four weights of a 2 x 2 splat at fraction (fx, fy) of a colour with alpha a, in the order
// (ix, iy), (ix+1, iy), (ix+1, iy+1), (ix, iy+1).
struct SplatWeights {
    // Alpha scales only the x factors, so an alpha of 0 makes all four weights 0; the two table
    // factors and alpha are multiplied and shifted down by 16 bits.
    TColor32 w00, w10, w11, w01;
};

// Fx and fy are the low 8 bits of 24.8 coordinates, so GammaTable[255 - f] weights the near pixel
// and GammaTable[f] the far one; at fx = 0 the left column gets GammaTable[255].
SplatWeights Weights(int32_t fx, int32_t fy, TColor32 value) {
    const TColor32 a = value >> 24;
    const TColor32 wx0 = GammaTable[255 - fx] * a;
    const TColor32 wx1 = GammaTable[fx] * a;
    const TColor32 wy0 = GammaTable[255 - fy];
    const TColor32 wy1 = GammaTable[fy];
    return {(wx0 * wy0) >> 16, (wx1 * wy0) >> 16, (wx1 * wy1) >> 16, (wx0 * wy1) >> 16};
}

// Arithmetic shift of a 64-bit intermediate back to 32 bits.
int32_t Shift(int64_t value, int bits) { return static_cast<int32_t>(value >> bits); }

// The sampling of a segment: one step per unit of length (n in 16.16), sx, sy per step.
struct LineSteps {
    int64_t n = 0;
    int32_t sx = 0;
    int32_t sy = 0;
    int32_t count = 0;
};

// Dx and dy are 16.16 deltas: a 3-by-4-pixel delta gives n = 5.0, steps sx = 39322 and sy = 52429
// (0.6 and 0.8) and count 5. Below one unit, count stays 0 and sx, sy keep the whole delta.
LineSteps Steps(int64_t dx, int64_t dy, bool last) {
    LineSteps s;
    s.n = Round(std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
    // Adding one unit of length gives one more sample, which reaches the end point.
    if (last) s.n += 0x10000;
    s.sx = static_cast<int32_t>(dx);
    s.sy = static_cast<int32_t>(dy);
    if (s.n >= 0x10000) {
        const float e = 65536.0f / static_cast<float>(s.n);
        s.sx = static_cast<int32_t>(Round(static_cast<double>(dx) * e));
        s.sy = static_cast<int32_t>(Round(static_cast<double>(dy) * e));
        s.count = static_cast<int32_t>(s.n >> 16);
    }
    return s;
}

}  // namespace

// X and Y are 24.8 fixed point. The 2 x 2 block at (ix, iy) is written without bounds checks, so
// callers must keep ix + 1 and iy + 1 inside; p[width_] is the next row because rows have no
// padding.
void TBitmap32::SetPixelAA(int32_t X, int32_t Y, TColor32 Value) {
    const int32_t ix = X >> 8, iy = Y >> 8;
    const SplatWeights w = Weights(X & 0xFF, Y & 0xFF, Value);
    const TCombineMem combine = BlendSet.CombineMemOf(combineMode_);
    TColor32* p = GetPixelPtr(ix, iy);
    combine(Value, p[0], w.w00);
    combine(Value, p[1], w.w10);
    combine(Value, p[width_ + 1], w.w11);
    combine(Value, p[width_], w.w01);
}

void TBitmap32::SetPixelAAS(int32_t X, int32_t Y, TColor32 Value) {
    const TRect& aa = aaClipRect_;
    // The -256 lets a splat whose left or top pixel lies one pixel outside still reach the
    // rectangle.
    if (X < aa.Left - 256 || X >= aa.Right || Y < aa.Top - 256 || Y >= aa.Bottom) return;
    const TRect& c = clipRect_;
    const int32_t ix = X >> 8, iy = Y >> 8;
    if (ix >= c.Left && iy >= c.Top && ix < c.Right - 1 && iy < c.Bottom - 1) {
        SetPixelAA(X, Y, Value);
        return;
    }
    const SplatWeights w = Weights(X & 0xFF, Y & 0xFF, Value);
    const TCombineMem combine = BlendSet.CombineMemOf(combineMode_);
    const bool left = ix >= c.Left, right = ix < c.Right - 1;
    const bool top = iy >= c.Top, bottom = iy < c.Bottom - 1;
    if (left && top) combine(Value, *GetPixelPtr(ix, iy), w.w00);
    if (right && top) combine(Value, *GetPixelPtr(ix + 1, iy), w.w10);
    if (right && bottom) combine(Value, *GetPixelPtr(ix + 1, iy + 1), w.w11);
    if (left && bottom) combine(Value, *GetPixelPtr(ix, iy + 1), w.w01);
}

// Samples advance in 16.16, and the >> 8 turns them into SetPixelAA's 24.8; the 127 rounds.
// Nothing is clipped, and segments shorter than 256 draw nothing.
void TBitmap32::LineAA(TFixed X1, TFixed Y1, TFixed X2, TFixed Y2, TColor32 Value, bool L) {
    const LineSteps s = Steps(static_cast<int64_t>(X2) - X1, static_cast<int64_t>(Y2) - Y1, L);
    if (s.n >= 256) {
        int32_t x = X1 + 127, y = Y1 + 127;
        for (int32_t i = 0; i < s.count; ++i) {
            SetPixelAA(x >> 8, y >> 8, Value);
            x += s.sx;
            y += s.sy;
        }
        // The last point lies halfway between the end point and the last sample, with the alpha
        // of the fraction of a step that remains.
        const TColor32 a = ((Value >> 24) * static_cast<TColor32>(s.n & 0xFFFF)) >> 16;
        // Shifting by 9 averages two 16.16 values and converts them to 24.8, with the sum taken in
        // 64 bits. A length of 5.5 units leaves the fraction 0x8000, which halves alpha; with
        // count 0 the point falls on the start.
        SetPixelAA(Shift(static_cast<int64_t>(X2) + 127 + x - s.sx, 9),
                   Shift(static_cast<int64_t>(Y2) + 127 + y - s.sy, 9), (Value & 0x00FFFFFF) | (a << 24));
    }
    EMMS();
    Changed();
}

void TBitmap32::LineAAS(TFixed X1, TFixed Y1, TFixed X2, TFixed Y2, TColor32 Value, bool L) {
    const TFixedRect& fc = fixedClipRect_;
    int32_t cx1 = X1, cy1 = Y1, cx2 = X2, cy2 = Y2;
    // The clip rectangle grows one pixel left and up because a splat at x also covers x + 1.
    if (!ClipLine(cx1, cy1, cx2, cy2, fc.Left - 0x10000, fc.Top - 0x10000, fc.Right, fc.Bottom))
        return;
    if (cx2 != X2 || cy2 != Y2) L = true;

    const auto insideX = [&](int32_t x) { return x > fc.Left && x < fc.Right - 0x20000; };
    const auto insideY = [&](int32_t y) { return y > fc.Top && y < fc.Bottom - 0x20000; };
    // Endpoints strictly inside, and two pixels short of the right and bottom edges, keep every
    // splat inside, so the unchecked LineAA can be used.
    if (insideX(cx1) && insideX(cx2) && insideY(cy1) && insideY(cy2)) {
        LineAA(cx1, cy1, cx2, cy2, Value, false);
        return;
    }

    const LineSteps s = Steps(static_cast<int64_t>(cx2) - cx1, static_cast<int64_t>(cy2) - cy1, L);
    if (s.n >= 256) {
        int32_t x = cx1 + 127, y = cy1 + 127;
        for (int32_t i = 0; i < s.count; ++i) {
            SetPixelAAS(SAR_8(x), SAR_8(y), Value);
            x += s.sx;
            y += s.sy;
        }
        const TColor32 a = ((Value >> 24) * static_cast<TColor32>(s.n & 0xFFFF)) >> 16;
        SetPixelAAS(Shift(static_cast<int64_t>(cx2) + 127 + x - s.sx, 9),
                    Shift(static_cast<int64_t>(cy2) + 127 + y - s.sy, 9), (Value & 0x00FFFFFF) | (a << 24));
    }
    EMMS();
    Changed();
}

// The end point is left out and becomes the new start, so chained calls draw a shared vertex only
// once.
void TBitmap32::LineToFixedAA(TFixed X, TFixed Y) {
    LineAAS(RasterX, RasterY, X, Y, PenColor, false);
    RasterX = X;
    RasterY = Y;
}

}  // namespace mosaro
