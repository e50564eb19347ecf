// Internal: the variant sets of the pixel-mixing routines and the colour operations they share.
#pragma once

#include "imaging/Blend.h"

namespace mosaro::blend_detail {

inline constexpr TColor32 Alpha(TColor32 c) { return c >> 24; }

// The per-channel colour operations (the same results in both sets).
TColor32 ColorAdd(TColor32 C1, TColor32 C2);
TColor32 ColorSub(TColor32 C1, TColor32 C2);
TColor32 ColorDiv(TColor32 C1, TColor32 C2);
TColor32 ColorModulate(TColor32 C1, TColor32 C2);
TColor32 ColorMax(TColor32 C1, TColor32 C2);
TColor32 ColorMin(TColor32 C1, TColor32 C2);
TColor32 ColorDifference(TColor32 C1, TColor32 C2);
TColor32 ColorExclusion(TColor32 C1, TColor32 C2);

// The MMX combine of all four channels: Zc = ((Xc - Yc)*W + Yc*256 + 128) >> 8, two channels per
// 32-bit word (each lane stays below 65536, so no carry crosses into the next lane).
inline TColor32 MmxCombine(TColor32 X, TColor32 Y, TColor32 W) {
    const uint32_t rb = (X & 0x00FF00FFu) * W + (Y & 0x00FF00FFu) * (256 - W) + 0x00800080u;
    const uint32_t ag = ((X >> 8) & 0x00FF00FFu) * W + ((Y >> 8) & 0x00FF00FFu) * (256 - W) + 0x00800080u;
    return ((rb >> 8) & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// The MMX merge of F over B (colours and the resulting alpha).
TColor32 MmxMergeReg(TColor32 F, TColor32 B);

extern const TBlendFunctions kPlainSet;
extern const TBlendFunctions kMmxReferenceSet;

// The vector forms of the MMX set, each nullptr when this build or processor lacks it.
const TBlendFunctions* Sse2MmxSet();
const TBlendFunctions* Avx2MmxSet();
// The fastest of them, nullptr when there is none.
const TBlendFunctions* VectorMmxSet();

}  // namespace mosaro::blend_detail
