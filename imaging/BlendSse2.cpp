// The MMX set with SSE2 vector code for the line routines (four pixels per step). Every result is
// bit-identical to the reference formulas; single-pixel routines are the reference ones.
#include "imaging/BlendSets.h"
#include "imaging/CpuFeatures.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#endif

namespace mosaro::blend_detail {

#if defined(__SSE2__)
namespace {

// Spreads four 32-bit weights (0..256) over the 16-bit lanes of their pixels: low pair, high pair.
inline void SpreadWeights(__m128i w32, __m128i& lo, __m128i& hi) {
    const __m128i w16 = _mm_or_si128(w32, _mm_slli_epi32(w32, 16));
    lo = _mm_unpacklo_epi32(w16, w16);
    hi = _mm_unpackhi_epi32(w16, w16);
}

// Zc = ((Fc - Bc)*W + Bc*256 + 128) >> 8 per 16-bit lane; the lane arithmetic wraps like the
// MMX instructions, and the true value always fits.
inline __m128i CombineHalf(__m128i f16, __m128i b16, __m128i w16) {
    const __m128i bias = _mm_set1_epi16(128);
    __m128i r = _mm_mullo_epi16(_mm_sub_epi16(f16, b16), w16);
    r = _mm_add_epi16(r, _mm_slli_epi16(b16, 8));
    r = _mm_add_epi16(r, bias);
    return _mm_srli_epi16(r, 8);
}

inline __m128i Combine4(__m128i f, __m128i b, __m128i w32) {
    const __m128i zero = _mm_setzero_si128();
    __m128i wlo, whi;
    SpreadWeights(w32, wlo, whi);
    const __m128i lo = CombineHalf(_mm_unpacklo_epi8(f, zero), _mm_unpacklo_epi8(b, zero), wlo);
    const __m128i hi = CombineHalf(_mm_unpackhi_epi8(f, zero), _mm_unpackhi_epi8(b, zero), whi);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i AlphaMask() { return _mm_set1_epi32(static_cast<int>(0xFF000000u)); }
inline __m128i Load(const TColor32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(TColor32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline bool AllLanes(__m128i mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}


// BlendMem (MMX) on four pixels: alpha 0 keeps B, alpha 255 copies F, else the combine.
inline void BlendQuad(__m128i f, TColor32* dst) {
    const __m128i fAlpha = _mm_and_si128(f, AlphaMask());
    if (AllLanes(_mm_cmpeq_epi32(fAlpha, _mm_setzero_si128()))) return;
    const __m128i isOpaque = _mm_cmpeq_epi32(fAlpha, AlphaMask());
    if (AllLanes(isOpaque)) {
        Store(dst, f);
        return;
    }
    const __m128i r = Combine4(f, Load(dst), _mm_srli_epi32(f, 24));  // alpha 0 gives B exactly
    Store(dst, Select(isOpaque, f, r));
}

void BlendLineSse2(const TColor32* Src, TColor32* Dst, int Count) {
    int i = 0;
    // Sixteen pixels at a time, so that opaque and transparent runs cost little more than a copy.
    for (; i + 16 <= Count; i += 16) {
        const __m128i f0 = Load(Src + i), f1 = Load(Src + i + 4), f2 = Load(Src + i + 8), f3 = Load(Src + i + 12);
        const __m128i all = _mm_and_si128(_mm_and_si128(f0, f1), _mm_and_si128(f2, f3));
        if (AllLanes(_mm_cmpeq_epi32(_mm_and_si128(all, AlphaMask()), AlphaMask()))) {
            Store(Dst + i, f0);
            Store(Dst + i + 4, f1);
            Store(Dst + i + 8, f2);
            Store(Dst + i + 12, f3);
            continue;
        }
        const __m128i any = _mm_or_si128(_mm_or_si128(f0, f1), _mm_or_si128(f2, f3));
        if (AllLanes(_mm_cmpeq_epi32(_mm_and_si128(any, AlphaMask()), _mm_setzero_si128()))) continue;
        BlendQuad(f0, Dst + i);
        BlendQuad(f1, Dst + i + 4);
        BlendQuad(f2, Dst + i + 8);
        BlendQuad(f3, Dst + i + 12);
    }
    for (; i + 4 <= Count; i += 4) BlendQuad(Load(Src + i), Dst + i);
    const TBlendMem blendMem = kMmxReferenceSet.BlendMem;
    for (; i < Count; ++i) blendMem(Src[i], Dst[i]);
}

// BlendLineEx (MMX) on four pixels: W = ((Fa + 1) * M) >> 8, W = 0 keeps B.
inline void BlendExQuad(__m128i f, TColor32* dst, __m128i master) {
    if (AllLanes(_mm_cmpeq_epi32(_mm_and_si128(f, AlphaMask()), _mm_setzero_si128()))) return;
    // The product fits the low 16 bits of each 32-bit lane.
    const __m128i a1 = _mm_add_epi32(_mm_srli_epi32(f, 24), _mm_set1_epi32(1));
    const __m128i w = _mm_srli_epi32(_mm_mullo_epi16(a1, master), 8);
    Store(dst, Combine4(f, Load(dst), w));
}

void BlendLineExSse2(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    if (M == 0) return;  // every weight is 0
    const __m128i master = _mm_set1_epi32(static_cast<int>(M & 0xFF));
    int i = 0;
    for (; i + 16 <= Count; i += 16) {
        const __m128i f0 = Load(Src + i), f1 = Load(Src + i + 4), f2 = Load(Src + i + 8), f3 = Load(Src + i + 12);
        const __m128i any = _mm_or_si128(_mm_or_si128(f0, f1), _mm_or_si128(f2, f3));
        if (AllLanes(_mm_cmpeq_epi32(_mm_and_si128(any, AlphaMask()), _mm_setzero_si128()))) continue;
        BlendExQuad(f0, Dst + i, master);
        BlendExQuad(f1, Dst + i + 4, master);
        BlendExQuad(f2, Dst + i + 8, master);
        BlendExQuad(f3, Dst + i + 12, master);
    }
    for (; i + 4 <= Count; i += 4) BlendExQuad(Load(Src + i), Dst + i, master);
    if (i < Count) kMmxReferenceSet.BlendLineEx(Src + i, Dst + i, Count - i, M);
}

// x div 255 for 0 <= x <= 65025 in 32-bit lanes: (x + 1 + (x >> 8)) >> 8.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_set1_epi32(1)), _mm_srli_epi32(x, 8)), 8);
}

// The MMX merge of one half (two pixels) in 16-bit lanes.
inline __m128i MergeHalf(__m128i f16, __m128i b16, __m128i faW, __m128i baW, __m128i nW) {
    const __m128i bb = _mm_srli_epi16(_mm_mullo_epi16(b16, baW), 8);
    const __m128i ff = _mm_srli_epi16(_mm_mullo_epi16(f16, faW), 8);
    const __m128i x = _mm_srli_epi16(_mm_mullo_epi16(faW, bb), 8);
    const __m128i s = _mm_subs_epu16(_mm_adds_epu16(bb, ff), x);
    return _mm_srli_epi16(_mm_mullo_epi16(s, nW), 8);  // (S*N) mod 65536, then >> 8
}

// MergeReg (MMX) on four pixels.
inline void MergeQuad(__m128i f, TColor32* dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i fa = _mm_srli_epi32(f, 24);
    const __m128i fZero = _mm_cmpeq_epi32(fa, zero);
    if (AllLanes(fZero)) return;
    const __m128i b = Load(dst);
    const __m128i ba = _mm_srli_epi32(b, 24);
    const __m128i takeF = _mm_or_si128(_mm_cmpeq_epi32(fa, _mm_set1_epi32(255)), _mm_cmpeq_epi32(ba, zero));
    if (AllLanes(_mm_andnot_si128(fZero, takeF))) {
        Store(dst, f);
        return;
    }
    const __m128i ra = _mm_sub_epi32(_mm_add_epi32(fa, ba), Div255(_mm_mullo_epi16(fa, ba)));
    // N = 65535 div Ra. The single-precision quotient's error (below N * 2^-24) is smaller than
    // the distance 1/Ra of any inexact quotient to the next integer, so truncating it is exact.
    // Ra = 0 (both alphas 0) gives B below.
    const __m128i n = _mm_cvttps_epi32(_mm_div_ps(_mm_set1_ps(65535.0f), _mm_cvtepi32_ps(ra)));
    __m128i faLo, faHi, baLo, baHi, nLo, nHi;
    SpreadWeights(fa, faLo, faHi);
    SpreadWeights(ba, baLo, baHi);
    SpreadWeights(n, nLo, nHi);
    const __m128i lo = MergeHalf(_mm_unpacklo_epi8(f, zero), _mm_unpacklo_epi8(b, zero), faLo, baLo, nLo);
    const __m128i hi = MergeHalf(_mm_unpackhi_epi8(f, zero), _mm_unpackhi_epi8(b, zero), faHi, baHi, nHi);
    const __m128i merged = _mm_or_si128(_mm_andnot_si128(AlphaMask(), _mm_packus_epi16(lo, hi)), _mm_slli_epi32(ra, 24));
    Store(dst, Select(fZero, b, Select(takeF, f, merged)));
}

void MergeLineSse2(const TColor32* Src, TColor32* Dst, int Count) {
    int i = 0;
    for (; i + 4 <= Count; i += 4) MergeQuad(Load(Src + i), Dst + i);
    for (; i < Count; ++i) Dst[i] = MmxMergeReg(Src[i], Dst[i]);
}

void MergeLineExSse2(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    const __m128i master = _mm_set1_epi32(static_cast<int>(M & 0xFF));
    int i = 0;
    for (; i + 4 <= Count; i += 4) {
        const __m128i f = Load(Src + i);
        // F's alpha becomes (Fa * M) div 255.
        const __m128i fa = Div255(_mm_mullo_epi16(_mm_srli_epi32(f, 24), master));
        MergeQuad(_mm_or_si128(_mm_andnot_si128(AlphaMask(), f), _mm_slli_epi32(fa, 24)), Dst + i);
    }
    if (i < Count) kMmxReferenceSet.MergeLineEx(Src + i, Dst + i, Count - i, M);
}

}  // namespace

const TBlendFunctions* Sse2MmxSet() {
    // Built on first use, so that start-up code in any order sees a complete set.
    static const TBlendFunctions set = [] {
        TBlendFunctions s = kMmxReferenceSet;
        s.BlendLine = BlendLineSse2;
        s.BlendLineEx = BlendLineExSse2;
        s.MergeLine = MergeLineSse2;
        s.MergeLineEx = MergeLineExSse2;
        return s;
    }();
    static const bool available = HasInstructionSet(ciSSE2);
    return available ? &set : nullptr;
}

#else

const TBlendFunctions* Sse2MmxSet() { return nullptr; }

#endif

}  // namespace mosaro::blend_detail
