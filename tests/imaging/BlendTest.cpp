// The two pixel-routine sets: their pinned edge cases, the plain set against its per-channel
// formula, and the fast MMX set against the reference MMX formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "imaging/Blend.h"
#include "imaging/BlendSets.h"

namespace mosaro {
namespace {

uint32_t Chan(TColor32 c, int shift) { return (c >> shift) & 0xFF; }

// Puts channel value v at Shift and random values in the other three lanes.
TColor32 WithLane(uint32_t random, int shift, uint32_t v) {
    return (random & ~(0xFFu << shift)) | (v << shift);
}

struct SetCase {
    const char* name;
    const TBlendFunctions& set;
};

TEST(BlendEdgeCases, PinnedResultsOfBothSets) {
    const TBlendFunctions& plain = PlainBlendFunctions();
    const TBlendFunctions& mmx = MmxBlendFunctions();
    const TBlendFunctions& ref = MmxReferenceFunctions();
    for (const TBlendFunctions* s : {&plain, &mmx, &ref}) {
        EXPECT_EQ(s->CombineReg(0xFFFFFFFF, 0x00000000, 128), 0x80808080u);
        EXPECT_EQ(s->ColorExclusion(0xFFFFFFFF, 0xFFFFFFFF), 0x02020202u);
        // Alpha: zero in C1 gives 255; red 16*256/255 = 16; green 256 clamps to 255.
        EXPECT_EQ(s->ColorDiv(0x00FF10FF, 0x10101010), 0xFF10FF10u);
    }
    // BlendMemEx, M = 255, opaque white over opaque black: W = 255 is not a shortcut.
    TColor32 b = 0xFF000000;
    plain.BlendMemEx(0xFFFFFFFF, b, 255);
    EXPECT_EQ(b, 0x00FEFEFEu);
    for (const TBlendFunctions* s : {&mmx, &ref}) {
        b = 0xFF000000;
        s->BlendMemEx(0xFFFFFFFF, b, 255);
        EXPECT_EQ(b, 0xFFFEFEFEu);
    }
}

TEST(BlendEdgeCases, SetsDifferWhereTheyShould) {
    const TBlendFunctions& plain = PlainBlendFunctions();
    const TBlendFunctions& mmx = MmxBlendFunctions();
    // Plain BlendReg shortcuts an opaque foreground; MMX mixes with W = 255.
    EXPECT_EQ(plain.BlendReg(0xFFFFFFFF, 0xFF000000), 0xFFFFFFFFu);
    EXPECT_EQ(mmx.BlendReg(0xFFFFFFFF, 0xFF000000), 0xFFFEFEFEu);
    // Plain weighted memory combine clears the background's alpha; MMX mixes it.
    TColor32 y = 0xFF000000;
    plain.CombineMem(0xFFFFFFFF, y, 128);
    EXPECT_EQ(y, 0x00808080u);
    y = 0xFF000000;
    mmx.CombineMem(0xFFFFFFFF, y, 128);
    EXPECT_EQ(y, 0xFF808080u);
    // Plain BlendRegEx: result alpha 0.
    EXPECT_EQ(plain.BlendRegEx(0x80FFFFFF, 0xFF000000, 255) >> 24, 0u);
    // MMX BlendLineEx weighs by (Fa + 1) * M, BlendMemEx by (M + 1) * Fa.
    const TColor32 f = 0x7FFFFFFF;  // Fa = 127
    TColor32 line = 0xFF000000, single = 0xFF000000;
    mmx.BlendLineEx(&f, &line, 1, 200);     // W = (128 * 200) >> 8 = 100
    mmx.BlendMemEx(f, single, 200);         // W = (201 * 127) >> 8 = 99
    EXPECT_EQ(Chan(line, 0), (255u * 100 + 128) >> 8);
    EXPECT_EQ(Chan(single, 0), (255u * 99 + 128) >> 8);
}

TEST(BlendEdgeCases, MergeOverTransparentBackgroundReturnsForeground) {
    std::mt19937 rng(7);
    for (const TBlendFunctions* s : {&PlainBlendFunctions(), &MmxBlendFunctions()}) {
        for (int i = 0; i < 2000; ++i) {
            const TColor32 f = rng();
            const TColor32 b = rng() & 0x00FFFFFF;
            EXPECT_EQ(s->MergeReg(f, b), (f >> 24) == 0 ? b : f);
        }
        EXPECT_EQ(s->MergeReg(0x00123456, 0x80ABCDEF), 0x80ABCDEFu);  // Fa = 0 gives B
    }
}

// The MMX combine (pair form) against Zc = ((Xc - Yc)*W + Yc*256 + 128) >> 8 per channel, for all
// channel values and weights, the other lanes random.
TEST(BlendMmxFormula, CombineMatchesPerChannelFormulaExhaustively) {
    std::mt19937 rng(1);
    const TBlendFunctions& mmx = MmxBlendFunctions();
    int failures = 0;
    for (uint32_t w = 0; w < 256; ++w)
        for (uint32_t x = 0; x < 256; ++x)
            for (uint32_t y = 0; y < 256; ++y) {
                const int shift = static_cast<int>((x ^ y ^ w) & 3) * 8;
                const TColor32 X = WithLane(rng(), shift, x), Y = WithLane(rng(), shift, y);
                const TColor32 z = mmx.CombineReg(X, Y, w);
                for (int s = 0; s < 32; s += 8) {
                    const int xc = static_cast<int>(Chan(X, s)), yc = static_cast<int>(Chan(Y, s));
                    const uint32_t want = static_cast<uint32_t>(((xc - yc) * static_cast<int>(w) + yc * 256 + 128) >> 8);
                    if (Chan(z, s) != want && ++failures < 5) ADD_FAILURE() << X << " " << Y << " " << w;
                }
            }
    EXPECT_EQ(failures, 0);
}

// The plain combine against Zc = ((Xc*W + 128) >> 8) + ((Yc*(255 - W) + 128) >> 8).
TEST(BlendPlainFormula, CombineMatchesPerChannelFormulaExhaustively) {
    std::mt19937 rng(2);
    const TBlendFunctions& plain = PlainBlendFunctions();
    int failures = 0;
    for (uint32_t w = 1; w < 255; ++w)
        for (uint32_t x = 0; x < 256; ++x)
            for (uint32_t y = 0; y < 256; ++y) {
                const int shift = static_cast<int>((x + y + w) & 3) * 8;
                const TColor32 X = WithLane(rng(), shift, x), Y = WithLane(rng(), shift, y);
                const TColor32 z = plain.CombineReg(X, Y, w);
                for (int s = 0; s < 32; s += 8) {
                    const uint32_t want = ((Chan(X, s) * w + 128) >> 8) + ((Chan(Y, s) * (255 - w) + 128) >> 8);
                    if (Chan(z, s) != want && ++failures < 5) ADD_FAILURE() << X << " " << Y << " " << w;
                }
            }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(plain.CombineReg(0x12345678, 0x9ABCDEF0, 0), 0x9ABCDEF0u);
    EXPECT_EQ(plain.CombineReg(0x12345678, 0x9ABCDEF0, 255), 0x12345678u);
}

// The plain merge written per channel.
TColor32 PlainMergeFormula(TColor32 F, TColor32 B) {
    const int fa = static_cast<int>(F >> 24), ba = static_cast<int>(B >> 24);
    if (fa == 255) return F;
    if (fa == 0) return B;
    if (ba == 0) return F;
    const int ra = (ba + fa - (fa * ba) / 255) & 0xFF;
    const int n = 65536 / ra;
    TColor32 r = static_cast<TColor32>(ra) << 24;
    for (int s = 0; s < 24; s += 8) {
        const int fc = static_cast<int>(Chan(F, s));
        const int bc = (ba * static_cast<int>(Chan(B, s))) >> 8;
        const int d = fa * (fc - bc);
        const int floorDiv = d >= 0 ? d / 256 : -((-d + 255) / 256);
        r |= static_cast<TColor32>((((floorDiv + bc) * n) >> 8) & 0xFF) << s;
    }
    return r;
}

TEST(BlendPlainFormula, MergeMatchesPerChannelFormula) {
    std::mt19937 rng(3);
    const TBlendFunctions& plain = PlainBlendFunctions();
    // All (Fa, Ba, Fc, Bc) of one channel, strided over Bc, the other lanes random.
    int failures = 0;
    for (uint32_t fa = 0; fa < 256; ++fa)
        for (uint32_t ba = 0; ba < 256; ++ba)
            for (uint32_t fc = 0; fc < 256; fc += 3) {
                const uint32_t bc = (fc * 7 + fa + ba) & 0xFF;
                const TColor32 F = (WithLane(rng(), 24, fa) & ~0xFFu) | fc;
                const TColor32 B = (WithLane(rng(), 24, ba) & ~0xFFu) | bc;
                if (plain.MergeReg(F, B) != PlainMergeFormula(F, B) && ++failures < 5)
                    ADD_FAILURE() << F << " " << B;
            }
    EXPECT_EQ(failures, 0);
}

// The MMX merge written per 16-bit lane, independently of the routines under test.
TColor32 MmxMergeFormula(TColor32 F, TColor32 B) {
    const uint32_t fa = F >> 24, ba = B >> 24;
    if (fa == 0) return B;
    if (ba == 0) return F;
    if (fa == 255) return F;
    const uint32_t ra = fa + ba - (fa * ba) / 255;
    const uint32_t n = 65535 / ra;
    TColor32 r = ra << 24;
    for (int s = 0; s < 24; s += 8) {
        const uint32_t bb = (Chan(B, s) * ba) >> 8;
        const uint32_t ff = (Chan(F, s) * fa) >> 8;
        const uint32_t x = (fa * bb) >> 8;
        const uint32_t sum = std::min<uint32_t>(bb + ff, 0xFFFF);
        const uint32_t lane = sum > x ? sum - x : 0;
        const uint32_t z = std::min<uint32_t>(((lane * n) % 65536) >> 8, 255);
        r |= z << s;
    }
    return r;
}

// The MMX set's merge, its Ex form and its combine form against the formula, for every pair of
// alphas and channel values strided over the colour, in the reference and in the chosen set.
TEST(BlendMmxFormula, MergeMatchesPerLaneFormula) {
    std::mt19937 rng(6);
    int failures = 0;
    for (const TBlendFunctions* set : {&MmxReferenceFunctions(), &MmxBlendFunctions()})
        for (uint32_t fa = 0; fa < 256; ++fa)
            for (uint32_t ba = 0; ba < 256; ++ba)
                for (uint32_t fc = 0; fc < 256; fc += 5) {
                    const uint32_t bc = (fc * 7 + fa + ba) & 0xFF;
                    const TColor32 F = (WithLane(rng(), 24, fa) & ~0xFFu) | fc;
                    const TColor32 B = (WithLane(rng(), 24, ba) & ~0xFFu) | bc;
                    if (set->MergeReg(F, B) != MmxMergeFormula(F, B) && ++failures < 5)
                        ADD_FAILURE() << "MergeReg " << F << " " << B;
                    const uint32_t m = (fc * 3 + ba) & 0xFF;
                    const TColor32 scaled = (F & 0x00FFFFFF) | ((fa * m) / 255) << 24;
                    if (set->MergeRegEx(F, B, m) != MmxMergeFormula(scaled, B) && ++failures < 5)
                        ADD_FAILURE() << "MergeRegEx " << F << " " << B << " " << m;
                    const TColor32 weighted = (F & 0x00FFFFFF) | m << 24;
                    if (set->CombineMergeReg(F, B, m) != MmxMergeFormula(weighted, B) && ++failures < 5)
                        ADD_FAILURE() << "CombineMergeReg " << F << " " << B << " " << m;
                }
    EXPECT_EQ(failures, 0);
    // Over a see-through background the foreground comes back unchanged.
    EXPECT_EQ(MmxReferenceFunctions().MergeReg(0x80123456, 0x00FFFFFF), 0x80123456u);
}

// The fast line routines against the reference, over rows covering every alpha and channel value
// with random other lanes, odd lengths and unaligned starts.
// The vector forms of the MMX set this build and processor have (the chosen one among them).
std::vector<const TBlendFunctions*> VectorSets() {
    std::vector<const TBlendFunctions*> sets = {&MmxBlendFunctions()};
    for (const TBlendFunctions* s : {blend_detail::Sse2MmxSet(), blend_detail::Avx2MmxSet()})
        if (s && s != sets.front()) sets.push_back(s);
    return sets;
}

TEST(BlendMmxFast, LineRoutinesMatchReference) {
    for (const TBlendFunctions* fastSet : VectorSets()) {
        const TBlendFunctions& fast = *fastSet;
        const TBlendFunctions& ref = MmxReferenceFunctions();
        std::mt19937 rng(4);
        constexpr int kRow = 4099;
        std::vector<TColor32> src(kRow + 1), a(kRow + 1), b(kRow + 1);
        int failures = 0;
        for (uint32_t fa = 0; fa < 256; ++fa) {
            for (int i = 0; i <= kRow; ++i) {
                // Channel value i & 255 in colour lane (i >> 8) % 3; alphas mostly fa, with runs of 0 and 255.
                const uint32_t run = (static_cast<uint32_t>(i) / 16) % 5;
                const uint32_t alpha = run == 3 ? 0 : run == 4 ? 255 : fa;
                src[static_cast<std::size_t>(i)] = WithLane(rng(), 24, alpha);
                const int shift = ((i >> 8) % 3) * 8;
                src[static_cast<std::size_t>(i)] = WithLane(src[static_cast<std::size_t>(i)], shift, static_cast<uint32_t>(i) & 0xFF);
                a[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(i)] = rng();
            }
            const int offset = static_cast<int>(fa & 1);
            fast.BlendLine(src.data() + offset, a.data() + offset, kRow - offset);
            ref.BlendLine(src.data() + offset, b.data() + offset, kRow - offset);
            if (a != b && ++failures < 5) ADD_FAILURE() << "BlendLine, alpha " << fa;
            for (uint32_t m : {0u, 1u, 127u, 128u, 220u, 255u, fa}) {
                fast.BlendLineEx(src.data() + offset, a.data() + offset, kRow - offset, m);
                ref.BlendLineEx(src.data() + offset, b.data() + offset, kRow - offset, m);
                if (a != b && ++failures < 5) ADD_FAILURE() << "BlendLineEx, alpha " << fa << " M " << m;
            }
            fast.MergeLine(src.data() + offset, a.data() + offset, kRow - offset);
            ref.MergeLine(src.data() + offset, b.data() + offset, kRow - offset);
            if (a != b && ++failures < 5) ADD_FAILURE() << "MergeLine, alpha " << fa;
            for (uint32_t m : {0u, 1u, 128u, 255u, fa}) {
                fast.MergeLineEx(src.data() + offset, a.data() + offset, kRow - offset, m);
                ref.MergeLineEx(src.data() + offset, b.data() + offset, kRow - offset, m);
                if (a != b && ++failures < 5) ADD_FAILURE() << "MergeLineEx, alpha " << fa << " M " << m;
            }
        }
        EXPECT_EQ(failures, 0);
    }
}

// Every pair of foreground and background alpha through the fast merge, colours random.
TEST(BlendMmxFast, MergeLineMatchesReferenceForAllAlphaPairs) {
    const TBlendFunctions& fast = MmxBlendFunctions();
    const TBlendFunctions& ref = MmxReferenceFunctions();
    std::mt19937 rng(5);
    std::vector<TColor32> src(256 * 256), a(src.size()), b(src.size());
    for (int rounds = 0; rounds < 4; ++rounds) {
        for (std::size_t i = 0; i < src.size(); ++i) {
            src[i] = (rng() & 0x00FFFFFF) | static_cast<TColor32>(i >> 8) << 24;
            a[i] = b[i] = (rng() & 0x00FFFFFF) | static_cast<TColor32>(i & 0xFF) << 24;
        }
        fast.MergeLine(src.data(), a.data(), static_cast<int>(src.size()));
        ref.MergeLine(src.data(), b.data(), static_cast<int>(src.size()));
        ASSERT_EQ(a, b);
    }
}

// Every foreground alpha over wholly opaque rows (the play area's case), where the vector merges
// take their own path, against the reference; colours random.
TEST(BlendMmxFast, MergeLineOverOpaqueRowsMatchesReference) {
    const TBlendFunctions& ref = MmxReferenceFunctions();
    std::mt19937 rng(11);
    std::vector<TColor32> src(256 * 64), a(src.size()), b(src.size());
    for (const TBlendFunctions* fast : VectorSets()) {
        for (std::size_t i = 0; i < src.size(); ++i) {
            src[i] = (rng() & 0x00FFFFFF) | static_cast<TColor32>((i / 64) & 0xFF) << 24;
            a[i] = b[i] = rng() | 0xFF000000u;
        }
        fast->MergeLine(src.data(), a.data(), static_cast<int>(src.size()));
        ref.MergeLine(src.data(), b.data(), static_cast<int>(src.size()));
        ASSERT_EQ(a, b);
        for (TColor32 m : {1u, 128u, 220u}) {
            fast->MergeLineEx(src.data(), a.data(), static_cast<int>(src.size()), m);
            ref.MergeLineEx(src.data(), b.data(), static_cast<int>(src.size()), m);
            ASSERT_EQ(a, b) << "M " << m;
        }
    }
}

// Short and misaligned runs: only Count pixels change; the words around them stay.
TEST(BlendLines, CountsAndGuardWords) {
    std::vector<const TBlendFunctions*> sets = VectorSets();
    sets.push_back(&PlainBlendFunctions());
    sets.push_back(&MmxReferenceFunctions());
    const TColor32 guard = 0xDEADBEEF;
    for (const TBlendFunctions* s : sets)
        for (int count : {-1, 0, 1, 3, 4, 5, 17})
            for (int offset : {0, 1, 3}) {
                std::vector<TColor32> src(40, 0x80FF0000), dst(40, guard);
                std::fill(dst.begin() + 1 + offset, dst.begin() + 1 + offset + std::max(count, 0), 0xFF0000FF);
                const std::vector<TColor32> before = dst;
                auto check = [&](const char* what) {
                    for (int i = 0; i < 40; ++i) {
                        const bool inside = i >= 1 + offset && i < 1 + offset + count;
                        if (!inside) EXPECT_EQ(dst[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]) << what << " count " << count;
                        else EXPECT_NE(dst[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]) << what << " count " << count;
                    }
                };
                s->BlendLine(src.data(), dst.data() + 1 + offset, count);
                check("BlendLine");
                dst = before;
                s->BlendLineEx(src.data(), dst.data() + 1 + offset, count, 200);
                check("BlendLineEx");
                dst = before;
                s->MergeLine(src.data(), dst.data() + 1 + offset, count);
                check("MergeLine");
                dst = before;
                s->MergeLineEx(src.data(), dst.data() + 1 + offset, count, 200);
                check("MergeLineEx");
            }
}

TEST(BlendColorOps, PerChannelResults) {
    for (const TBlendFunctions* s : {&PlainBlendFunctions(), &MmxBlendFunctions()}) {
        EXPECT_EQ(s->ColorAdd(0x80F00110, 0x80200102), 0xFFFF0212u);
        EXPECT_EQ(s->ColorSub(0x80200110, 0x10F00102), 0x7000000Eu);
        EXPECT_EQ(s->ColorModulate(0xFF80FF00, 0xFF80807F), 0xFE407F00u);
        EXPECT_EQ(s->ColorMax(0x10F02030, 0x20E03010), 0x20F03030u);
        EXPECT_EQ(s->ColorMin(0x10F02030, 0x20E03010), 0x10E02010u);
        EXPECT_EQ(s->ColorDifference(0x10F02030, 0x20E03010), 0x10101020u);
    }
    // The exclusion: a + b - ab/128 in each channel, alpha included.
    for (const TBlendFunctions* s : {&PlainBlendFunctions(), &MmxBlendFunctions()}) {
        EXPECT_EQ(s->ColorExclusion(0x00FF80FF, 0x0000807F), 0x00FF8081u);
        EXPECT_EQ(s->ColorExclusion(0xFF6401FF, 0xFFC8FF01), 0x0290FFFFu);
        // For every pair it stays in 0..255 without wrapping (at least as far from 0 as the two
        // are apart) and does not depend on the order.
        for (TColor32 a = 0; a < 256; ++a)
            for (TColor32 b = 0; b < 256; ++b) {
                const TColor32 r = s->ColorExclusion(a * 0x01010101u, b * 0x01010101u);
                ASSERT_EQ(r, (r & 0xFF) * 0x01010101u) << a << " " << b;
                ASSERT_GE(r & 0xFF, a > b ? a - b : b - a) << a << " " << b;
                ASSERT_EQ(r, s->ColorExclusion(b * 0x01010101u, a * 0x01010101u)) << a << " " << b;
            }
    }
}

TEST(BlendSetup, TablesFollowTheChosenSet) {
    SelectBlendFunctions(PlainBlendFunctions(), false);
    EXPECT_FALSE(MMXActive);
    EXPECT_EQ(BlendSet.BlendReg, PlainBlendFunctions().BlendReg);
    EXPECT_EQ(BlendSet.BlendLineOf(cmBlend), PlainBlendFunctions().BlendLine);
    EXPECT_EQ(BlendSet.BlendLineOf(cmMerge), PlainBlendFunctions().MergeLine);
    EXPECT_EQ(BlendSet.CombineMemOf(cmMerge), PlainBlendFunctions().CombineMergeMem);
    EXPECT_EQ(BlendSet.BlendMemExOf(cmMerge), PlainBlendFunctions().MergeMemEx);
    SetupBlendFunctions();
#if defined(__i386__) || defined(__x86_64__)
    EXPECT_TRUE(MMXActive);
    EXPECT_EQ(BlendSet.BlendLine, MmxBlendFunctions().BlendLine);
    EXPECT_EQ(BlendSet.BlendLineExOf(cmBlend), MmxBlendFunctions().BlendLineEx);
    EXPECT_EQ(BlendSet.BlendRegExOf(cmMerge), MmxBlendFunctions().MergeRegEx);
    TColor32 b = 0xFF000000;
    BlendSet.BlendMemExOf(cmBlend)(0xFFFFFFFF, b, 255);
    EXPECT_EQ(b, 0xFFFEFEFEu);
#endif
}

}  // namespace
}  // namespace mosaro
