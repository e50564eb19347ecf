/*
 * Tests TPolygon32's lists of lines and the unit normals built for them. A new polygon holds one
 * empty line. BuildNormals gives one normal list per line in 16.16 units. Adding a point drops all
 * normals until they are built again, and Assign copies points, normals and flags.
 */
#include "imaging/Polygon32.h"

#include <gtest/gtest.h>

namespace mosaro {
namespace {

// 1.0 in 16.16 fixed point.
constexpr TFixed kOne = 0x10000;

TEST(Polygon32, NewPolygonHoldsOneEmptyLine) {
    TPolygon32 p;
    ASSERT_EQ(p.Points().size(), 1u);
    EXPECT_TRUE(p.Points()[0].empty());
    EXPECT_TRUE(p.Normals().empty());
    EXPECT_TRUE(p.Closed);
    EXPECT_FALSE(p.Antialiased);
    EXPECT_EQ(p.FillMode, 0);
}

TEST(Polygon32, NormalsOfAClosedSquare) {
    TPolygon32 p;
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}}) p.Add(FixedPoint(x, y));
    p.BuildNormals();
    // The normal of edge i runs from point i to point i + 1, the last edge closing back to point
    // 0. It is the unit direction (dx, dy) turned into (dy, −dx), so edge (0,0)→(10,0) gives (0,
    // −1).
    const TArrayOfFixedPoint want = {{0, -kOne}, {kOne, 0}, {0, kOne}, {-kOne, 0}};
    ASSERT_EQ(p.Normals().size(), 1u);
    EXPECT_EQ(p.Normals()[0], want);
}

TEST(Polygon32, OpenLineRepeatsTheLastEdgeAndZeroEdgeGivesZero) {
    TPolygon32 p;
    p.Closed = false;
    p.Add(FixedPoint(0, 0));
    p.Add(FixedPoint(0, 0));  // an edge of no length
    p.Add(FixedPoint(3, 4));
    p.BuildNormals();
    // Edge (0,0)->(3,4) has direction (0.6, 0.8); its normal is (0.8, -0.6).
    const TFixedPoint n{Fixed(0.8f), Fixed(-0.6f)};
    // An open line has one normal per point, and the last point reuses the previous edge's normal.
    // The zero-length first edge gives (0, 0).
    const TArrayOfFixedPoint want = {{0, 0}, n, n};
    EXPECT_EQ(p.Normals()[0], want);
}

TEST(Polygon32, NormalsHaveAnEntryPerLineEvenForEmptyAndOnePointLines) {
    TPolygon32 empty;
    empty.BuildNormals();
    ASSERT_EQ(empty.Normals().size(), 1u);
    EXPECT_TRUE(empty.Normals()[0].empty());

    TPolygon32 p;
    p.Add(FixedPoint(5, 5));  // one point
    p.NewLine();              // empty line
    p.NewLine();
    p.Add(FixedPoint(0, 0));
    p.Add(FixedPoint(0, 2));
    p.BuildNormals();
    ASSERT_EQ(p.Normals().size(), p.Points().size());
    // A one-point line gets a single zero normal; an empty line gets an empty list.
    EXPECT_EQ(p.Normals()[0], TArrayOfFixedPoint{TFixedPoint{}});
    EXPECT_TRUE(p.Normals()[1].empty());
    // For this closed two-point line, edge (0,0)→(0,2) gives (1, 0), and the closing edge back
    // gives (−1, 0).
    const TArrayOfFixedPoint last = {{kOne, 0}, {-kOne, 0}};
    EXPECT_EQ(p.Normals()[2], last);
}

TEST(Polygon32, AddAfterBuildDropsTheNormals) {
    TPolygon32 p;
    p.Add(FixedPoint(0, 0));
    p.Add(FixedPoint(4, 0));
    p.BuildNormals();
    EXPECT_EQ(p.Normals()[0].size(), 2u);
    p.Add(FixedPoint(4, 4));
    // Add clears the whole normals list, not just the changed line's entry.
    EXPECT_TRUE(p.Normals().empty());
    p.BuildNormals();
    EXPECT_EQ(p.Normals()[0].size(), 3u);
    p.Clear();
    // Clear leaves one empty line, as in a new polygon.
    EXPECT_EQ(p.Points().size(), 1u);
    EXPECT_TRUE(p.Normals().empty());
}

TEST(Polygon32, AssignCopiesPointsNormalsAndProperties) {
    TPolygon32 a;
    a.Closed = false;
    a.FillMode = 1;
    a.Antialiased = true;
    a.Add(FixedPoint(1, 2));
    a.Add(FixedPoint(3, 4));
    a.BuildNormals();
    TPolygon32 b;
    b.Assign(a);
    EXPECT_EQ(b.Points(), a.Points());
    EXPECT_EQ(b.Normals(), a.Normals());
    EXPECT_FALSE(b.Closed);
    EXPECT_EQ(b.FillMode, 1);
    EXPECT_TRUE(b.Antialiased);
    TCustomMap other;
    // Assigning a polygon into a TCustomMap is refused with EConvertError.
    EXPECT_THROW(other.Assign(a), EConvertError);
}

}  // namespace
}  // namespace mosaro
