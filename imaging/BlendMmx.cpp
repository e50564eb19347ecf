// The MMX set written out per channel: the reference the vector code must match bit for bit.
//
// Combine: Zc = ((Xc - Yc)*W + Yc*256 + 128) >> 8 on all four channels, alpha included.
#include "imaging/BlendSets.h"

namespace mosaro::blend_detail {

// Early exits run in this order: transparent F gives B, transparent B gives F, opaque F gives F.
// So the loop only runs with fa 1..254 and ba 1..255, which keeps ra between 1 and 255 and N =
// 65535 div Ra at least 257. Example fa = ba = 128: ra = 128 + 128 - 64 = 192, N = 341.
TColor32 MmxMergeReg(TColor32 F, TColor32 B) {
    const uint32_t fa = Alpha(F);
    if (fa == 0) return B;
    const uint32_t ba = Alpha(B);
    if (ba == 0) return F;
    if (fa == 255) return F;
    const uint32_t ra = fa + ba - (fa * ba) / 255;
    const uint32_t n = 65535 / ra;
    TColor32 result = ra << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t fc = (F >> shift) & 0xFF;
        const uint32_t bc = (B >> shift) & 0xFF;
        const uint32_t bb = (bc * ba) >> 8;
        const uint32_t ff = (fc * fa) >> 8;
        const uint32_t x = (fa * bb) >> 8;
        uint32_t sum = bb + ff;  // at most 508, never saturates in 16 bits
        const uint32_t s = sum > x ? sum - x : 0;
        // Keeping only the low 16 bits of S*N copies a 16-bit lane multiply. Example fc 255, bc 0,
        // fa = ba = 128: bb 0, ff 127, x 0, S 127, S*N = 43307, Z = 169.
        uint32_t z = ((s * n) & 0xFFFF) >> 8;
        result |= z << shift;  // z <= 255
    }
    return result;
}

namespace {

TColor32 CombineRegMmx(TColor32 X, TColor32 Y, TColor32 W) { return MmxCombine(X, Y, W); }

// Any W from 255 up copies X, so MmxCombine only gets weights 1..254 here.
void CombineMemMmx(TColor32 X, TColor32& Y, TColor32 W) {
    if (W == 0) return;
    if (W >= 255) {
        Y = X;
        return;
    }
    Y = MmxCombine(X, Y, W);
}

TColor32 BlendRegMmx(TColor32 F, TColor32 B) { return MmxCombine(F, B, Alpha(F)); }

void BlendMemMmx(TColor32 F, TColor32& B) {
    const TColor32 fa = Alpha(F);
    if (fa == 0) return;
    if (fa == 255) {
        B = F;
        return;
    }
    B = MmxCombine(F, B, fa);
}

// M scales F's alpha: M 255 and alpha 128 give w = 256*128 >> 8 = 128. M 0 gives w 0, which
// returns B untouched.
TColor32 BlendRegExMmx(TColor32 F, TColor32 B, TColor32 M) {
    const TColor32 w = ((M + 1) * Alpha(F)) >> 8;
    if (w == 0) return B;
    return MmxCombine(F, B, w);
}

void BlendMemExMmx(TColor32 F, TColor32& B, TColor32 M) {
    const TColor32 fa = Alpha(F);
    const TColor32 w = ((M + 1) * fa) >> 8;
    if (fa == 0 || w == 0) return;
    B = MmxCombine(F, B, w);
}

void BlendLineMmx(const TColor32* Src, TColor32* Dst, int Count) {
    for (int i = 0; i < Count; ++i) BlendMemMmx(Src[i], Dst[i]);
}

void BlendLineExMmx(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    for (int i = 0; i < Count; ++i) {
        const TColor32 fa = Alpha(Src[i]);
        if (fa == 0) continue;
        const TColor32 w = ((fa + 1) * M) >> 8;  // Fa + 1 here, not M + 1
        if (w == 0) continue;
        Dst[i] = MmxCombine(Src[i], Dst[i], w);
    }
}

TColor32 WithAlpha(TColor32 c, TColor32 a) { return (c & 0x00FFFFFFu) | (a << 24); }

// F's alpha becomes Alpha(F)*M div 255 before the merge; for example 200 and 128 give 100. A
// result of 0 makes the merge return B.
TColor32 MergeRegExMmx(TColor32 F, TColor32 B, TColor32 M) {
    return MmxMergeReg(WithAlpha(F, (Alpha(F) * M) / 255), B);
}

void MergeMemMmx(TColor32 F, TColor32& B) { B = MmxMergeReg(F, B); }
void MergeMemExMmx(TColor32 F, TColor32& B, TColor32 M) { B = MergeRegExMmx(F, B, M); }

void MergeLineMmx(const TColor32* Src, TColor32* Dst, int Count) {
    for (int i = 0; i < Count; ++i) Dst[i] = MmxMergeReg(Src[i], Dst[i]);
}

void MergeLineExMmx(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    for (int i = 0; i < Count; ++i) Dst[i] = MergeRegExMmx(Src[i], Dst[i], M);
}

// W becomes X's alpha, and only its low 8 bits survive the shift.
TColor32 CombineMergeRegMmx(TColor32 X, TColor32 Y, TColor32 W) { return MmxMergeReg(WithAlpha(X, W), Y); }
void CombineMergeMemMmx(TColor32 X, TColor32& Y, TColor32 W) { Y = CombineMergeRegMmx(X, Y, W); }

}  // namespace

// This is aggregate initialisation, so the entries must follow the field order of TBlendFunctions.
// The colour operations are the shared ones.
const TBlendFunctions kMmxReferenceSet = {
    CombineRegMmx,      CombineMemMmx,  BlendRegMmx,    BlendMemMmx,     BlendRegExMmx,
    BlendMemExMmx,      BlendLineMmx,   BlendLineExMmx, CombineMergeRegMmx,
    CombineMergeMemMmx, MmxMergeReg,    MergeMemMmx,    MergeRegExMmx,   MergeMemExMmx,
    MergeLineMmx,       MergeLineExMmx, ColorAdd,       ColorSub,        ColorDiv,
    ColorModulate,      ColorMax,       ColorMin,       ColorDifference, ColorExclusion,
};

}  // namespace mosaro::blend_detail
