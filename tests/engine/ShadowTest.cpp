/*
 * Tests the shadow helpers of engine/Shadow: the divide-by-25 table, the 5 by 5 alpha blur checked
 * against a direct sum, shadow making, colour keying to alpha, and the colour fill that keeps
 * alpha. The blur and shadow cases run both into a separate buffer and in place, and expect the
 * same pixels from both.
 */
#include "engine/Shadow.h"

#include <gtest/gtest.h>

#include <vector>

#include "classlib/Random.h"

namespace mosaro {
namespace {

// Builds the quotient table that the blur and shadow calls take.
TDiv25Table Table() {
    TDiv25Table t;
    FillDiv25Table(t);
    return t;
}

// The direct 25-term sum of the alphas around (x, y), outside positions counting 0.
uint32_t DirectSum(const std::vector<TColor32>& px, int w, int h, int x, int y) {
    uint32_t sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int xx = x + dx, yy = y + dy;
            if (xx >= 0 && yy >= 0 && xx < w && yy < h) sum += px[yy * w + xx] >> 24;
        }
    return sum;
}

TEST(Div25Table, HoldsTheQuotients) {
    const TDiv25Table t = Table();
    // Each entry is its index divided by 25, rounded down. 6374 / 25 is 254.96, which gives 254,
    // and 6375, the sum of 25 full alphas, gives 255.
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[24], 0);
    EXPECT_EQ(t[25], 1);
    EXPECT_EQ(t[255], 10);
    EXPECT_EQ(t[6374], 254);
    EXPECT_EQ(t[6375], 255);
    EXPECT_EQ(t[6399], 255);
}

TEST(BlurAlpha5x5, SinglePixelSpreadsOverItsWindowClippedAtTheEdges) {
    const TDiv25Table t = Table();
    struct Case {
        int x, y, covered;
    };
    // A lone full-alpha pixel placed in the middle, at a corner, on the right edge and next to the
    // bottom edge covers 5 by 5, 3 by 3, 3 by 5 and 4 by 3 pixels of its window.
    for (const Case c : {Case{4, 4, 25}, Case{0, 0, 9}, Case{8, 4, 15}, Case{1, 8, 12}}) {
        const int w = 9, h = 9;
        // The destination starts filled with a value no result has, so every pixel must be
        // written.
        std::vector<TColor32> src(w * h, 0x00123456), dst(w * h, 0xDEADBEEF);
        src[c.y * w + c.x] = 0xFF123456;
        BlurAlpha5x5(src.data(), dst.data(), w, h, t);
        int covered = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool near = std::abs(x - c.x) <= 2 && std::abs(y - c.y) <= 2;
                // One alpha of 255 spread over 25 gives 10, or 0x0A, in every pixel of the window;
                // colours are untouched.
                const TColor32 expected = (near ? 0x0A000000u : 0u) | 0x123456;
                EXPECT_EQ(dst[y * w + x], expected) << x << "," << y;
                covered += near;
            }
        EXPECT_EQ(covered, c.covered);
    }
}

TEST(BlurAlpha5x5, EqualsTheDirectSumOnRandomAlphasAlsoInPlace) {
    const TDiv25Table t = Table();
    ScopedRandSeed seed(7);
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 7}, {5, 5}, {31, 17}}) {
        std::vector<TColor32> src(w * h);
        // Random alphas and colours are tried on sizes smaller than, equal to and larger than the
        // window.
        for (TColor32& p : src) p = static_cast<TColor32>(Random(256)) << 24 | static_cast<TColor32>(Random(0xFFFFFF));
        std::vector<TColor32> dst(w * h);
        BlurAlpha5x5(src.data(), dst.data(), w, h, t);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(dst[y * w + x], (static_cast<TColor32>(t[DirectSum(src, w, h, x, y)]) << 24) |
                                              (src[y * w + x] & 0xFFFFFF));
        std::vector<TColor32> inPlace = src;
        BlurAlpha5x5(inPlace.data(), inPlace.data(), w, h, t);
        // Blurring in place must match the separate buffer, so no alpha already changed may feed a
        // later window sum.
        EXPECT_EQ(inPlace, dst) << w << "x" << h;
    }
}

TEST(MakeShadow, LeavesTheSourceAndGivesShadowColourWithBlurredAlpha) {
    const TDiv25Table t = Table();
    const int w = 12, h = 10;
    std::vector<TColor32> src(w * h, 0);
    for (int y = 2; y < 8; ++y)
        for (int x = 3; x < 10; ++x) src[y * w + x] = 0xFF000000 | static_cast<TColor32>(y * 16 + x);
    const std::vector<TColor32> original = src;
    std::vector<TColor32> shadow(w * h);
    MakeShadow(src.data(), shadow.data(), w, h, kShadowRed, kShadowGreen, kShadowBlue, t);
    EXPECT_EQ(src, original);  // later rotations are cut from these pixels
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(shadow[y * w + x], (static_cast<TColor32>(t[DirectSum(src, w, h, x, y)]) << 24) | 0x1E1E1E);
    // A shadow built on demand in the piece's own buffer is the same.
    std::vector<TColor32> inPlace = src;
    MakeShadow(inPlace.data(), inPlace.data(), w, h, kShadowRed, kShadowGreen, kShadowBlue, t);
    EXPECT_EQ(inPlace, shadow);
    MakeShadow(src.data(), nullptr, w, h, 30, 30, 30, t);  // no destination: nothing
    EXPECT_EQ(src, original);
}

TEST(ColorKey, KeyLosesItsAlphaEverythingElseBecomesOpaque) {
    TBitmap32 b;
    b.SetSize(2, 2);
    b.SetPixel(0, 0, 0xFF000000);
    b.SetPixel(1, 0, 0x00000000);
    b.SetPixel(0, 1, 0x7F102030);
    b.SetPixel(1, 1, 0xFF000001);
    // Only a pixel equal to the key, alpha included, becomes 0. Every other pixel gets full alpha,
    // even one that was fully transparent.
    ColorKeyToAlpha(b, 0xFF000000);
    EXPECT_EQ(b.GetPixel(0, 0), 0x00000000u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF000000u);
    EXPECT_EQ(b.GetPixel(0, 1), 0xFF102030u);
    EXPECT_EQ(b.GetPixel(1, 1), 0xFF000001u);
    TBitmap32 empty;
    ColorKeyToAlpha(empty, 0);  // nothing
}

TEST(FillRGBKeepAlpha, KeepsAlphaReplacesColour) {
    const std::vector<TColor32> src = {0xFF112233, 0x00445566, 0x80000000, 0x01FFFFFF};
    std::vector<TColor32> dst(4, 0);
    // With size arguments 2 and 2, all four pixels get the colour 0x1E1E1E and keep their own
    // alpha.
    FillRGBKeepAlpha(src.data(), dst.data(), 2, 0x1E1E1E, 2);
    EXPECT_EQ(dst, (std::vector<TColor32>{0xFF1E1E1E, 0x001E1E1E, 0x801E1E1E, 0x011E1E1E}));
    FillRGBKeepAlpha(src.data(), dst.data(), 0, 0, 2);  // nothing for an empty size
    // The first pixel keeps the earlier result, so the empty-size call wrote nothing.
    EXPECT_EQ(dst[0], 0xFF1E1E1Eu);
}

}  // namespace
}  // namespace mosaro
