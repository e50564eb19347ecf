/*
 * Tests the quarter-turn rotations of engine/Rotate on bitmaps whose pixels encode their own
 * coordinates, so each pixel's new place can be checked against the turn's formula. The cases
 * cover single turns, chains of turns that come back to the start, RotateQuarters against the
 * single turns, and empty sources.
 */
#include "engine/Rotate.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace mosaro {
namespace {

// A W x H bitmap whose pixel (x, y) is 0xFF000000 | (y << 8) | x.
void Code(TBitmap32& b, int32_t w, int32_t h) {
    // With coordinates below 256, x fills the low byte and y the next one, so no two pixels share
    // a value.
    b.SetSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) b.SetPixel(x, y, 0xFF000000 | (static_cast<TColor32>(y) << 8) | x);
}

bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

TEST(Rotate, QuarterTurnMakesTheTopRowTheRightColumn) {
    TBitmap32 src;
    Code(src, 3, 2);
    TBitmap32 dst;
    Rotate90(src, dst);
    // A quarter turn swaps width and height: 3 by 2 becomes 2 by 3.
    ASSERT_EQ(dst.Width(), 2);
    ASSERT_EQ(dst.Height(), 3);
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(dst.GetPixel(1, x), src.GetPixel(x, 0));  // top row, read left to right, top to bottom
        EXPECT_EQ(dst.GetPixel(0, x), src.GetPixel(x, 1));
    }
}

TEST(Rotate, EveryTurnMovesEachPixelWhereItsFormulaSays) {
    const int32_t w = 13, h = 7;  // odd sizes, longer than a strip
    TBitmap32 src;
    Code(src, w, h);
    TBitmap32 r90, r180, r270;
    Rotate90(src, r90);
    Rotate180(src, r180);
    Rotate270(src, r270);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // A quarter turn sends (x, y) to (h - 1 - y, x): with h 7, (0, 0) lands at (6, 0).
            EXPECT_EQ(r90.GetPixel(h - 1 - y, x), src.GetPixel(x, y));
            // A half turn sends (x, y) to (w - 1 - x, h - 1 - y), so (0, 0) lands at (12, 6).
            EXPECT_EQ(r180.GetPixel(w - 1 - x, h - 1 - y), src.GetPixel(x, y));
            // Three quarter turns send (x, y) to (y, w - 1 - x), so (0, 0) lands at (0, 12).
            EXPECT_EQ(r270.GetPixel(y, w - 1 - x), src.GetPixel(x, y));
        }
}

TEST(Rotate, TurnsAndTheirInversesGiveTheSourceBack) {
    using Turn = std::function<void(const TBitmap32&, TBitmap32&)>;
    struct Case {
        const char* name;
        std::vector<Turn> turns;
    };
    const Case cases[] = {
        {"90 then 270", {Rotate90, Rotate270}},
        {"270 then 90", {Rotate270, Rotate90}},
        {"180 twice", {Rotate180, Rotate180}},
        {"90 four times", {Rotate90, Rotate90, Rotate90, Rotate90}},
        {"90 twice is 180 then 180", {Rotate90, Rotate90, Rotate180}},
    };
    // The sizes include single-pixel rows and columns and non-square shapes in both directions.
    for (const int32_t w : {1, 2, 9, 17})
        for (const int32_t h : {1, 3, 8, 20}) {
            TBitmap32 src;
            Code(src, w, h);
            for (const Case& c : cases) {
                // Two buffers take turns as source and destination, so no turn writes into the
                // bitmap it reads; current names the one that holds the latest result.
                TBitmap32 buffers[2];
                // The start is coded into its own buffer, so src stays untouched as the reference.
                Code(buffers[0], w, h);
                int current = 0;
                for (const Turn& t : c.turns) {
                    t(buffers[current], buffers[1 - current]);
                    current = 1 - current;
                }
                EXPECT_TRUE(SamePixels(buffers[current], src)) << c.name << " " << w << "x" << h;
            }
        }
}

TEST(Rotate, QuartersMatchTheSingleTurns) {
    TBitmap32 src;
    Code(src, 5, 3);
    TBitmap32 expected, got;
    // Zero quarters give a copy of the source.
    RotateQuarters(src, got, 0);
    EXPECT_TRUE(SamePixels(got, src));
    Rotate90(src, expected);
    RotateQuarters(src, got, 1);
    EXPECT_TRUE(SamePixels(got, expected));
    Rotate180(src, expected);
    RotateQuarters(src, got, 2);
    EXPECT_TRUE(SamePixels(got, expected));
    Rotate270(src, expected);
    RotateQuarters(src, got, 3);
    EXPECT_TRUE(SamePixels(got, expected));
}

TEST(Rotate, EmptySourceGivesEmptyResult) {
    // An empty source gives an empty result for both a quarter turn and a half turn.
    TBitmap32 src, dst;
    Rotate90(src, dst);
    EXPECT_TRUE(dst.Empty());
    Rotate180(src, dst);
    EXPECT_TRUE(dst.Empty());
}

}  // namespace
}  // namespace mosaro
