#include "engine/Grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace mosaro {
namespace {

struct GridCase {
    int min, max, picW, picH, boardW, boardH;
    float scale;
    int cell, knob, cols, rows;
};

class ComputeGridTable : public ::testing::TestWithParam<GridCase> {};

TEST_P(ComputeGridTable, GivesTheGridOfTheFirstScaleThatStops) {
    const GridCase& c = GetParam();
    int cell = -1, knob = -1, cols = -1, rows = -1;
    float scale = -1;
    ComputeGrid(c.min, c.max, c.picW, c.picH, cell, knob, cols, rows, scale, c.boardW, c.boardH);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(cell, c.cell);
    EXPECT_EQ(knob, c.knob);
    EXPECT_EQ(cols, c.cols);
    EXPECT_EQ(rows, c.rows);
}

// Expected values worked out from the search rules independently of this code.
INSTANTIATE_TEST_SUITE_P(
    Table, ComputeGridTable,
    ::testing::Values(
        // The smallest range: at most 24 pieces, still at least 3 x 3.
        GridCase{0, 24, 800, 600, 800, 600, 9.5f, 142, 38, 5, 4},
        GridCase{25, 50, 800, 600, 800, 600, 6.5f, 98, 26, 8, 6},
        GridCase{51, 100, 800, 600, 800, 600, 4.75f, 71, 19, 11, 9},
        GridCase{101, 150, 800, 600, 800, 600, 4.0f, 60, 16, 13, 10},
        // A picture smaller than the board is not enlarged.
        GridCase{25, 50, 300, 200, 800, 600, 3.0f, 45, 12, 8, 6},
        // Portrait and square pictures lose a second knob of board height.
        GridCase{25, 50, 600, 800, 800, 600, 5.0f, 75, 20, 6, 8},
        GridCase{25, 50, 600, 600, 800, 600, 5.5f, 82, 22, 7, 7},
        // A picture larger than the board.
        GridCase{0, 24, 1920, 1080, 1024, 768, 12.75f, 191, 51, 6, 4},
        // Ranges no grid can meet end at the smallest grid.
        GridCase{0, 5, 800, 600, 800, 600, 14.5f, 218, 58, 3, 3},
        GridCase{2, 8, 640, 480, 1024, 768, 18.5f, 278, 74, 3, 3},
        // A minimum above the maximum stops as soon as the count falls below the minimum.
        GridCase{100, 50, 800, 600, 800, 600, 4.75f, 71, 19, 11, 9},
        // A tiny picture is below the range at once.
        GridCase{51, 100, 20, 20, 800, 600, 0.25f, 4, 1, 7, 7}));

TEST(GridFromScale, LandscapeLosesOneKnobOfBoardHeightSquareTwo) {
    // Scale 1: cell 15, knob 4. A 300-pixel-high picture fits a 319-pixel board when landscape.
    const TGridSize landscape = GridFromScale(1.0f, 400, 300, 1000, 319);
    EXPECT_EQ(landscape.Rows, 300 / 15 + 2);
    EXPECT_EQ(landscape.Cols, 400 / 15 + 2);
    // The square one has 296 pixels left and is shrunk by 296/300.
    const TGridSize square = GridFromScale(1.0f, 300, 300, 1000, 319);
    EXPECT_EQ(square.Rows, 296 / 15 + 2);
    EXPECT_EQ(square.Cols, 296 / 15 + 2);
    EXPECT_EQ(GridFromScale(1.0f, 300, 300, 1000, 323).Rows, 300 / 15 + 2);
}

TEST(GridFromScale, CellAndKnobRoundHalfToEven) {
    EXPECT_EQ(GridFromScale(0.5f, 100, 100, 100, 100).CellSize, 8);  // 7.5
    EXPECT_EQ(GridFromScale(0.625f, 100, 100, 100, 100).KnobSize, 2);  // 2.5
    EXPECT_EQ(GridFromScale(0.875f, 100, 100, 100, 100).KnobSize, 4);  // 3.5
    // A cell that rounds to 0 pixels is not divided by.
    const TGridSize tiny = GridFromScale(0.01f, 100, 100, 1000, 1000);
    EXPECT_EQ(tiny.CellSize, 0);
    EXPECT_EQ(tiny.Cols, 102);
}

TEST(CutPictureFits, OnlyPicturesABitmapCanHold) {
    struct Case {
        float scale;
        int64_t cols, rows;
        bool fits;
    };
    // Scale 2: cell 30, knob 8, so N cells are cut from 30 N - 16 pixels.
    const Case cases[] = {
        {2.0f, 3, 3, true},           // 74 x 74
        {2.0f, 1, 1, true},           // 14 x 14
        {2.0f, 0, 3, false},          // no column: no picture
        {2.0f, 1092, 3, true},        // 32744 wide
        {2.0f, 1093, 3, false},       // 32774 wide: beyond the largest side
        {2.0f, 273, 273, true},       // 8174 x 8174, 66.8 M pixels
        {2.0f, 274, 274, false},      // 8204 x 8204: more pixels than a bitmap takes
        {128.0f, 1024, 1024, false},  // the largest saved game
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutPictureFits(c.scale, c.cols, c.rows), c.fits) << c.scale << " " << c.cols << "x" << c.rows;
}

// Every search ends; its grid is in the range, below the minimum, or the smallest grid.
void ExpectSearchEnds(int min, int max, int picW, int picH, int boardW, int boardH) {
    int cell = 0, knob = 0, cols = 0, rows = 0;
    float scale = 0;
    ComputeGrid(min, max, picW, picH, cell, knob, cols, rows, scale, boardW, boardH);
    ASSERT_GE(cols, 3);
    ASSERT_GE(rows, 3);
    const int64_t n = int64_t{cols} * rows;
    const bool inRange = n <= max;
    const bool belowMin = n < min;
    const bool smallest = cols == 3 && rows == 3;
    ASSERT_TRUE(inRange || belowMin || smallest)
        << min << ".." << max << " " << picW << "x" << picH << " board " << boardW << "x" << boardH << " -> "
        << cols << "x" << rows << " at " << scale;
}

TEST(ComputeGrid, EverySmallRangeEnds) {
    const int pictures[][2] = {{800, 600}, {600, 800}, {257, 1999}};
    for (const auto& pic : pictures)
        for (int max = 0; max <= 200; ++max)
            for (int min = 0; min <= max; ++min) ExpectSearchEnds(min, max, pic[0], pic[1], 1024, 768);
}

TEST(ComputeGrid, OddSizesEnd) {
    const int sizes[] = {INT_MIN, -5, 0, 1, 2, 7, 599, 100000, INT_MAX};
    for (int picW : sizes)
        for (int picH : sizes)
            for (int board : {0, 1, 50, 1024, 1000000}) ExpectSearchEnds(0, 8, picW, picH, board, board);
    // Cells would have to outgrow a picture and board of 2^31 pixels: the search ends where the
    // scale stops growing in single precision.
    int cell, knob, cols, rows;
    float scale;
    ComputeGrid(0, 8, INT_MAX, INT_MAX, cell, knob, cols, rows, scale, INT_MAX, INT_MAX);
    EXPECT_EQ(scale, 4194304.0f);
    EXPECT_GE(cols, 3);
    ExpectSearchEnds(INT_MIN, INT_MAX, 800, 600, 800, 600);
    ExpectSearchEnds(INT_MAX, INT_MIN, 800, 600, 800, 600);
}

}  // namespace
}  // namespace mosaro
