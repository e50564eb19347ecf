// The colour arithmetic, ramps and shadow alpha against the tables that theme_oracle.py works out from the formulas.
// The same program runs natively and under wine64, so both builds must give these exact values
// (the distances bit for bit).
#include <gtest/gtest.h>

#include <vector>

#include "classlib/SystemColors.h"
#include "FakeTXPlatform.h"
#include "themes/TXColors.h"
#include "themes/TXImageEffects.h"
#include "themes/TXRamp.h"
#include "themes/TXShadowModel.h"

namespace mosaro {
namespace {

// One row of the blend table: two colours and a weight W. The edge cases further down show that W
// = 0 gives the second colour and W = 255 stops just short of the first.
struct TBlendCase {
    TColor C1, C2;
    int W;
    TColor Expected;
};
struct TAdjustCase {
    TColor C;
    int Delta;
    TColor Expected;
};
// Threshold feeds only IsDarkColor. Luma is what ColorLuma must return for C, and Dark is the
// expected verdict at that threshold.
struct TLumaCase {
    TColor C;
    int Threshold, Luma;
    bool Dark;
};
struct TMixCase {
    TColor C1, C2;
    int Percent;
    TColor Expected;
};
struct TDistanceCase {
    TColor C1, C2;
    double Expected;
};
struct TContrastCase {
    TColor C, Background;
    int Threshold;
    TColor Expected;
};
struct TRampCase {
    int N;
    TColor C1, C2;
    std::vector<TColor> Expected;
};
// Faded is checked against both FadedPixel and TintedPixel. Shaded takes Alpha mod 3 as its mode,
// so each row also picks a shading mode without needing a column of its own.
struct TEffectCase {
    uint32_t Image, Background;
    int Alpha;
    uint32_t Disabled, Faded, Shaded;  // shaded in mode Alpha mod 3
    bool Silhouette;
};
// Expected is the whole alpha image, flattened. The test compares its length before comparing any
// element.
struct TAlphaCase {
    int Width, Height;
    bool Vertical;
    int Corners;
    std::vector<int> Expected;
};

#include "ThemeOracle.inc"

TEST(TXColors, ArithmeticMatchesTheFormulaTables) {
    for (const auto& c : kBlendCases)
        EXPECT_EQ(BlendColors(c.C1, c.C2, c.W), c.Expected) << std::hex << c.C1 << " " << c.C2 << " w " << std::dec << c.W;
    for (const auto& c : kAdjustCases)
        EXPECT_EQ(AdjustBrightness(c.C, c.Delta), c.Expected) << std::hex << c.C << std::dec << " " << c.Delta;
    for (const auto& c : kLumaCases) {
        EXPECT_EQ(ColorLuma(c.C), c.Luma) << std::hex << c.C;
        EXPECT_EQ(IsDarkColor(c.C, c.Threshold), c.Dark) << std::hex << c.C << std::dec << " " << c.Threshold;
    }
    for (const auto& c : kMixCases)
        EXPECT_EQ(MixByPercent(c.C1, c.C2, c.Percent), c.Expected)
            << std::hex << c.C1 << " " << c.C2 << std::dec << " " << c.Percent;
}

// EXPECT_EQ on doubles compares exactly, so any difference in floating-point evaluation between
// builds fails here. EnsureContrast changes its first argument in place, which is why the case
// colour is copied first.
TEST(TXColors, DistanceAndContrastMatchTheFormulaTablesBitForBit) {
    for (const auto& c : kDistanceCases)
        EXPECT_EQ(ColorDistance(c.C1, c.C2), c.Expected) << std::hex << c.C1 << " " << c.C2;
    for (const auto& c : kContrastCases) {
        TColor color = c.C;
        EnsureContrast(color, c.Background, c.Threshold);
        EXPECT_EQ(color, c.Expected) << std::hex << c.C << " on " << c.Background << std::dec << " t " << c.Threshold;
    }
}

TEST(TXColors, ContrastIsReachedOrTheColourSitsAtTheEdgeOfTheSpace) {
    // What EnsureContrast is for, over a grid: afterwards the colour lies at least the effective
    // threshold from the background (less the rounding), or a channel sits at 0 or 255.
    std::vector<TColor> grid;
    // Red and green step by 51 (six values, 0 to 255) and blue by 85 (four values), giving 144
    // colours. Red sits in the low byte.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 85) grid.push_back(r | (g << 8) | (b << 16));
    for (TColor bg : grid) {
        const double l = ColorDistance(bg, clBlack);
        for (int threshold : {40, 120}) {
            // This is the effective threshold the test expects: against a background closer than
            // 220 to black it is scaled up by 2 - l/220. For example, l = 110 with threshold 40
            // gives 60.
            const double t = l < 220 ? (2 - l / 220) * threshold : threshold;
            for (TColor c : grid) {
                TColor out = c;
                EnsureContrast(out, bg, threshold);
                // A colour that already lies far enough away must come back untouched.
                if (ColorDistance(c, bg) >= t) {
                    EXPECT_EQ(out, c);
                    continue;
                }
                const int r = out & 0xFF, g = (out >> 8) & 0xFF, b = (out >> 16) & 0xFF;
                const bool edge = r == 0 || r == 255 || g == 0 || g == 255 || b == 0 || b == 255;
                // The 1.5 allowance absorbs rounding to whole channels. A colour pinned at 0 or
                // 255 in any channel may fall short of the threshold.
                EXPECT_TRUE(ColorDistance(out, bg) >= t - 1.5 || edge)
                    << std::hex << c << " on " << bg << " gave " << out << std::dec << " t " << t;
            }
        }
    }
}

TEST(TXColors, EdgeCasesOfTheFormulas) {
    EXPECT_EQ(BlendColors(clWhite, clBlack, 128), 0x7F7F7F);
    EXPECT_EQ(BlendColors(clWhite, clBlack, 255), 0xFEFEFE);
    EXPECT_EQ(BlendColors(clWhite, clBlack, 0), 0x000000);
    // 100 and up count in tenths of a per cent: 10 % of the first colour, 90 % of the second
    EXPECT_EQ(MixByPercent(0x0000C8, 0x000000, 100), 0x000014);
    // Below 100 the value counts in whole per cent: 99 % of 200 (0xC8) is 198, which is 0xC6.
    EXPECT_EQ(MixByPercent(0x0000C8, 0x000000, 99), 0x0000C6);
    // 165 tenths is 16.5 %, and 16.5 % of 200 is 33, which is 0x21.
    EXPECT_EQ(MixByPercent(0x0000C8, 0x000000, 165), 0x000021);
    // Red and blue bytes trade places and the top byte becomes 0xFF.
    EXPECT_EQ(SwapRedBlue(0x00123456), 0xFF563412u);
    EXPECT_NEAR(ColorDistance(clWhite, clBlack), 440.85, 0.01);
}

TEST(TXColors, SystemColoursResolveThroughThePlatform) {
    FakeTXPlatform platform;
    // The fake answers system colours by index. These two indices are what clBtnFace and
    // clBtnShadow resolve to in the checks below.
    platform.Colors[15] = 0xF5F5F5;  // button face
    platform.Colors[16] = 0xA6A6A6;  // button shadow
    EXPECT_EQ(ResolveColor(clBtnFace), 0xF5F5F5);
    EXPECT_EQ(ResolveColor(0x123456), 0x123456);
    EXPECT_EQ(BlendColors(clBtnFace, clBtnShadow, 128), BlendColors(0xF5F5F5, 0xA6A6A6, 128));
    // The shadow resolves to 0xA6 per channel, and 0xA6 + 10 is 0xB0.
    EXPECT_EQ(AdjustBrightness(clBtnShadow, 10), 0xB0B0B0);
    EXPECT_EQ(ColorLuma(clBtnFace), ColorLuma(0xF5F5F5));
    EXPECT_EQ(MixByPercent(clBtnFace, clBtnShadow, 30), MixByPercent(0xF5F5F5, 0xA6A6A6, 30));
    EXPECT_EQ(ColorDistance(clBtnFace, clBtnShadow), ColorDistance(0xF5F5F5, 0xA6A6A6));
    EXPECT_EQ(SwapRedBlue(clBtnShadow), 0xFFA6A6A6u);
    // The fake reports version 5.1. The check passes for a lower or equal minor number under the
    // same major, and fails for any higher major.
    platform.Major = 5;
    platform.Minor = 1;
    EXPECT_TRUE(IsWindowsVersionAtLeast(5, 0));
    EXPECT_TRUE(IsWindowsVersionAtLeast(5, 1));
    EXPECT_FALSE(IsWindowsVersionAtLeast(5, 2));
    EXPECT_FALSE(IsWindowsVersionAtLeast(6, 0));
}

TEST(TXColors, NearestBlendMapsTheBlendToTheDisplaysColour) {
    FakeTXPlatform platform;
    // Keeping only the top two bits of each channel turns the 128-weight blend 0x7F7F7F into
    // 0x404040. That shows the mapping is applied after blending.
    platform.Nearest = [](uint32_t rgb) { return rgb & 0xC0C0C0; };
    EXPECT_EQ(NearestBlend(clWhite, clBlack, 128), 0x404040);
}

TEST(TXRamp, RampsMatchTheFormulaTablesWithExactEnds) {
    for (const auto& c : kRampCases) {
        EXPECT_EQ(MakeColorRamp(c.N, c.C1, c.C2), c.Expected) << c.N << std::hex << " " << c.C1 << " " << c.C2;
        // Ramps of two or more colours must start exactly at C1 and end exactly at C2.
        if (c.N >= 2) {
            EXPECT_EQ(c.Expected.front(), c.C1);
            EXPECT_EQ(c.Expected.back(), c.C2);
        }
    }
}

TEST(TXRamp, TheCacheFindsRampsAgainAndReusesItsSlotsInRingOrder) {
    TColorRampCache cache;
    const auto first = cache.Get(10, clBlack, clWhite);
    EXPECT_EQ(cache.Get(10, clBlack, clWhite), first);
    EXPECT_NE(cache.Get(11, clBlack, clWhite), first);
    // Together with the entries for 10 and 11 this fills all kCapacity slots.
    for (int i = 0; i < TColorRampCache::kCapacity - 2; ++i) cache.Get(20 + i, clBlack, clWhite);
    // The hit on 10 does not refresh its slot, so the next miss still evicts it: slots are reused
    // in ring order, not by recency.
    EXPECT_EQ(cache.Get(10, clBlack, clWhite), first);  // still the first of sixteen
    cache.Get(99, clBlack, clWhite);                     // the seventeenth takes the first slot
    const auto again = cache.Get(10, clBlack, clWhite);
    EXPECT_NE(again, first);
    // The old handle still points to a ramp with the same contents, so reusing a slot does not
    // invalidate ramps already handed out.
    EXPECT_EQ(*again, *first);  // a ramp handed out stays valid after its slot is reused
    cache.Clear();
    // After Clear the cache holds nothing, so asking for the same key builds a new ramp.
    EXPECT_NE(cache.Get(10, clBlack, clWhite), again);
}

TEST(TXImageEffects, PixelRulesMatchTheFormulaTables) {
    for (const auto& c : kEffectCases) {
        EXPECT_EQ(DisabledPixel(c.Image), c.Disabled) << std::hex << c.Image;
        EXPECT_EQ(FadedPixel(c.Image, c.Background, c.Alpha), c.Faded) << std::hex << c.Image << " " << c.Background;
        EXPECT_EQ(TintedPixel(c.Image, c.Background, c.Alpha), c.Faded) << std::hex << c.Image << " " << c.Background;
        EXPECT_EQ(ShadedPixel(c.Image, c.Background, c.Alpha % 3), c.Shaded) << std::hex << c.Image << " " << c.Background;
        EXPECT_EQ(SilhouetteBit(c.Image), c.Silhouette) << std::hex << c.Image;
    }
    // lightening saturates: a light pixel that keeps its colour ends at white, not near black
    EXPECT_EQ(DisabledPixel(0xE8E8E8), 0xFFFFFFu);
    // 0xFEFEFE comes out dark, while the slightly darker 0xE8E8E8 above saturates to white.
    EXPECT_EQ(DisabledPixel(0xFEFEFE), 0x202020u);  // light enough to turn black first
}

TEST(TXImageEffects, OnlyThePixelsTheImageChangedAreTouched) {
    std::vector<uint32_t> target = {0x112233, 0x445566, 0x778899};
    const std::vector<uint32_t> drawn = {0x112233, 0x000000, 0x778899};
    // Only the middle pixel differs between target and drawn, so only it is replaced. The rule
    // receives the drawn pixel, and DisabledPixel(0) is 0xFFFFFF.
    ApplyImageEffect(target, drawn, [](uint32_t image, uint32_t) { return DisabledPixel(image); });
    EXPECT_EQ(target, (std::vector<uint32_t>{0x112233, 0xFFFFFF, 0x778899}));
}

TEST(TXShadowModel, AlphaImagesMatchTheFormulaTables) {
    for (const auto& c : kAlphaCases) {
        const auto alpha = ShadowAlpha(c.Width, c.Height, c.Vertical, c.Corners);
        // ASSERT stops this test at a length mismatch, so the loop below never indexes past the
        // shorter vector.
        ASSERT_EQ(alpha.size(), c.Expected.size());
        for (size_t i = 0; i < alpha.size(); ++i)
            EXPECT_EQ(alpha[i], c.Expected[i]) << c.Width << "x" << c.Height << " corners " << c.Corners << " at " << i;
    }
}

}  // namespace
}  // namespace mosaro
