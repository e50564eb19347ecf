// The MMX set's blend and merge lines with AVX2 (eight pixels per step), chosen at start-up when the
// processor and the system support it. Bit-identical to the reference formulas.
#include "imaging/BlendSets.h"

#include <algorithm>
#include <cstdint>

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define MOSARO_HAVE_AVX2_PATH 1
#endif

namespace mosaro::blend_detail {

#if MOSARO_HAVE_AVX2_PATH
namespace {

#define AVX2_FN __attribute__((target("avx2"))) inline

AVX2_FN __m256i Load(const TColor32* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
AVX2_FN void Store(TColor32* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
AVX2_FN __m256i AlphaMask() { return _mm256_set1_epi32(static_cast<int>(0xFF000000u)); }
AVX2_FN bool AllLanes(__m256i mask) { return _mm256_movemask_epi8(mask) == -1; }
AVX2_FN bool AllTransparent(__m256i f) { return _mm256_testz_si256(f, AlphaMask()) != 0; }

// Zc = ((Fc - Bc)*W + Bc*256 + 128) >> 8 per 16-bit lane (wrapping lane arithmetic, as MMX).
AVX2_FN __m256i CombineHalf(__m256i f16, __m256i b16, __m256i w16) {
    __m256i r = _mm256_mullo_epi16(_mm256_sub_epi16(f16, b16), w16);
    r = _mm256_add_epi16(r, _mm256_slli_epi16(b16, 8));
    r = _mm256_add_epi16(r, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(r, 8);
}

// Eight pixels combined with per-pixel weights W (32-bit lanes, 0..256). The unpacks and the
// pack work within each 128-bit half, so the pixel order is kept.
AVX2_FN __m256i Combine8(__m256i f, __m256i b, __m256i w32) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i w16 = _mm256_or_si256(w32, _mm256_slli_epi32(w32, 16));
    const __m256i wlo = _mm256_unpacklo_epi32(w16, w16);
    const __m256i whi = _mm256_unpackhi_epi32(w16, w16);
    const __m256i lo = CombineHalf(_mm256_unpacklo_epi8(f, zero), _mm256_unpacklo_epi8(b, zero), wlo);
    const __m256i hi = CombineHalf(_mm256_unpackhi_epi8(f, zero), _mm256_unpackhi_epi8(b, zero), whi);
    return _mm256_packus_epi16(lo, hi);
}

AVX2_FN void BlendOctet(__m256i f, TColor32* dst) {
    if (AllTransparent(f)) return;
    const __m256i isOpaque = _mm256_cmpeq_epi32(_mm256_and_si256(f, AlphaMask()), AlphaMask());
    if (AllLanes(isOpaque)) {
        Store(dst, f);
        return;
    }
    const __m256i r = Combine8(f, Load(dst), _mm256_srli_epi32(f, 24));  // alpha 0 gives B exactly
    Store(dst, _mm256_blendv_epi8(r, f, isOpaque));
}

// Pixels to handle before Dst reaches a 32-byte boundary: stores that split cache lines halve the
// speed of long runs. Short runs are not worth the extra step.
inline int HeadToAlign(const TColor32* Dst, int Count) {
    const auto address = reinterpret_cast<uintptr_t>(Dst);
    if ((address & 3) != 0 || Count < 256) return 0;
    return std::min(Count, static_cast<int>(((32 - (address & 31)) & 31) / 4));
}

__attribute__((target("avx2"))) void BlendLineAvx2(const TColor32* Src, TColor32* Dst, int Count) {
    int i = HeadToAlign(Dst, Count);
    if (i > 0) Sse2MmxSet()->BlendLine(Src, Dst, i);
    // Thirty-two pixels at a time: opaque and transparent runs cost about a copy.
    for (; i + 32 <= Count; i += 32) {
        const __m256i f0 = Load(Src + i), f1 = Load(Src + i + 8), f2 = Load(Src + i + 16), f3 = Load(Src + i + 24);
        const __m256i all = _mm256_and_si256(_mm256_and_si256(f0, f1), _mm256_and_si256(f2, f3));
        if (AllLanes(_mm256_cmpeq_epi32(_mm256_and_si256(all, AlphaMask()), AlphaMask()))) {
            Store(Dst + i, f0);
            Store(Dst + i + 8, f1);
            Store(Dst + i + 16, f2);
            Store(Dst + i + 24, f3);
            continue;
        }
        if (AllTransparent(_mm256_or_si256(_mm256_or_si256(f0, f1), _mm256_or_si256(f2, f3)))) continue;
        BlendOctet(f0, Dst + i);
        BlendOctet(f1, Dst + i + 8);
        BlendOctet(f2, Dst + i + 16);
        BlendOctet(f3, Dst + i + 24);
    }
    for (; i + 8 <= Count; i += 8) BlendOctet(Load(Src + i), Dst + i);
    if (i < Count) Sse2MmxSet()->BlendLine(Src + i, Dst + i, Count - i);
}

AVX2_FN void BlendExOctet(__m256i f, TColor32* dst, __m256i master) {
    if (AllTransparent(f)) return;
    // W = ((Fa + 1) * M) >> 8; the product fits the low 16 bits of each lane; W = 0 keeps B.
    const __m256i a1 = _mm256_add_epi32(_mm256_srli_epi32(f, 24), _mm256_set1_epi32(1));
    const __m256i w = _mm256_srli_epi32(_mm256_mullo_epi16(a1, master), 8);
    Store(dst, Combine8(f, Load(dst), w));
}

__attribute__((target("avx2"))) void BlendLineExAvx2(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    if (M == 0) return;  // every weight is 0
    const __m256i master = _mm256_set1_epi32(static_cast<int>(M & 0xFF));
    int i = HeadToAlign(Dst, Count);
    if (i > 0) Sse2MmxSet()->BlendLineEx(Src, Dst, i, M);
    for (; i + 32 <= Count; i += 32) {
        const __m256i f0 = Load(Src + i), f1 = Load(Src + i + 8), f2 = Load(Src + i + 16), f3 = Load(Src + i + 24);
        if (AllTransparent(_mm256_or_si256(_mm256_or_si256(f0, f1), _mm256_or_si256(f2, f3)))) continue;
        BlendExOctet(f0, Dst + i, master);
        BlendExOctet(f1, Dst + i + 8, master);
        BlendExOctet(f2, Dst + i + 16, master);
        BlendExOctet(f3, Dst + i + 24, master);
    }
    for (; i + 8 <= Count; i += 8) BlendExOctet(Load(Src + i), Dst + i, master);
    if (i < Count) Sse2MmxSet()->BlendLineEx(Src + i, Dst + i, Count - i, M);
}

// x div 255 for 0 <= x <= 65025 in 32-bit lanes: (x + 1 + (x >> 8)) >> 8.
AVX2_FN __m256i Div255(__m256i x) {
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, _mm256_set1_epi32(1)), _mm256_srli_epi32(x, 8)), 8);
}

// The MMX merge of one half in 16-bit lanes (see the SSE2 form). FaHi and BaHi hold the alphas
// shifted up by 8: every product of two bytes fits 16 bits, so (A * B) >> 8 is the high half of
// A * (B << 8), one instruction instead of a multiply and a shift.
AVX2_FN __m256i MergeHalf(__m256i f16, __m256i b16, __m256i faHi, __m256i baHi, __m256i nW) {
    const __m256i bb = _mm256_mulhi_epu16(b16, baHi);
    const __m256i ff = _mm256_mulhi_epu16(f16, faHi);
    const __m256i x = _mm256_mulhi_epu16(bb, faHi);
    const __m256i s = _mm256_subs_epu16(_mm256_adds_epu16(bb, ff), x);
    return _mm256_srli_epi16(_mm256_mullo_epi16(s, nW), 8);  // (S*N) mod 65536, then >> 8
}

AVX2_FN void Spread(__m256i w32, __m256i& lo, __m256i& hi) {
    const __m256i w16 = _mm256_or_si256(w32, _mm256_slli_epi32(w32, 16));
    lo = _mm256_unpacklo_epi32(w16, w16);
    hi = _mm256_unpackhi_epi32(w16, w16);
}

// The alpha byte of each pixel, shifted up by 8, in the four 16-bit lanes of that pixel's colour
// as the low and high byte unpacks lay them out.
AVX2_FN void SpreadAlphaHigh(__m256i p, __m256i& lo, __m256i& hi) {
    const char z = static_cast<char>(0x80);
    lo = _mm256_shuffle_epi8(p, _mm256_setr_epi8(z, 3, z, 3, z, 3, z, 3, z, 7, z, 7, z, 7, z, 7,  //
                                                  z, 3, z, 3, z, 3, z, 3, z, 7, z, 7, z, 7, z, 7));
    hi = _mm256_shuffle_epi8(p, _mm256_setr_epi8(z, 11, z, 11, z, 11, z, 11, z, 15, z, 15, z, 15, z, 15,  //
                                                  z, 11, z, 11, z, 11, z, 11, z, 15, z, 15, z, 15, z, 15));
}

// MergeReg (MMX) on eight pixels.
AVX2_FN void MergeOctet(__m256i f, TColor32* dst) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fa = _mm256_srli_epi32(f, 24);
    const __m256i fZero = _mm256_cmpeq_epi32(fa, zero);
    if (AllLanes(fZero)) return;
    const __m256i b = Load(dst);
    const __m256i ba = _mm256_srli_epi32(b, 24);
    const __m256i takeF = _mm256_or_si256(_mm256_cmpeq_epi32(fa, _mm256_set1_epi32(255)), _mm256_cmpeq_epi32(ba, zero));
    if (AllLanes(_mm256_andnot_si256(fZero, takeF))) {
        Store(dst, f);
        return;
    }
    __m256i ra, nLo, nHi;
    if (AllLanes(_mm256_cmpeq_epi32(ba, _mm256_set1_epi32(255)))) {
        // An opaque background (the usual case): Ra = Fa + 255 - Fa = 255 and N = 65535 div 255.
        ra = _mm256_set1_epi32(255);
        nLo = nHi = _mm256_set1_epi16(257);
    } else {
        ra = _mm256_sub_epi32(_mm256_add_epi32(fa, ba), Div255(_mm256_mullo_epi16(fa, ba)));
        // N = 65535 div Ra, exact through single precision (see the SSE2 form).
        Spread(_mm256_cvttps_epi32(_mm256_div_ps(_mm256_set1_ps(65535.0f), _mm256_cvtepi32_ps(ra))), nLo, nHi);
    }
    __m256i faLo, faHi, baLo, baHi;
    SpreadAlphaHigh(f, faLo, faHi);
    SpreadAlphaHigh(b, baLo, baHi);
    const __m256i lo = MergeHalf(_mm256_unpacklo_epi8(f, zero), _mm256_unpacklo_epi8(b, zero), faLo, baLo, nLo);
    const __m256i hi = MergeHalf(_mm256_unpackhi_epi8(f, zero), _mm256_unpackhi_epi8(b, zero), faHi, baHi, nHi);
    const __m256i merged =
        _mm256_or_si256(_mm256_andnot_si256(AlphaMask(), _mm256_packus_epi16(lo, hi)), _mm256_slli_epi32(ra, 24));
    Store(dst, _mm256_blendv_epi8(_mm256_blendv_epi8(merged, f, takeF), b, fZero));
}

__attribute__((target("avx2"))) void MergeLineAvx2(const TColor32* Src, TColor32* Dst, int Count) {
    int i = 0;
    for (; i + 8 <= Count; i += 8) MergeOctet(Load(Src + i), Dst + i);
    if (i < Count) Sse2MmxSet()->MergeLine(Src + i, Dst + i, Count - i);
}

__attribute__((target("avx2"))) void MergeLineExAvx2(const TColor32* Src, TColor32* Dst, int Count, TColor32 M) {
    const __m256i master = _mm256_set1_epi32(static_cast<int>(M & 0xFF));
    int i = 0;
    for (; i + 8 <= Count; i += 8) {
        const __m256i f = Load(Src + i);
        // F's alpha becomes (Fa * M) div 255.
        const __m256i fa = Div255(_mm256_mullo_epi16(_mm256_srli_epi32(f, 24), master));
        MergeOctet(_mm256_or_si256(_mm256_andnot_si256(AlphaMask(), f), _mm256_slli_epi32(fa, 24)), Dst + i);
    }
    if (i < Count) Sse2MmxSet()->MergeLineEx(Src + i, Dst + i, Count - i, M);
}

}  // namespace

const TBlendFunctions* Avx2MmxSet() {
    static const TBlendFunctions* set = []() -> const TBlendFunctions* {
        const TBlendFunctions* sse2 = Sse2MmxSet();
        // The builtin checks the processor and that the system saves the vector state.
        if (!sse2 || !__builtin_cpu_supports("avx2")) return nullptr;
        static TBlendFunctions s = *sse2;
        s.BlendLine = BlendLineAvx2;
        s.BlendLineEx = BlendLineExAvx2;
        s.MergeLine = MergeLineAvx2;
        s.MergeLineEx = MergeLineExAvx2;
        return &s;
    }();
    return set;
}

#else

const TBlendFunctions* Avx2MmxSet() { return nullptr; }

#endif

}  // namespace mosaro::blend_detail
