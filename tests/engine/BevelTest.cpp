/*
 * Tests the bevel code in three layers: BevelShade, BevelPen and TBevelPoly. BevelShade turns an
 * edge normal into a signed light value. BevelPen picks a pen colour from a shade, the shade
 * before it, and the step between two outline points. TBevelPoly traces outlines from a piece mask
 * with BuildPieceBevel and draws them with DrawBevel. Polygon returns nothing until both piece
 * totals are set, and it is only filled once BuildPieceBevel has run for that piece. The last test
 * compares a drawn piece pixel by pixel with a stored image.
 */
#include "engine/Bevel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "classlib/Random.h"
#include "classlib/Streams.h"

namespace mosaro {
namespace {

// One in 16.16 fixed point, so {0, -kOne} is a unit normal pointing up.
constexpr TFixed kOne = 0x10000;
constexpr TColor32 kPiece = 0xFF4080C0;

TEST(BevelShade, FollowsTheLightFromBelowRight) {
    EXPECT_EQ(BevelShade({0, -kOne}), -252);  // facing up
    EXPECT_EQ(BevelShade({0, kOne}), 252);    // facing down
    EXPECT_EQ(BevelShade({kOne, 0}), 44);     // facing right
    EXPECT_EQ(BevelShade({-kOne, 0}), -44);   // facing left
    // Unit normals show an x weight of 44 and a y weight of 252. So (0.6, -0.8) traces as
    // (1730168/256 + -13212108/256)/256 = (6758 + -51609)/256 = -175.
    EXPECT_EQ(BevelShade({0, 0}), 0);
    // Each product is divided with truncation toward zero before the sum.
    EXPECT_EQ(BevelShade({Fixed(0.6f), Fixed(-0.8f)}), (39322 * 44 / 256 + -52429 * 252 / 256) / 256);
}

// One table row: the shade s, the shade before it, the step between the two points, and the
// expected ARGB pen.
struct PenCase {
    int32_t s, prev;
    int dx, dy;  // end point difference in whole pixels
    TColor32 pen;
};

TEST(BevelPen, TableOfShadesAndSteps) {
    const PenCase cases[] = {
        {128, 0, 5, 0, 0x00000000},   // 0x80 AND 0x6F = 0
        {100, 7, 5, 0, 0x64000000},
        {300, 7, 5, 0, 0x6F000000},
        {0, 0, 5, 0, 0x00000000},
        {10, -1, 1, 0, 0x6FFFFFFF},   // into light after shade, unit step: white
        {10, -1, 3, 3, 0x6F000000},   // otherwise opaque black
        {10, -1, 3, 1, 0x6FFFFFFF},   // a unit step in y is enough
        {-5, -1, 4, 4, 0x6FFFFFFF},   // shade after shade: white
        {-5, 3, 0, 1, 0x6F000000},    // into shade after light, unit step: black
        {-5, 3, 2, 2, 0x6FFFFFFF},
    };
    for (const PenCase& c : cases) {
        // Dy is subtracted, so b lies dy above a. For example, dx 3 and dy 1 give a = (10,10) and
        // b = (13,9).
        const TFixedPoint a = FixedPoint(10, 10), b = FixedPoint(10 + c.dx, 10 - c.dy);
        EXPECT_EQ(BevelPen(c.s, c.prev, a, b), c.pen) << c.s << " " << c.prev << " " << c.dx << " " << c.dy;
    }
}

TEST(BevelPoly, AllocatesOnlyWhenBothTotalsAreSet) {
    TBevelPoly bevel;
    bevel.SetTotalPiecesX(3);
    // With only the x total set, no polygon exists yet, not even for piece (0,0).
    EXPECT_EQ(bevel.Polygon(0, 0, 0), nullptr);
    bevel.SetTotalPiecesY(2);
    EXPECT_NE(bevel.Polygon(2, 1, 3), nullptr);
    // Valid indices are x 0..2, y 0..1 and rotation 0..3, and one past any bound gives null.
    EXPECT_EQ(bevel.Polygon(3, 1, 0), nullptr);
    EXPECT_EQ(bevel.Polygon(2, 2, 0), nullptr);
    EXPECT_EQ(bevel.Polygon(0, 0, 4), nullptr);
    // A piece outside the totals is neither built nor drawn.
    TBitmap32 mask, dst;
    mask.SetSize(4, 4);
    mask.Clear(kPiece);
    dst.SetSize(4, 4);
    // Piece x 5, and piece y -1 in the draw below, lie outside the totals. Both calls must simply
    // return.
    bevel.BuildPieceBevel(mask, 5, 0, 0);
    bevel.DrawBevel(dst, 0, 0, 4, 4, -1, 0, 0);
}

// Bitmap helper: a W x H mask with the pixels of Inside set.
template <typename F>
std::unique_ptr<TBitmap32> MakeMask(int w, int h, F inside) {
    auto b = std::make_unique<TBitmap32>();
    b->SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->SetPixel(x, y, inside(x, y) ? kPiece : 0);
    return b;
}

TEST(BevelPoly, EmptyMaskGivesAnEmptyPolygonAndDrawsNothing) {
    TBevelPoly bevel;
    bevel.SetTotalPiecesX(1);
    bevel.SetTotalPiecesY(1);
    auto mask = MakeMask(12, 9, [](int, int) { return false; });
    bevel.BuildPieceBevel(*mask, 0, 0, 0);
    const TPolygon32& p = *bevel.Polygon(0, 0, 0);
    ASSERT_EQ(p.Points().size(), 1u);
    EXPECT_TRUE(p.Points()[0].empty());
    ASSERT_EQ(p.Normals().size(), 1u);
    ASSERT_EQ(bevel.Shades(0, 0, 0)->size(), 1u);
    TBitmap32 dst;
    dst.SetSize(12, 9);
    dst.Clear(0xFF00FF00);
    // OnChange fires on any change to dst, so a count of zero shows the empty outline drew
    // nothing.
    int changes = 0;
    dst.OnChange = [&changes](TThreadPersistent&) { ++changes; };
    bevel.DrawBevel(dst, 0, 0, 12, 9, 0, 0, 0);
    EXPECT_EQ(changes, 0);
}

TEST(BevelPoly, RectangleOutlineIncludesTheFirstEmptyPixels) {
    TBevelPoly bevel;
    bevel.SetTotalPiecesX(1);
    bevel.SetTotalPiecesY(1);
    auto mask = MakeMask(16, 12, [](int x, int y) { return x >= 3 && x < 13 && y >= 3 && y < 9; });
    bevel.BuildPieceBevel(*mask, 0, 0, 2);
    const TArrayOfFixedPoint& pts = bevel.Polygon(0, 0, 2)->Points()[0];
    // The box covers x 3..12 and y 3..8, but its right and bottom corners sit at 13 and 9, the
    // first empty column and row. The loop runs top, right, bottom, left and ends with its start
    // point twice.
    const TArrayOfFixedPoint want = {FixedPoint(3, 3),  FixedPoint(13, 3), FixedPoint(13, 9),
                                     FixedPoint(3, 9),  FixedPoint(3, 3),  FixedPoint(3, 3)};
    EXPECT_EQ(pts, want);
    // There is one shade per point, taken from the side that point begins. The two closing repeats
    // of the start point get 0.
    const std::vector<int32_t>& shades = (*bevel.Shades(0, 0, 2))[0];
    const std::vector<int32_t> wantShades = {-252, 44, 252, -44, 0, 0};  // up, right, down, left
    EXPECT_EQ(shades, wantShades);
}

TEST(BevelPoly, FullBoxTouchingEveryEdgeStaysInsideAndEnds) {
    TBevelPoly bevel;
    bevel.SetTotalPiecesX(1);
    bevel.SetTotalPiecesY(1);
    auto mask = MakeMask(9, 7, [](int, int) { return true; });
    bevel.BuildPieceBevel(*mask, 0, 0, 0);
    const TArrayOfFixedPoint& pts = bevel.Polygon(0, 0, 0)->Points()[0];
    // No empty pixel lies past the right and bottom edges, so the corners stop at the last column
    // 8 and row 6, unlike the rectangle above.
    const TArrayOfFixedPoint want = {FixedPoint(0, 0), FixedPoint(8, 0), FixedPoint(8, 6),
                                     FixedPoint(0, 6), FixedPoint(0, 0), FixedPoint(0, 0)};
    EXPECT_EQ(pts, want);
    TBitmap32 dst;
    dst.SetSize(9, 7);
    // Clearing to kPiece means any pixel the bevel draws shows up as a difference.
    dst.Clear(kPiece);
    bevel.DrawBevel(dst, 0, 0, 9, 7, 0, 0, 0);
    EXPECT_NE(dst.GetPixel(4, 0), kPiece);  // the top edge was drawn
}

TEST(BevelPoly, RandomBlobsTerminateInsideTheBitmap) {
    // The fixed seed makes the 300 random masks the same on every run.
    ScopedRandSeed seed(99);
    TBevelPoly bevel;
    bevel.SetTotalPiecesX(1);
    bevel.SetTotalPiecesY(1);
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + Random(24), h = 1 + Random(24), density = Random(100);
        auto mask = MakeMask(w, h, [&](int, int) { return Random(100) < density; });
        bevel.BuildPieceBevel(*mask, 0, 0, 1);
        for (const TFixedPoint& p : bevel.Polygon(0, 0, 1)->Points()[0]) {
            ASSERT_GE(p.X, 0);
            ASSERT_GE(p.Y, 0);
            ASSERT_LT(p.X, Fixed(w));
            ASSERT_LT(p.Y, Fixed(h));
        }
        // A trace that kept circling would pass this bound, for example 2324 points for a 24 x 24
        // mask, so staying under it shows the walk ended.
        ASSERT_LE(bevel.Polygon(0, 0, 1)->Points()[0].size(), static_cast<std::size_t>(4 * w * h + 20));
        TBitmap32 dst;
        dst.SetSize(w, h);
        bevel.DrawBevel(dst, 0, 0, w, h, 0, 0, 1);
    }
}

// A piece of the game: a square body with a knob on the right and at the bottom (both reaching
// the bitmap's edge) and a socket in the top.
std::unique_ptr<TBitmap32> KnobbedPiece() {
    return MakeMask(40, 40, [](int x, int y) {
        auto within = [&](double cx, double cy, double r) {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        };
        const bool body = x >= 8 && x < 32 && y >= 8 && y < 32;
        // The right knob reaches x 39 (35 + 4, since 16 ≤ 25) and so touches the bitmap's edge. It
        // overlaps the body where x < 32.
        return (body && !within(19.5, 8, 4.5)) || within(35, 19.5, 5) || within(19.5, 35, 5);
    });
}

TEST(BevelPoly, KnobbedPieceMatchesTheReviewedImage) {
    TBevelPoly bevel;
    bevel.SetTotalPiecesX(2);
    bevel.SetTotalPiecesY(2);
    auto piece = KnobbedPiece();
    bevel.BuildPieceBevel(*piece, 1, 1, 0);
    TBitmap32 drawn;
    // The drawing starts as a copy of the mask, so the bevel lands on the piece's own pixels.
    drawn.Assign(*piece);
    bevel.DrawBevel(drawn, 0, 0, 40, 40, 1, 1, 0);

    const std::filesystem::path golden =
        std::filesystem::path(MOSARO_FIXTURES_DIR) / "engine" / "knobbed-piece-bevel.data";
    // Setting this variable rewrites the stored image from this run before the comparison, which
    // then cannot fail. Set it only after checking the drawing by eye.
    if (std::getenv("MOSARO_WRITE_GOLDEN")) {
        TFileStream out(golden, fmCreate);
        drawn.WriteData(out);
    }
    TFileStream in(golden, fmOpenRead);
    TBitmap32 want;
    want.ReadData(in);
    // Checking the width first keeps the pixel loop from comparing against an image of another
    // width.
    ASSERT_EQ(want.Width(), 40);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (drawn.GetPixel(x, y) != want.GetPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace mosaro
