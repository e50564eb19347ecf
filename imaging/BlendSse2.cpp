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

void BlendLineSse2(const TColor32* Src, TColor32* Dst, int Count) {
    const TBlendMem blendMem = kMmxReferenceSet.BlendMem;
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i opaque = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= Count; i += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Src + i));
        const __m128i fAlpha = _mm_and_si128(f, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(fAlpha, _mm_setzero_si128())) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(fAlpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(Dst + i), f);
            continue;
        }
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Dst + i));
        const __m128i a = _mm_srli_epi32(f, 24);
        __m128i r = Combine4(f, b, a);  // alpha 0 gives B exactly
        const __m128i isOpaque = _mm_cmpeq_epi32(a, opaque);
        r = _mm_or_si128(_mm_and_si128(isOpaque, f), _mm_andnot_si128(isOpaque, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Dst + i), r);
    }
    for (; i < Count; ++i) blendMem(Src[i], Dst[i]);
}

void BlendLineExSse2(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    const TBlendLineEx tail = kMmxReferenceSet.BlendLineEx;
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i master = _mm_set1_epi32(static_cast<int>(M & 0xFF));
    const __m128i one = _mm_set1_epi32(1);
    if (M == 0) return;  // every weight is 0
    int i = 0;
    {
        for (; i + 4 <= Count; i += 4) {
            const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Src + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(f, alphaMask), _mm_setzero_si128())) == 0xFFFF)
                continue;
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Dst + i));
            // W = ((Fa + 1) * M) >> 8; the product fits the low 16 bits of each lane.
            const __m128i a1 = _mm_add_epi32(_mm_srli_epi32(f, 24), one);
            const __m128i w = _mm_srli_epi32(_mm_mullo_epi16(a1, master), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(Dst + i), Combine4(f, b, w));  // W = 0 gives B
        }
    }
    if (i < Count) tail(Src + i, Dst + i, Count - i, M);
}

}  // namespace

const TBlendFunctions* VectorMmxSet() {
    // Built on first use, so that start-up code in any order sees a complete set.
    static const TBlendFunctions set = [] {
        TBlendFunctions s = kMmxReferenceSet;
        s.BlendLine = BlendLineSse2;
        s.BlendLineEx = BlendLineExSse2;
        return s;
    }();
    static const bool available = HasInstructionSet(ciSSE2);
    return available ? &set : nullptr;
}

#else

const TBlendFunctions* VectorMmxSet() { return nullptr; }

#endif

}  // namespace mosaro::blend_detail
