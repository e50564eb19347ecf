// The resampling pieces behind StretchTransfer: filter kernels, mapping tables, the block average
// of the draft filter and the two-by-two interpolator of linear magnification.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/Bitmap32.h"
#include "imaging/Color32.h"

namespace mosaro {

// --- Kernels ---------------------------------------------------------------------------------------

// A filter kernel K(x) (single precision) and the half-width of its support.
using TKernelFunction = float (*)(float x);
struct TKernel {
    TKernelFunction Function;
    float Width;
};
// The kernel of a filter: box (nearest), linear (draft, linear), cosine, spline, Lanczos (3 lobes)
// and Mitchell.
const TKernel& KernelOf(TStretchFilter Filter);

// --- Mapping tables -------------------------------------------------------------------------------

// One source pixel's share of a destination pixel, in 1/256.
struct TPointRec {
    int32_t Pos;
    int32_t Weight;
    friend bool operator==(const TPointRec&, const TPointRec&) = default;
};
// Per destination column (or row) of the clipped area: the source pixels and their weights, which
// sum to exactly 256.
using TMappingTable = std::vector<std::vector<TPointRec>>;

// The table for destination indices ClipLo..ClipHi-1 of the span DstLo..DstHi, sampling source
// indices SrcLo..SrcHi-1 through Filter's kernel (widened when minifying). Every index lies in
// [SrcLo, SrcHi - 1].
TMappingTable BuildMappingTable(int32_t DstLo, int32_t DstHi, int32_t ClipLo, int32_t ClipHi, int32_t SrcLo,
                                int32_t SrcHi, TStretchFilter Filter);

// --- Block average and interpolator ---------------------------------------------------------------

// The average of each channel over Width x Height pixels starting at FirstPixel, rows RowStride
// pixels apart: each channel's sum divided by Width*Height (rounded down). Blocks are never empty.
using TBlockAverage = TColor32 (*)(uint32_t Width, uint32_t Height, const TColor32* FirstPixel,
                                   std::ptrdiff_t RowStride);
// Mixes TopRow[0] with TopRow[1] and BottomRow[0] with BottomRow[1] by the left weight held in WX,
// then the two results by the upper weight held in WY. A weight word holds 256 - w (the weight of
// the left or upper pixel, 0..256) in both its 16-bit halves.
using TInterpolator = TColor32 (*)(uint32_t WX, uint32_t WY, const TColor32* TopRow,
                                   const TColor32* BottomRow);

// The active routines, chosen once at start-up by SetupTransferFunctions.
extern TBlockAverage BlockAverage;
extern TInterpolator Interpolator;

// Exact 64-bit channel sums.
TColor32 BlockAveragePlain(uint32_t Width, uint32_t Height, const TColor32* FirstPixel, std::ptrdiff_t RowStride);
// The vector form (the same results; it widens every row sum, so any block width is exact).
TColor32 BlockAverageVector(uint32_t Width, uint32_t Height, const TColor32* FirstPixel, std::ptrdiff_t RowStride);
// Weight min(255, word >> 16) through the plain CombineReg, twice.
TColor32 InterpolatorPlain(uint32_t WX, uint32_t WY, const TColor32* TopRow, const TColor32* BottomRow);
// Per channel ((P0 - P1)*W + P1*256) >> 8 with W = the weight half (0..256), twice, no rounding term.
TColor32 InterpolatorMmx(uint32_t WX, uint32_t WY, const TColor32* TopRow, const TColor32* BottomRow);

// Vector block average and MMX interpolator when the processor has MMX, else the plain ones.
void SetupTransferFunctions();

}  // namespace mosaro
