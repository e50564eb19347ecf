#include "engine/PieceOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "classlib/Numbers.h"
#include "engine/Grid.h"
#include "engine/PieceSprite.h"

namespace mosaro {
namespace {

TPieceGeometry GeometryOf(float scale) {
    return {RoundInt(15.0 * scale), RoundInt(4.0 * scale), scale};
}

TEST(PieceMask, LinesIncludeBothEndsAndAreCutAtTheEdges) {
    TPieceMask m(5, 4);
    m.Line({-2, 1}, {7, 1});
    for (int x = 0; x < 5; ++x) EXPECT_EQ(m.At(x, 1), TPieceMask::Outline);
    m.Line({0, 3}, {0, 3});
    EXPECT_EQ(m.At(0, 3), TPieceMask::Outline);
    m.Line({4, 3}, {2, 2});
    EXPECT_EQ(m.At(4, 3), TPieceMask::Outline);
    EXPECT_EQ(m.At(2, 2), TPieceMask::Outline);
}

TEST(PieceMask, FillReachesOnlyTheEnclosedArea) {
    TPieceMask m(8, 8);
    // A diamond of diagonal steps: a 4-connected fill cannot slip through them.
    m.Line({4, 1}, {7, 4});
    m.Line({7, 4}, {4, 7});
    m.Line({4, 7}, {1, 4});
    m.Line({1, 4}, {4, 1});
    m.FillEnclosed();
    EXPECT_EQ(m.At(4, 4), TPieceMask::Inside);
    EXPECT_EQ(m.At(3, 3), TPieceMask::Inside);
    EXPECT_EQ(m.At(0, 0), TPieceMask::Outside);
    EXPECT_EQ(m.At(2, 2), TPieceMask::Outside);
    EXPECT_EQ(m.At(4, 1), TPieceMask::Outline);
}

TEST(PieceRect, CornerPieceHasItsFlatSidesOnTheBoxEdges) {
    const TPieceGeometry g = GeometryOf(1.0f);  // C 15, K 4
    const std::array<uint8_t, 4> sides = {0, 0, 1, 2};
    const TRect box = PieceRect(g, 0, 0, sides);
    EXPECT_EQ(box, (TRect{0, 0, 21 - 4, 21 - 4}));
    const TPoint e = CellCorner(g, sides);
    EXPECT_EQ(e, (TPoint{-4, -4}));
    TPieceMask mask;
    BuildPieceMask(mask, g, sides, box.Right - box.Left + 1, box.Bottom - box.Top + 1);
    for (int i = 0; i <= 11; ++i) {
        EXPECT_EQ(mask.At(i, 0), TPieceMask::Outline) << i;  // top line on the first row
        EXPECT_EQ(mask.At(0, i), TPieceMask::Outline) << i;  // left line on the first column
    }
}

TEST(PieceRect, NoBoxIsLongerThanTheLargestPieceSideAndSomeBoxIsThatLong) {
    // Fresh pieces are scattered so that half of the largest box starts on the board.
    for (const float scale : {0.25f, 1.0f, 4.0f, 10.0f, 17.5f, 19.0f, 44.25f, 113.75f}) {
        const TPieceGeometry g = GeometryOf(scale);
        const int32_t largest = LargestPieceSide(g);
        int32_t longest = 0;
        for (int code = 0; code < 81; ++code) {
            const std::array<uint8_t, 4> sides = {static_cast<uint8_t>(code % 3), static_cast<uint8_t>(code / 3 % 3),
                                                  static_cast<uint8_t>(code / 9 % 3), static_cast<uint8_t>(code / 27)};
            const TRect box = PieceRect(g, 1, 1, sides);
            longest = std::max({longest, box.Right - box.Left + 1, box.Bottom - box.Top + 1});
        }
        EXPECT_LE(longest, largest) << scale;
        EXPECT_GE(longest, largest - 1) << scale;
        EXPECT_GT(largest, g.CellSize + 2 * g.KnobSize) << scale;
    }
}

TEST(PieceRect, TopSocketReachesTheRoundedScalePlusOnePastItsSeam) {
    // At S = 1.5 the cell's outer corner of row 1 is Y0 = 22 - 6 = 16; the box top is
    // 16 - Round(1.5) - 1 = 13, and the cell corner inside the box Round(1.5) = 2 below it.
    const TPieceGeometry g = GeometryOf(1.5f);
    ASSERT_EQ(g.CellSize, 22);  // Round(22.5) = 22
    ASSERT_EQ(g.KnobSize, 6);
    const TRect box = PieceRect(g, 1, 1, {1, 2, 1, 1});
    EXPECT_EQ(box.Top, 13);
    EXPECT_EQ(box.Top + CellCorner(g, {1, 2, 1, 1}).Y, 16 - 1);
    EXPECT_EQ(box.Left, 22 - 6 - 2);
    EXPECT_EQ(box.Right, 22 - 6 + 22 + 6 + 2);
    EXPECT_EQ(box.Bottom, 22 - 6 + 22 + 2 + 2);  // C + Round(S) + 2
}

// Where a knob's head lies, in table units from the start of its side.
struct Probe {
    double x, y;
};

TEST(PieceRect, CellOfASocketTopPieceSitsOnePixelAboveItsRowAtEveryScale) {
    for (const float scale : {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.5f, 3.25f, 4.5f})
        for (int row = 1; row < 4; ++row) {
            const TPieceGeometry g = GeometryOf(scale);
            const std::array<uint8_t, 4> sides = {1, 2, 1, 1};
            const int y0 = row * g.CellSize - g.KnobSize;
            EXPECT_EQ(PieceRect(g, row, 1, sides).Top + CellCorner(g, sides).Y, y0 - 1) << scale << " row " << row;
        }
}

TEST(PieceOutline, ClosesForEveryCombinationOfSideCodesAtSeveralScales) {
    for (const float scale : {0.25f, 0.5f, 0.75f, 1.0f, 1.37f, 2.0f, 2.5f, 3.5f, 6.0f}) {
        const TPieceGeometry g = GeometryOf(scale);
        for (int code = 0; code < 81; ++code) {
            const std::array<uint8_t, 4> sides = {static_cast<uint8_t>(code % 3), static_cast<uint8_t>(code / 3 % 3),
                                                  static_cast<uint8_t>(code / 9 % 3),
                                                  static_cast<uint8_t>(code / 27 % 3)};
            const TRect box = PieceRect(g, 1, 1, sides);
            const int w = box.Right - box.Left + 1, h = box.Bottom - box.Top + 1;
            TPieceMask mask;
            BuildPieceMask(mask, g, sides, w, h);
            const TPoint e = CellCorner(g, sides);
            const int c = g.CellSize;
            auto at = [&](double x, double y) {
                const int xi = RoundInt(x), yi = RoundInt(y);
                return xi >= 0 && yi >= 0 && xi < w && yi < h ? mask.At(xi, yi) : uint8_t{TPieceMask::Outside};
            };
            const std::string where = "scale " + std::to_string(scale) + " sides " + std::to_string(sides[0]) +
                                      std::to_string(sides[1]) + std::to_string(sides[2]) + std::to_string(sides[3]);
            // A closed outline keeps the middle of the cell inside; a leak lets the fill take it.
            EXPECT_EQ(at(e.X + c / 2, e.Y + c / 2), TPieceMask::Inside) << where;
            if (scale < 2.0f) continue;
            // Knob heads belong to the piece, sockets bite into it.
            const double s = scale;
            struct Side {
                uint8_t code;
                bool knobIfOne;  // code 1 is this piece's knob on this side
                Probe head;      // head of the code-1 knob
                Probe other;     // head of the code-2 knob
                double ox, oy;   // start of the side
            };
            const Side sidesToProbe[] = {
                {sides[psTop], true, {7.5, -2.5}, {7.5, 2.5}, double(e.X), double(e.Y)},
                {sides[psLeft], false, {2.5, 7.5}, {-2.5, 7.5}, double(e.X), double(e.Y)},
                {sides[psBottom], false, {7.5, -2.5}, {7.5, 2.5}, double(e.X), double(e.Y + c)},
                {sides[psRight], true, {2.5, 7.5}, {-2.5, 7.5}, double(e.X + c), double(e.Y)},
            };
            for (const Side& sd : sidesToProbe) {
                if (sd.code == 0) continue;
                const Probe p = sd.code == 1 ? sd.head : sd.other;
                const bool knob = (sd.code == 1) == sd.knobIfOne;
                const auto v = at(sd.ox + p.x * s, sd.oy + p.y * s);
                if (knob)
                    EXPECT_EQ(v, TPieceMask::Inside) << where;
                else
                    EXPECT_EQ(v, TPieceMask::Outside) << where;
            }
        }
    }
}

// The largest scale the grid search gives on a 3840 x 2160 board with the smallest ranges, over
// pictures of many shapes (landscape, portrait, extreme strips).
float LargestGridScale() {
    float largest = 0;
    for (const int w : {100, 640, 1920, 3840, 5000, 8000, 20000, 60000})
        for (const int h : {100, 640, 1080, 2160, 5000, 8000, 20000, 60000})
            for (const int max : {0, 9, 16, 24}) {
                int cell = 0, knob = 0, cols = 0, rows = 0;
                float scale = 0;
                ComputeGrid(0, max, w, h, cell, knob, cols, rows, scale, 3840, 2160);
                largest = std::max(largest, scale);
            }
    return largest;
}

TEST(KnobExtent, EveryKnobCurveLiesInsideItsBoxAtEveryScaleOfTheGridSearch) {
    const float largest = LargestGridScale();
    ASSERT_GT(largest, 100.0f);  // knobs over 450 pixels long
    TPieceMask mask;
    for (float scale = 0.25f; scale <= largest; scale += 0.25f) {
        const TPieceGeometry g = GeometryOf(scale);
        const int extent = KnobExtent(g);
        // Where every knob used to fit, the box is the one saved games were written with.
        if (scale <= 17.25f) {
            EXPECT_EQ(extent, g.KnobSize + 2) << scale;
        }
        // No wider than needed: the curve's tip lies about 4.134 x S past the seam.
        EXPECT_LE(extent, std::max(g.KnobSize + 2, static_cast<int>(std::ceil(4.14 * scale)) + 1)) << scale;
        // Each knob drawn with its side 3 pixels inside the extent from the mask's edge: no pixel of
        // its curve may lie in those 3 rows (or columns).
        const int along = RoundInt(15.0 * scale) + 6, across = extent + 6, line = extent + 3;
        for (const int parity : {0, 1}) {  // the same at odd and even positions
            auto beyond = [&](const TKnobTable& table, bool vertical, bool towardsZero) {
                const int side = (towardsZero ? line : 2) + parity;
                const int start = 2 + parity;
                if (vertical) {
                    mask.Reset(across + 1, along);
                    mask.PolyBezier(KnobPoints(table, side, start, scale));
                } else {
                    mask.Reset(along, across + 1);
                    mask.PolyBezier(KnobPoints(table, start, side, scale));
                }
                int found = 0;
                for (int i = 0; i < along; ++i)
                    for (int d = 0; d < 3; ++d) {
                        const int o = towardsZero ? d + parity : side + extent + 1 + d;
                        if (o < 0 || o > across) continue;
                        found += (vertical ? mask.At(o, i) : mask.At(i, o)) == TPieceMask::Outline;
                    }
                return found;
            };
            EXPECT_EQ(beyond(KnobUp, false, true), 0) << "up, scale " << scale << " parity " << parity;
            EXPECT_EQ(beyond(KnobDown, false, false), 0) << "down, scale " << scale << " parity " << parity;
            EXPECT_EQ(beyond(KnobLeft, true, true), 0) << "left, scale " << scale << " parity " << parity;
            EXPECT_EQ(beyond(KnobRight, true, false), 0) << "right, scale " << scale << " parity " << parity;
        }
    }
}

TEST(PieceOutline, PiecesWithEveryKnobOutwardsAreFilledUpToTheLargestScale) {
    // Sampled scales (a mask of several million pixels at the top); the test above covers every
    // scale step for the curve itself.
    const float largest = LargestGridScale();
    const std::array<uint8_t, 4> knobsOut = {2, 1, 1, 2}, socketsIn = {1, 2, 2, 1};
    for (float scale = 16.0f; scale <= largest; scale += scale < 24.0f ? 0.25f : 4.25f) {
        const TPieceGeometry g = GeometryOf(scale);
        for (const auto& sides : {knobsOut, socketsIn}) {
            const TRect box = PieceRect(g, 1, 1, sides);
            const int w = box.Right - box.Left + 1, h = box.Bottom - box.Top + 1;
            TPieceMask mask;
            BuildPieceMask(mask, g, sides, w, h);
            const TPoint e = CellCorner(g, sides);
            const int c = g.CellSize;
            const bool out = sides == knobsOut;
            auto at = [&](double x, double y) { return mask.At(RoundInt(x), RoundInt(y)); };
            const double s = scale;
            const uint8_t head = out ? TPieceMask::Inside : TPieceMask::Outside;
            // The middle of the cell and the four knob heads (or sockets).
            EXPECT_EQ(at(e.X + c / 2, e.Y + c / 2), TPieceMask::Inside) << scale;
            EXPECT_EQ(at(e.X + 7.5 * s, e.Y + (out ? -2.5 : 2.5) * s), head) << scale;
            EXPECT_EQ(at(e.X + (out ? -2.5 : 2.5) * s, e.Y + 7.5 * s), head) << scale;
            EXPECT_EQ(at(e.X + c + (out ? 2.5 : -2.5) * s, e.Y + 7.5 * s), head) << scale;
            EXPECT_EQ(at(e.X + 7.5 * s, e.Y + c + (out ? 2.5 : -2.5) * s), head) << scale;
        }
    }
}

// Each control point is rounded half to even before the knob is placed, so a knob has one shape
// wherever it lies: at odd offsets too, where rounding after placing would move every half a pixel.
TEST(KnobPoints, RoundHalfToEven) {
    // The knob upward at scale 0.5: 0.5 -> 0, 1.5 -> 2, 4.5 -> 4, 5.5 -> 6, -2.5 -> -2, 7.5 -> 8.
    const std::array<TPoint, 10> shape{
        {{0, 0}, {0, 0}, {2, 0}, {3, 0}, {2, -3}, {6, -2}, {4, 0}, {5, 0}, {6, 0}, {8, 0}}};
    for (const TPoint at : {TPoint{0, 0}, TPoint{10, 20}, TPoint{11, 21}, TPoint{-7, -3}}) {
        const auto p = KnobPoints(KnobUp, at.X, at.Y, 0.5f);
        for (std::size_t i = 0; i < shape.size(); ++i)
            EXPECT_EQ(p[i], (TPoint{shape[i].X + at.X, shape[i].Y + at.Y})) << "at " << at.X << "," << at.Y
                                                                           << " point " << i;
    }
}

}  // namespace
}  // namespace mosaro
