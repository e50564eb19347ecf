// The plain integer set: two channels per 32-bit multiply (the 0x00FF00FF pair trick).
//
// Results differ from the MMX set by design: the weight of the background is 255 - W, and the
// master-alpha and weighted-memory forms leave the background's alpha at 0.
#include "imaging/BlendSets.h"

namespace mosaro::blend_detail {
namespace {

// Zc = ((Xc*W + 128) >> 8) + ((Yc*(255 - W) + 128) >> 8) for all four channels, no shortcuts.
TColor32 PlainMix(TColor32 X, TColor32 Y, TColor32 W) {
    // The background weight is 255 - W, so each side rounds on its own: Xc 200, Yc 100, W 64 give
    // (12800+128)>>8 = 50 plus (19100+128)>>8 = 75, which is 125.
    const TColor32 V = 255 - W;
    // Red and blue sit in the two 16-bit halves. Since 255*255 + 128 stays below 65536, no carry
    // crosses between halves, and the mask keeps each half's high byte.
    const uint32_t xrb = (((X & 0x00FF00FFu) * W + 0x00800080u) & 0xFF00FF00u) >> 8;
    // Alpha and green are shifted down before the multiply, so after masking their high bytes
    // already lie at bits 8-15 and 24-31.
    const uint32_t xag = (((X >> 8) & 0x00FF00FFu) * W + 0x00800080u) & 0xFF00FF00u;
    const uint32_t yrb = (((Y & 0x00FF00FFu) * V + 0x00800080u) & 0xFF00FF00u) >> 8;
    const uint32_t yag = (((Y >> 8) & 0x00FF00FFu) * V + 0x00800080u) & 0xFF00FF00u;
    return (xrb | xag) + (yrb | yag);
}

TColor32 CombineRegPlain(TColor32 X, TColor32 Y, TColor32 W) {
    if (W == 0) return Y;
    if (W >= 255) return X;
    return PlainMix(X, Y, W);
}

// Only the mixed path clears alpha; the W = 0 and W >= 255 shortcuts keep Y or X whole.
void CombineMemPlain(TColor32 X, TColor32& Y, TColor32 W) {
    if (W == 0) return;
    if (W >= 255) {
        Y = X;
        return;
    }
    Y = PlainMix(X, Y, W) & 0x00FFFFFFu;
}

TColor32 BlendRegPlain(TColor32 F, TColor32 B) {
    const TColor32 fa = Alpha(F);
    if (fa == 255) return F;
    if (fa == 0) return B;
    return PlainMix(F, B, fa);
}

void BlendMemPlain(TColor32 F, TColor32& B) {
    const TColor32 fa = Alpha(F);
    if (fa == 0) return;
    if (fa == 255) {
        B = F;
        return;
    }
    B = PlainMix(F, B, fa);
}

TColor32 BlendRegExPlain(TColor32 F, TColor32 B, TColor32 M) {
    const TColor32 fa = Alpha(F);
    // M 255 gives w = fa, while fa 255 with M 127 gives 128*255 >> 8 = 127.
    const TColor32 w = ((M + 1) * fa) >> 8;
    if (fa == 0 || w == 0) return B;
    return PlainMix(F, B, w) & 0x00FFFFFFu;
}

void BlendMemExPlain(TColor32 F, TColor32& B, TColor32 M) {
    B = BlendRegExPlain(F, B, M);
}

void BlendLinePlain(const TColor32* Src, TColor32* Dst, int Count) {
    for (int i = 0; i < Count; ++i) BlendMemPlain(Src[i], Dst[i]);
}

void BlendLineExPlain(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    for (int i = 0; i < Count; ++i) BlendMemExPlain(Src[i], Dst[i], M);
}

// Merge steps 2-4 with the foreground alpha fa (1..254) and background alpha ba (1..255).
TColor32 PlainMergeCore(TColor32 F, TColor32 B, TColor32 fa, TColor32 ba) {
    // The mask leaves ra unchanged. With fa and ba at most 255, fa*ba div 255 is at least fa + ba
    // - 255, so ra is at most 255.
    const TColor32 ra = (ba + fa - (fa * ba) / 255) & 0xFF;
    const int n = static_cast<int>(65536 / ra);
    TColor32 result = ra << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const int fc = static_cast<int>((F >> shift) & 0xFF);
        // Only the background channel is scaled by its alpha; mixed then moves it towards the raw
        // foreground by fa/256. Example fa = ba = 128, fc 0, background 255: bc 127, mixed =
        // floor(-16256/256) + 127 = 63, and with N = 65536 div 192 = 341 the channel is 63*341 >>
        // 8 = 83.
        const int bc = static_cast<int>((static_cast<int>(ba) * static_cast<int>((B >> shift) & 0xFF)) >> 8);
        const int mixed = ((static_cast<int>(fa) * (fc - bc)) >> 8) + bc;  // floor division by 256
        result |= static_cast<TColor32>(((mixed * n) >> 8) & 0xFF) << shift;
    }
    return result;
}

TColor32 MergeRegPlain(TColor32 F, TColor32 B) {
    const TColor32 fa = Alpha(F);
    if (fa == 255) return F;
    if (fa == 0) return B;
    const TColor32 ba = Alpha(B);
    if (ba == 0) return F;
    return PlainMergeCore(F, B, fa, ba);
}

// These checks run before scaling: opaque F with M 255 gives F, while transparent F, or opaque F
// with M 0, gives B.
TColor32 MergeRegExPlain(TColor32 F, TColor32 B, TColor32 M) {
    const TColor32 fa = Alpha(F);
    if (fa == 255 && M == 255) return F;
    if (fa == 0) return B;
    if (fa == 255 && M == 0) return B;
    const TColor32 fa2 = (fa * M) / 255;
    const TColor32 f2 = (F & 0x00FFFFFFu) | (fa2 << 24);
    const TColor32 ba = Alpha(B);
    // A transparent background returns F with its scaled alpha, not F itself.
    if (fa2 == 255 || ba == 0) return f2;
    return PlainMergeCore(f2, B, fa2, ba);
}

void MergeMemPlain(TColor32 F, TColor32& B) { B = MergeRegPlain(F, B); }
void MergeMemExPlain(TColor32 F, TColor32& B, TColor32 M) { B = MergeRegExPlain(F, B, M); }

void MergeLinePlain(const TColor32* Src, TColor32* Dst, int Count) {
    for (int i = 0; i < Count; ++i) Dst[i] = MergeRegPlain(Src[i], Dst[i]);
}

void MergeLineExPlain(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    for (int i = 0; i < Count; ++i) Dst[i] = MergeRegExPlain(Src[i], Dst[i], M);
}

TColor32 CombineMergeRegPlain(TColor32 X, TColor32 Y, TColor32 W) {
    return MergeRegPlain((X & 0x00FFFFFFu) | (W << 24), Y);
}

void CombineMergeMemPlain(TColor32 X, TColor32& Y, TColor32 W) { Y = CombineMergeRegPlain(X, Y, W); }

}  // namespace

// Same slot order as kMmxReferenceSet, so both tables fill the TBlendFunctions fields slot for
// slot.
const TBlendFunctions kPlainSet = {
    CombineRegPlain,      CombineMemPlain,      BlendRegPlain,  BlendMemPlain,   BlendRegExPlain,
    BlendMemExPlain,      BlendLinePlain,       BlendLineExPlain, CombineMergeRegPlain,
    CombineMergeMemPlain, MergeRegPlain,        MergeMemPlain,  MergeRegExPlain, MergeMemExPlain,
    MergeLinePlain,       MergeLineExPlain,     ColorAdd,       ColorSub,        ColorDiv,
    ColorModulate,        ColorMax,             ColorMin,       ColorDifference, ColorExclusion,
};

}  // namespace mosaro::blend_detail
