// Word fill and copy, clipping helpers, MulDiv and the processor feature test.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <vector>

#include "imaging/CpuFeatures.h"
#include "imaging/LowLevel.h"

namespace mosaro {
namespace {

TEST(LowLevel, FillLongwordWritesCountWords) {
    std::vector<uint32_t> v(8, 7);
    // Five words from index 1 are written, and entries 0, 6 and 7 keep 7.
    FillLongword(v.data() + 1, 5, 0xABCDEF01);
    EXPECT_EQ(v, (std::vector<uint32_t>{7, 0xABCDEF01, 0xABCDEF01, 0xABCDEF01, 0xABCDEF01, 0xABCDEF01, 7, 7}));
    // A count of zero or below writes nothing, so v[0] keeps 7.
    FillLongword(v.data(), 0, 1);
    FillLongword(v.data(), -3, 1);
    EXPECT_EQ(v[0], 7u);
}

// Copies must be right whichever way the ranges overlap.
TEST(LowLevel, MoveLongwordHandlesOverlap) {
    struct Case {
        int from, to, count;
    };
    // The cases cover a destination after the source, before it, at the same place, one word apart
    // in each direction, and a count of zero.
    for (const Case c : {Case{0, 3, 10}, Case{3, 0, 10}, Case{2, 2, 5}, Case{0, 1, 15}, Case{1, 0, 15}, Case{4, 9, 0}}) {
        std::vector<uint32_t> v(20);
        std::iota(v.begin(), v.end(), 100u);
        std::vector<uint32_t> want = v;
        // The expected words come from the untouched copy v, as if the whole source were read
        // before any write.
        for (int i = 0; i < c.count; ++i) want[static_cast<std::size_t>(c.to + i)] = v[static_cast<std::size_t>(c.from + i)];
        MoveLongword(v.data() + c.from, v.data() + c.to, c.count);
        EXPECT_EQ(v, want) << c.from << "->" << c.to << " x" << c.count;
    }
}

TEST(LowLevel, SwapClipConstrainShift) {
    int a = 9, b = 2;
    TestSwap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 9);
    a = 12, b = -4;
    // The pair is put in order and clamped: 12 and −4 become 0 and 9 against the bound 10. 15 and
    // 11 lie wholly at or beyond the bound, so TestClip returns false.
    EXPECT_TRUE(TestClip(a, b, 0, 10));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 9);
    a = 15, b = 11;
    EXPECT_FALSE(TestClip(a, b, 0, 10));
    EXPECT_EQ(Constrain(-1, 0, 5), 0);
    EXPECT_EQ(Constrain(6, 0, 5), 5);
    EXPECT_EQ(Constrain(3, 0, 5), 3);
    // The shifts are arithmetic and round toward minus infinity: −1 stays −1, and −513 / 512 gives
    // −2.
    EXPECT_EQ(SAR_8(-256), -1);
    EXPECT_EQ(SAR_8(-1), -1);
    EXPECT_EQ(SAR_9(1024), 2);
    EXPECT_EQ(SAR_9(-513), -2);
}

TEST(LowLevel, MulDivRoundsAndReportsOverflow) {
    struct Case {
        int a, b, c, want;
    };
    // MulDiv rounds halves away from zero: 7 / 2 gives 4, −3.5 gives −4, 5 / 3 gives 2 and 4 / 3
    // gives 1. It returns −1 for a zero divisor and for results at INT_MIN or out of range. 100000
    // * 100000 exceeds 32 bits yet gives 10000, so the product is kept wider.
    const Case cases[] = {
        {7, 1, 2, 4},     {-7, 1, 2, -4},  {7, -1, 2, -4},  {7, 1, -2, -4}, {-7, -1, -2, -4},
        {5, 1, 3, 2},     {4, 1, 3, 1},    {6, 10, 4, 15},  {1, 1, 0, -1},  {INT_MAX, 2, 1, -1},
        {INT_MAX, 2, 2, INT_MAX},          {INT_MIN, 1, 1, -1},              {INT_MIN, 1, 2, -1073741824},
        {INT_MIN, INT_MIN, INT_MIN, -1},   {100000, 100000, 1000000, 10000},
    };
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

// A scripted CPUID.
class FakeCpu final : public ICpuId {
public:
    // Scripted registers: family is shifted left by 8 into leaf 1's EAX, edx1 is leaf 1's EDX,
    // maxExtended is what leaf 0x80000000 reports, and edxExtended is leaf 0x80000001's EDX.
    bool present = true;
    uint32_t family = 6;
    uint32_t edx1 = 0;
    uint32_t maxExtended = 0x80000001;
    uint32_t edxExtended = 0;

    bool Present() const override { return present; }
    // Leaves not scripted return a default TCpuIdRegisters.
    TCpuIdRegisters Query(uint32_t leaf) const override {
        TCpuIdRegisters r;
        if (leaf == 1) {
            r.Eax = family << 8;
            r.Edx = edx1;
        } else if (leaf == 0x80000000u) {
            r.Eax = maxExtended;
        } else if (leaf == 0x80000001u) {
            r.Edx = edxExtended;
        }
        return r;
    }
};

TEST(CpuFeatures, FeatureBitsAreReadFromTheirLeaves) {
    FakeCpu cpu;
    cpu.edx1 = 0x00800000 | 0x04000000;  // MMX, SSE2
    cpu.edxExtended = 0x80000000;        // 3DNow
    EXPECT_TRUE(HasInstructionSet(ciMMX, cpu));
    // SSE reads false because only the MMX and SSE2 bits are set.
    EXPECT_FALSE(HasInstructionSet(ciSSE, cpu));
    EXPECT_TRUE(HasInstructionSet(ciSSE2, cpu));
    EXPECT_TRUE(HasInstructionSet(ci3DNow, cpu));
    EXPECT_FALSE(HasInstructionSet(ci3DNowExt, cpu));
}

TEST(CpuFeatures, OldOrMissingProcessorFeaturesAreFalse) {
    FakeCpu family4;
    family4.family = 4;
    // Every feature bit is set, yet family 4, or a processor without CPUID, must report no feature
    // at all.
    family4.edx1 = 0xFFFFFFFF;
    family4.edxExtended = 0xFFFFFFFF;
    FakeCpu noCpuId = family4;
    noCpuId.present = false;
    noCpuId.family = 6;
    for (TCPUInstructionSet set : {ciMMX, ciSSE, ciSSE2, ci3DNow, ci3DNowExt}) {
        EXPECT_FALSE(HasInstructionSet(set, family4)) << set;
        EXPECT_FALSE(HasInstructionSet(set, noCpuId)) << set;
    }
    FakeCpu noExtended;
    noExtended.edx1 = 0xFFFFFFFF;
    noExtended.edxExtended = 0xFFFFFFFF;
    // A highest extended leaf of 0x80000000 leaves 0x80000001 unavailable. Its bits are ignored
    // even though all are set, while leaf 1 features still count.
    noExtended.maxExtended = 0x80000000;
    EXPECT_TRUE(HasInstructionSet(ciMMX, noExtended));
    EXPECT_FALSE(HasInstructionSet(ci3DNow, noExtended));
    EXPECT_FALSE(HasInstructionSet(ci3DNowExt, noExtended));
}

#if defined(__i386__) || defined(__x86_64__)
// Built only for x86 targets; it expects the machine running it to have MMX and SSE2.
TEST(CpuFeatures, ThisProcessorHasMmxAndSse2) {
    EXPECT_TRUE(HasMMX());
    EXPECT_TRUE(HasInstructionSet(ciSSE2));
}
#endif

}  // namespace
}  // namespace mosaro
