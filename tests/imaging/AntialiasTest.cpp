/*
 * Tests antialiased plotting and lines on TBitmap32 by swapping the blend set's CombineMem routine
 * for one that records each call's colour, target pixel address and weight. A CombineRecorder
 * installs the recorder when constructed and restores the saved routine when destroyed, pointing
 * gCalls at its own vector meanwhile, so only one can be live at a time. The tests check the order
 * and gamma-corrected weights of the four-pixel splat, how the clipped S variants skip pixels, how
 * many samples a line plots, when OnChange fires, and, over random clip rectangles, that nothing
 * outside the clip rectangle is written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "classlib/Random.h"
#include "imaging/Bitmap32.h"
#include "imaging/Blend.h"
#include "imaging/Gamma.h"

namespace mosaro {
namespace {

// Replaces the blend-mode combine routine with one that records its calls.
struct CombineCall {
    // The colour passed in, the address of the pixel combined into, and the weight.
    TColor32 value;
    TColor32* target;
    TColor32 weight;
};
// Null outside a CombineRecorder's life, when RecordingCombine must not be called.
std::vector<CombineCall>* gCalls = nullptr;

void RecordingCombine(TColor32 X, TColor32& Y, TColor32 W) { gCalls->push_back({X, &Y, W}); }

class CombineRecorder {
public:
    // saved_ takes the current routine before the body replaces it, so the destructor can restore
    // it.
    CombineRecorder() : saved_(BlendSet.CombineMem) {
        gCalls = &calls;
        BlendSet.CombineMem = RecordingCombine;
    }
    ~CombineRecorder() {
        BlendSet.CombineMem = saved_;
        gCalls = nullptr;
    }
    std::vector<CombineCall> calls;

private:
    TCombineMem saved_;
};

// Counts OnChange notifications in counter; the value returned is counter before any drawing.
int CountChanges(TBitmap32& b, int& counter) {
    b.OnChange = [&counter](TThreadPersistent&) { ++counter; };
    return counter;
}

TEST(SetPixelAA, SplatsFourGammaWeightedPixelsInOrder) {
    TBitmap32 b;
    b.SetSize(8, 8);
    CombineRecorder rec;
    // Pixel (2, 3) with fraction (64, 192) in 24.8.
    b.SetPixelAA((2 << 8) + 64, (3 << 8) + 192, 0x80FF0000);
    // One call per covered pixel, in the order top-left, top-right, bottom-right, bottom-left; (2
    // << 8) + 64 is 576, pixel 2 with fraction 64, and alpha 0x80 is 128.
    ASSERT_EQ(rec.calls.size(), 4u);
    // Weights (gx * alpha * gy) >> 16 through the gamma-0.7 table, which maps 191 to 208, 64 to
    // 97, 63 to 96 and 192 to 209: 208*128*96 >> 16 = 39, 97*128*96 >> 16 = 18,
    // 97*128*209 >> 16 = 39, 208*128*209 >> 16 = 84. (Without the gamma table they would be
    // 23, 7, 24 and 71.)
    EXPECT_EQ(rec.calls[0].target, b.GetPixelPtr(2, 3));
    EXPECT_EQ(rec.calls[0].weight, 39u);
    EXPECT_EQ(rec.calls[1].target, b.GetPixelPtr(3, 3));
    EXPECT_EQ(rec.calls[1].weight, 18u);
    EXPECT_EQ(rec.calls[2].target, b.GetPixelPtr(3, 4));
    EXPECT_EQ(rec.calls[2].weight, 39u);
    EXPECT_EQ(rec.calls[3].target, b.GetPixelPtr(2, 4));
    EXPECT_EQ(rec.calls[3].weight, 84u);
}

TEST(SetPixelAAS, PlotsOnlyThePixelsInsideTheClipRect) {
    TBitmap32 b;
    b.SetSize(8, 8);
    // Right and bottom are exclusive: pixel column 6 is outside, as the call below at x = 6 << 8
    // shows.
    b.SetClipRect({2, 2, 6, 6});
    CombineRecorder rec;
    b.SetPixelAAS((1 << 8) + 10, (1 << 8) + 10, 0xFFFFFFFF);  // only (2, 2) is inside
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].target, b.GetPixelPtr(2, 2));
    rec.calls.clear();
    // With x fraction 10 and y fraction 0 the splat covers (5, 3), (6, 3), (5, 4) and (6, 4);
    // column 6 is clipped, and the y fraction of 0 still yields a call for row 4.
    b.SetPixelAAS((5 << 8) + 10, (3 << 8), 0xFFFFFFFF);  // (5, 3) and (5, 4)
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].target, b.GetPixelPtr(5, 3));
    EXPECT_EQ(rec.calls[1].target, b.GetPixelPtr(5, 4));
    rec.calls.clear();
    // -300 is pixel -2 with fraction 212, so both columns touched, -2 and -1, are left of the clip
    // rectangle.
    b.SetPixelAAS(-300, 3 << 8, 0xFFFFFFFF);
    b.SetPixelAAS(6 << 8, 3 << 8, 0xFFFFFFFF);
    EXPECT_TRUE(rec.calls.empty());
}

TEST(LineAA, ThreePixelSegmentPlotsThreeSamplesAndAZeroAlphaLastPoint) {
    TBitmap32 b;
    b.SetSize(10, 10);
    int changes = 0;
    CountChanges(b, changes);
    CombineRecorder rec;
    // A horizontal line from x 2 to 5 gives four splats of four calls: samples at 2, 3 and 4, then
    // the end point with zero weight (calls 12 to 15); the whole line raises OnChange once.
    b.LineAA(Fixed(2), Fixed(4), Fixed(5), Fixed(4), 0xFF00FF00, false);
    ASSERT_EQ(rec.calls.size(), 16u);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(rec.calls[i].weight, 0u);
    EXPECT_EQ(rec.calls[0].target, b.GetPixelPtr(2, 4));
    EXPECT_EQ(rec.calls[4].target, b.GetPixelPtr(3, 4));
    EXPECT_EQ(rec.calls[8].target, b.GetPixelPtr(4, 4));
    EXPECT_EQ(changes, 1);

    rec.calls.clear();
    // The last argument true adds a fifth splat: 20 calls.
    b.LineAA(Fixed(2), Fixed(4), Fixed(5), Fixed(4), 0xFF00FF00, true);  // one more sample
    EXPECT_EQ(rec.calls.size(), 20u);
}

TEST(LineAA, SegmentShorterThanAStepOfTheGridDrawsNothingButAnnounces) {
    TBitmap32 b;
    b.SetSize(4, 4);
    int changes = 0;
    CountChanges(b, changes);
    CombineRecorder rec;
    // 100 is a small fraction of a pixel in the 16.16 coordinates the coord helper below also
    // uses, so no sample is plotted, yet OnChange still fires once.
    b.LineAA(Fixed(1), Fixed(1), Fixed(1) + 100, Fixed(1) + 100, 0xFFFFFFFF, false);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(changes, 1);
}

TEST(LineAAS, SegmentOutsideTheClipRectDoesNotAnnounce) {
    TBitmap32 b;
    b.SetSize(10, 10);
    b.SetClipRect({2, 2, 8, 8});
    int changes = 0;
    CountChanges(b, changes);
    // From x -5 to -1 the line lies wholly left of the clip rectangle and raises no OnChange; the
    // second line, inside it, raises one.
    b.LineAAS(Fixed(-5), Fixed(0), Fixed(-1), Fixed(9), 0xFFFFFFFF, false);
    EXPECT_EQ(changes, 0);
    b.LineAAS(Fixed(3), Fixed(3), Fixed(6), Fixed(5), 0xFFFFFFFF, false);
    EXPECT_EQ(changes, 1);
}

TEST(LineAAS, NeverTouchesPixelsOutsideTheClipRect) {
    // A fixed seed makes the 400 rounds repeat, so a failing round can be reproduced.
    ScopedRandSeed seed(4711);
    constexpr TColor32 kGuard = 0x5A5A5A5A;
    TBitmap32 b;
    b.SetSize(40, 30);
    for (int round = 0; round < 400; ++round) {
        b.Clear(kGuard);
        const int l = Random(20), t = Random(15);
        // At least 1 x 1, and never past 39 x 29, so the clip rectangle always lies inside the 40
        // x 30 bitmap.
        const TRect clip{l, t, l + 1 + Random(20), t + 1 + Random(15)};
        b.SetClipRect(clip);
        for (int i = 0; i < 8; ++i) {
            // Random 16.16 coordinates from -1.5 to 2.5 spans: x from -60 to 100 pixels, y from
            // -45 to 75, so most lines cross or miss the clip rectangle.
            auto coord = [](int span) { return Random(span * 4 * 65536) - span * 3 / 2 * 65536; };
            b.LineAAS(coord(40), coord(30), coord(40), coord(30), 0xFF000000 | Random(0xFFFFFF),
                      Random(2) == 1);
            b.MoveToFixed(coord(40), coord(30));
            b.LineToFixedAA(coord(40), coord(30));
        }
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                if (!inside) {
                    ASSERT_EQ(b.GetPixel(x, y), kGuard) << x << "," << y << " round " << round;
                }
            }
        }
    }
}

TEST(LineToFixedAA, UsesThePenAndMovesIt) {
    TBitmap32 b;
    b.SetSize(10, 10);
    b.PenColor = 0xFF102030;
    CombineRecorder rec;
    // LineToFixedAA starts at the raster position set here, draws in PenColor, and leaves the
    // raster position at its end point.
    b.MoveToFixed(Fixed(2), Fixed(2));
    b.LineToFixedAA(Fixed(6), Fixed(2));
    EXPECT_EQ(b.RasterX, Fixed(6));
    EXPECT_EQ(b.RasterY, Fixed(2));
    ASSERT_FALSE(rec.calls.empty());
    EXPECT_EQ(rec.calls[0].value, 0xFF102030u);
}

}  // namespace
}  // namespace mosaro
