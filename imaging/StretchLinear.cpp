// Linear magnification: each destination pixel interpolates the two-by-two source pixels around
// the point its centre maps to.
#include <algorithm>
#include <cmath>
#include <vector>

#include "classlib/Numbers.h"
#include "imaging/Resamplers.h"
#include "imaging/TransferPaths.h"

namespace mosaro {

TColor32 InterpolatorPlain(uint32_t WX, uint32_t WY, const TColor32* TopRow, const TColor32* BottomRow) {
    const TCombineReg combine = PlainBlendFunctions().CombineReg;
    const TColor32 wx = std::min<uint32_t>(255, WX >> 16);
    const TColor32 wy = std::min<uint32_t>(255, WY >> 16);
    return combine(combine(TopRow[0], TopRow[1], wx), combine(BottomRow[0], BottomRow[1], wx), wy);
}

namespace {

// ((X - Y)*W + Y*256) >> 8 per channel, W in 0..256, two channels per 32-bit word.
inline TColor32 MixLanes(TColor32 X, TColor32 Y, uint32_t W) {
    const uint32_t rb = ((X & 0x00FF00FFu) * W + (Y & 0x00FF00FFu) * (256 - W)) >> 8;
    const uint32_t ag = ((X >> 8) & 0x00FF00FFu) * W + ((Y >> 8) & 0x00FF00FFu) * (256 - W);
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

}  // namespace

TColor32 InterpolatorMmx(uint32_t WX, uint32_t WY, const TColor32* TopRow, const TColor32* BottomRow) {
    const uint32_t wx = std::min<uint32_t>(256, WX & 0xFFFF);
    const uint32_t wy = std::min<uint32_t>(256, WY & 0xFFFF);
    return MixLanes(MixLanes(TopRow[0], TopRow[1], wx), MixLanes(BottomRow[0], BottomRow[1], wx), wy);
}

namespace transfer_detail {

namespace {

struct Tap {
    int32_t Index;    // the left (upper) pixel of the pair
    uint32_t Weight;  // 256 - w in both 16-bit halves
};

// The pairs of destination indices ClipLo..ClipHi-1 of the span DstLo..DstHi over the source span
// SrcLo..SrcHi. Positions below 0 become 0 (so up to a quarter of the pixel left of SrcLo may
// show); a position past the span's last pixel cannot occur but for float rounding, and is kept on
// it. Pairs at the end whose left pixel is the last of the span move one to the left with weight 0,
// so that both pixels of every pair lie inside the bitmap.
std::vector<Tap> LinearMap(int32_t DstLo, int32_t DstHi, int32_t ClipLo, int32_t ClipHi, int32_t SrcLo,
                           int32_t SrcHi) {
    const float ratio = static_cast<float>(SrcHi - SrcLo) / static_cast<float>(static_cast<int64_t>(DstHi) - DstLo);
    std::vector<Tap> map;
    map.reserve(static_cast<std::size_t>(ClipHi - ClipLo));
    for (int64_t k = ClipLo; k < ClipHi; ++k) {
        float pos = (static_cast<float>(k - DstLo) + 0.5f) * ratio + static_cast<float>(SrcLo) - 0.5f;
        pos = std::clamp(pos, 0.0f, static_cast<float>(SrcHi - 1));
        const float index = std::floor(pos);
        const auto w = static_cast<uint32_t>(Round((pos - index) * 256.0f));
        map.push_back({static_cast<int32_t>(index), (256 - w) * 0x10001u});
    }
    for (auto it = map.rbegin(); it != map.rend() && it->Index == SrcHi - 1; ++it) *it = {it->Index - 1, 0};
    return map;
}

}  // namespace

void StretchLinear(TBitmap32& Dst, const TRect& DstRect, const TRect& DstClip, const TBitmap32& Src,
                   const TRect& SrcRect, const TCombineOp& op) {
    const std::vector<Tap> xmap = LinearMap(DstRect.Left, DstRect.Right, DstClip.Left, DstClip.Right, SrcRect.Left,
                                            SrcRect.Right);
    const std::vector<Tap> ymap = LinearMap(DstRect.Top, DstRect.Bottom, DstClip.Top, DstClip.Bottom, SrcRect.Top,
                                            SrcRect.Bottom);
    for (int32_t y = DstClip.Top; y < DstClip.Bottom; ++y) {
        const Tap& ty = ymap[static_cast<std::size_t>(y - DstClip.Top)];
        const TColor32* top = Src.GetScanLine(ty.Index);
        const TColor32* bottom = Src.GetScanLine(ty.Index + 1);
        TColor32* dstRow = Dst.GetPixelPtr(DstClip.Left, y);
        for (std::size_t i = 0; i < xmap.size(); ++i) {
            const Tap& tx = xmap[i];
            WritePixel(op, Interpolator(tx.Weight, ty.Weight, top + tx.Index, bottom + tx.Index), dstRow[i]);
        }
    }
}

}  // namespace transfer_detail

}  // namespace mosaro
