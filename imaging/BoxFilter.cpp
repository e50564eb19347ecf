// The draft filter's minification: each destination pixel is the average of the source block under
// it.
#include <algorithm>
#include <vector>

#include "classlib/Numbers.h"
#include "imaging/Resamplers.h"
#include "imaging/TransferPaths.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mosaro {

namespace {

// The exact average (rounded down) of four 64-bit channel sums over Count pixels, so that a block
// of one colour keeps that colour.
TColor32 AverageOf(const uint64_t sum[4], uint64_t count) {
    TColor32 result = 0;
    for (int c = 0; c < 4; ++c) result |= static_cast<TColor32>(sum[c] / count) << (8 * c);
    return result;
}

}  // namespace

TColor32 BlockAveragePlain(uint32_t Width, uint32_t Height, const TColor32* FirstPixel, std::ptrdiff_t RowStride) {
    uint64_t sum[4] = {0, 0, 0, 0};
    for (uint32_t y = 0; y < Height; ++y, FirstPixel += RowStride) {
        for (uint32_t x = 0; x < Width; ++x) {
            const TColor32 p = FirstPixel[x];
            sum[0] += p & 0xFF;
            sum[1] += (p >> 8) & 0xFF;
            sum[2] += (p >> 16) & 0xFF;
            sum[3] += p >> 24;
        }
    }
    return AverageOf(sum, static_cast<uint64_t>(Width) * Height);
}

TColor32 BlockAverageVector(uint32_t Width, uint32_t Height, const TColor32* FirstPixel, std::ptrdiff_t RowStride) {
#if defined(__SSE2__)
    // Each pixel is widened to four 32-bit lanes, so a row sum never wraps below 2^24 pixels; row
    // sums are added into 64-bit totals.
    uint64_t sum[4] = {0, 0, 0, 0};
    const __m128i zero = _mm_setzero_si128();
    for (uint32_t y = 0; y < Height; ++y, FirstPixel += RowStride) {
        __m128i row = zero;
        uint32_t x = 0;
        for (; x + 2 <= Width; x += 2) {
            const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(FirstPixel + x));
            const __m128i words = _mm_unpacklo_epi8(two, zero);
            row = _mm_add_epi32(row, _mm_unpacklo_epi16(words, zero));
            row = _mm_add_epi32(row, _mm_unpackhi_epi16(words, zero));
        }
        if (x < Width) {
            const __m128i one = _mm_cvtsi32_si128(static_cast<int>(FirstPixel[x]));
            row = _mm_add_epi32(row, _mm_unpacklo_epi16(_mm_unpacklo_epi8(one, zero), zero));
        }
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), row);
        for (int c = 0; c < 4; ++c) sum[c] += lanes[c];
    }
    return AverageOf(sum, static_cast<uint64_t>(Width) * Height);
#else
    return BlockAveragePlain(Width, Height, FirstPixel, RowStride);
#endif
}

namespace transfer_detail {

namespace {

struct Block {
    int32_t First;  // source index
    uint32_t Size;
};

// The source blocks of destination indices ClipLo..ClipHi-1 of the span DstLo..DstHi: index k
// (counted from DstLo) covers k*Step >> 16 up to (k+1)*Step >> 16, with Step = Trunc(SrcW / DstW *
// 65536) in 16.16 (64-bit positions, so wide sources do not overflow). Blocks follow from the
// destination position alone, so a clipped transfer matches the unclipped one.
std::vector<Block> BlockMap(int32_t DstLo, int32_t DstHi, int32_t ClipLo, int32_t ClipHi, int32_t SrcLo,
                            int32_t SrcHi) {
    const int64_t srcW = static_cast<int64_t>(SrcHi) - SrcLo;
    const float ratio = static_cast<float>(srcW) / static_cast<float>(static_cast<int64_t>(DstHi) - DstLo);
    const int64_t step = Trunc(static_cast<double>(ratio * 65536.0f));
    std::vector<Block> map;
    map.reserve(static_cast<std::size_t>(ClipHi - ClipLo));
    for (int64_t k = ClipLo - static_cast<int64_t>(DstLo); k < ClipHi - static_cast<int64_t>(DstLo); ++k) {
        const int64_t lo = std::min((k * step) >> 16, srcW - 1);
        const int64_t hi = std::clamp((k + 1) * step >> 16, lo + 1, srcW);
        map.push_back({static_cast<int32_t>(SrcLo + lo), static_cast<uint32_t>(hi - lo)});
    }
    return map;
}

}  // namespace

void StretchBoxAverage(TBitmap32& Dst, const TRect& DstRect, const TRect& DstClip, const TBitmap32& Src,
                       const TRect& SrcRect, const TCombineOp& op) {
    const std::vector<Block> xmap =
        BlockMap(DstRect.Left, DstRect.Right, DstClip.Left, DstClip.Right, SrcRect.Left, SrcRect.Right);
    const std::vector<Block> ymap =
        BlockMap(DstRect.Top, DstRect.Bottom, DstClip.Top, DstClip.Bottom, SrcRect.Top, SrcRect.Bottom);
    const std::ptrdiff_t stride = Src.Width();
    for (int32_t y = DstClip.Top; y < DstClip.Bottom; ++y) {
        const Block& by = ymap[static_cast<std::size_t>(y - DstClip.Top)];
        const TColor32* srcRow = Src.GetScanLine(by.First);
        TColor32* dstRow = Dst.GetPixelPtr(DstClip.Left, y);
        for (std::size_t i = 0; i < xmap.size(); ++i)
            WritePixel(op, BlockAverage(xmap[i].Size, by.Size, srcRow + xmap[i].First, stride), dstRow[i]);
    }
}

}  // namespace transfer_detail

}  // namespace mosaro
