// The shapes of the "Default" and "Stripes" themes against their expected values, worked out
// from the written rules by default_theme_oracle.py (DefaultThemeOracle.inc).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classlib/SystemColors.h"
#include "themes/TXDefaultGeometry.h"
#include "themes/TXGlyphs.h"
#include "themes/TXStripesGeometry.h"

using namespace mosaro;

namespace {

// One glyph's expected picture. The test requires Rows to have exactly Height strings, each
// exactly Width characters long, with '#' for a pixel GlyphBit reports as set. Origins holds one
// expected origin for each rectangle of kShapeRects, in the same order.
struct TGlyphCase {
    const TTXGlyph* Glyph;
    std::vector<std::string> Rows;  // '#' painted
    TPoint Origins[6];              // centred in kShapeRects
};
using TTri = TPoint[3];
// Expected points for one rectangle R. Every shape is compared coordinate by coordinate through
// ExpectPoints, so each array must have exactly as many points as the function returns.
struct TShapeCase {
    TRect R;
    TTri DropDown[4];  // (shifted, vertical): (no, no), (no, yes), (yes, no), (yes, yes)
    TPoint Tick[7];
    TPoint TickLight[5];
    TRect Dot, Ring;
    TTri Spin[4];  // up, down, up held, down held
    TTri Scroll[4];  // up, down, left, right
};
// Count says how many entries of Bars are meaningful. DragHandleBars must return exactly that many
// bars, and any entries past Count are never read.
struct THandleCase {
    TRect Strip;
    bool Vertical;
    int Style;
    bool Close;
    int Count;
    TRect Bars[2];
};
// One expected line from (X1,Y1) to (X2,Y2). Colour is a letter that the lambda in
// SizeGripLinesOfBothLooks turns into a colour: S shadow, H highlight, B status, L light, and any
// other letter dark.
struct TGripLineCase {
    int X1, Y1, X2, Y2;
    char Colour;
};
// DefaultCount and StripesCount tell how many entries of Default and Stripes are expected. Corner
// holds the three points that DefaultSizeGripLines writes through its out parameter.
struct TGripCase {
    TRect R;
    int DefaultCount;
    TGripLineCase Default[16];
    TPoint Corner[3];
    int StripesCount;
    TGripLineCase Stripes[8];
};
// A background C with the light and dark stripe colours StripeColors should return for it.
struct TStripeColourCase {
    TColor C, Light, Dark;
};
// The rows StripeRows should list for Area painted through Clip. Only the first Count entries of
// Rows are used.
struct TStripeRowCase {
    TRect Area, Clip;
    int Count;
    TTXStripeRow Rows[16];
};
// The nine points RoundedFramePoints should give for R with corner cuts A and B.
struct TRoundedCase {
    TRect R;
    int A, B;
    TPoint Points[9];
};
struct TDotAreaCase {
    TRect R, Area;
};

#include "DefaultThemeOracle.inc"

// Compares every point instead of stopping at the first mismatch, and tags each failure with the
// label and the point's index.
template <size_t N>
void ExpectPoints(const std::array<TPoint, N>& got, const TPoint (&want)[N], const std::string& what) {
    for (size_t i = 0; i < N; ++i) {
        EXPECT_EQ(got[i].X, want[i].X) << what << " point " << i;
        EXPECT_EQ(got[i].Y, want[i].Y) << what << " point " << i;
    }
}

// Formats a rectangle as (Left,Top,Right,Bottom) for failure messages. Four ints need at most 44
// characters plus 5 for punctuation, which fits the 64-byte buffer.
std::string Name(const TRect& r) {
    char s[64];
    std::snprintf(s, sizeof s, "(%d,%d,%d,%d)", r.Left, r.Top, r.Right, r.Bottom);
    return s;
}

TEST(TXDefaultGeometry, GlyphsPaintTheirRowsAndCentreInARectangle) {
    for (const TGlyphCase& c : kGlyphCases) {
        const TTXGlyph& g = *c.Glyph;
        ASSERT_EQ(static_cast<size_t>(g.Height), c.Rows.size());
        for (int y = 0; y < g.Height; ++y) {
            ASSERT_EQ(static_cast<size_t>(g.Width), c.Rows[static_cast<size_t>(y)].size());
            for (int x = 0; x < g.Width; ++x)
                EXPECT_EQ(GlyphBit(g, x, y), c.Rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
                    << "pixel " << x << "," << y;
        }
        // Reads just outside the glyph must report unpainted: one column past the right edge, one
        // row past the bottom, and column -1.
        EXPECT_FALSE(GlyphBit(g, g.Width, 0));
        EXPECT_FALSE(GlyphBit(g, 0, g.Height));
        EXPECT_FALSE(GlyphBit(g, -1, 0));
        for (size_t i = 0; i < std::size(kShapeRects); ++i) {
            const TPoint o = GlyphOrigin(kShapeRects[i], g);
            EXPECT_EQ(o.X, c.Origins[i].X) << Name(kShapeRects[i]);
            EXPECT_EQ(o.Y, c.Origins[i].Y) << Name(kShapeRects[i]);
        }
    }
}

TEST(TXDefaultGeometry, ArrowsTicksDotsAndScrollTriangles) {
    for (const TShapeCase& c : kShapeCases) {
        const std::string n = Name(c.R);
        int k = 0;
        // Shifted is the outer loop and vertical the inner one, so k walks DropDown in the order
        // that field's comment lists.
        for (bool shifted : {false, true})
            for (bool vertical : {false, true}) ExpectPoints(DropDownArrowPoints(c.R, shifted, vertical), c.DropDown[k++], n);
        ExpectPoints(CheckTickPoints(c.R), c.Tick, n + " tick");
        ExpectPoints(CheckTickHighlightPoints(c.R), c.TickLight, n + " tick light");
        EXPECT_EQ(RadioDotRect(c.R), c.Dot) << n;
        EXPECT_EQ(RadioRingRect(c.R), c.Ring) << n;
        ExpectPoints(SpinUpArrowPoints(c.R, false), c.Spin[0], n + " up");
        ExpectPoints(SpinDownArrowPoints(c.R, false), c.Spin[1], n + " down");
        ExpectPoints(SpinUpArrowPoints(c.R, true), c.Spin[2], n + " up held");
        ExpectPoints(SpinDownArrowPoints(c.R, true), c.Spin[3], n + " down held");
        // Scroll types 1 to 4 land in Scroll[0] to Scroll[3]. Types 0 and 5, just outside that
        // range, must return false.
        for (int type = 1; type <= 4; ++type) {
            TTXTriangle t{};
            ASSERT_TRUE(PageScrollTrianglePoints(c.R, type, t));
            ExpectPoints(t, c.Scroll[type - 1], n + " scroll " + std::to_string(type));
        }
        TTXTriangle none{};
        EXPECT_FALSE(PageScrollTrianglePoints(c.R, 0, none));
        EXPECT_FALSE(PageScrollTrianglePoints(c.R, 5, none));
    }
}

TEST(TXDefaultGeometry, SubmenuArrowSitsInTheItemsOwnMiddle) {
    // an item lower in the popup: the arrow follows it, not the popup's top
    const auto a = SubmenuArrowPoints({3, 40, 120, 58}, 13, 2);
    // The first point's x is Right minus 8 minus the last argument: 120 - 8 - 2 = 110. The tip's
    // y, 49, is the item's middle, (40 + 58) / 2, and the tip lies 3 right of the base at 113.
    EXPECT_EQ(a[0], (TPoint{120 - 8 - 2, 46}));
    EXPECT_EQ(a[1], (TPoint{110, 52}));
    EXPECT_EQ(a[2], (TPoint{113, 49}));
    // The same rule on a 19-high item at the top with no offset: the base sits at 100 - 8 = 92,
    // the tip at 92 + 3 = 95, and its y is 19 / 2 rounded down to 9.
    EXPECT_EQ(SubmenuArrowPoints({0, 0, 100, 19}, 13, 0)[2], (TPoint{95, 9}));
}

TEST(TXDefaultGeometry, DragHandleBarsByStyleAndCloseButton) {
    for (const THandleCase& c : kHandleCases) {
        const auto bars = DragHandleBars(c.Strip, c.Vertical, c.Style, c.Close);
        ASSERT_EQ(bars.size(), static_cast<size_t>(c.Count)) << Name(c.Strip) << " style " << c.Style;
        for (int i = 0; i < c.Count; ++i) EXPECT_EQ(bars[static_cast<size_t>(i)], c.Bars[i]) << Name(c.Strip);
    }
}

TEST(TXDefaultGeometry, SizeGripLinesOfBothLooks) {
    // Three distinct made-up colours, so a line drawn in the wrong one of them fails the
    // comparison.
    constexpr TColor kStatus = 0x010203, kLight = 0x0A0B0C, kDark = 0x0D0E0F;
    auto colour = [&](char k) {
        switch (k) {
            case 'S': return clBtnShadow;
            case 'H': return clBtnHighlight;
            case 'B': return kStatus;
            case 'L': return kLight;
            default: return kDark;
        }
    };
    for (const TGripCase& c : kGripCases) {
        std::array<TPoint, 3> corner{};
        // DefaultSizeGripLines returns the lines and fills corner as well. Both are checked for
        // each case.
        const auto lines = DefaultSizeGripLines(c.R, kStatus, corner);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.DefaultCount)) << Name(c.R);
        for (size_t i = 0; i < lines.size(); ++i) {
            const TGripLineCase& w = c.Default[i];
            EXPECT_EQ(lines[i].From, (TPoint{w.X1, w.Y1})) << Name(c.R) << " line " << i;
            EXPECT_EQ(lines[i].To, (TPoint{w.X2, w.Y2})) << Name(c.R) << " line " << i;
            EXPECT_EQ(lines[i].Color, colour(w.Colour)) << Name(c.R) << " line " << i;
        }
        ExpectPoints(corner, c.Corner, Name(c.R) + " corner");
        const auto striped = StripesSizeGripLines(c.R, kLight, kDark);
        ASSERT_EQ(striped.size(), static_cast<size_t>(c.StripesCount)) << Name(c.R);
        for (size_t i = 0; i < striped.size(); ++i) {
            const TGripLineCase& w = c.Stripes[i];
            EXPECT_EQ(striped[i].From, (TPoint{w.X1, w.Y1})) << Name(c.R) << " stripes line " << i;
            EXPECT_EQ(striped[i].To, (TPoint{w.X2, w.Y2})) << Name(c.R) << " stripes line " << i;
            EXPECT_EQ(striped[i].Color, colour(w.Colour)) << Name(c.R) << " stripes line " << i;
        }
    }
    // an 8-pixel grip: six lines and the corner through (R-7, B-1), (R-1, B-1), (R-1, B-8)
    std::array<TPoint, 3> corner{};
    EXPECT_EQ(DefaultSizeGripLines({0, 0, 8, 8}, kStatus, corner).size(), 6u);
    EXPECT_EQ(corner[0], (TPoint{1, 7}));
    EXPECT_EQ(corner[2], (TPoint{7, 0}));
}

TEST(TXStripesGeometry, StripeColoursFollowTheBackgroundsBrightness) {
    for (const TStripeColourCase& c : kStripeColourCases) {
        const TTXStripeColors s = StripeColors(c.C);
        // Printing the background in hex makes its channels readable in the failure message.
        EXPECT_EQ(s.Light, c.Light) << std::hex << c.C;
        EXPECT_EQ(s.Dark, c.Dark) << std::hex << c.C;
    }
    // brightness 150: light lines 18 above, dark 16 below; from 200 up exactly 16 above
    EXPECT_EQ(StripeColors(0x969696).Light, 0xA8A8A8);
    EXPECT_EQ(StripeColors(0x969696).Dark, 0x868686);
    EXPECT_EQ(StripeColors(0xC8C8C8).Light, 0xD8D8D8);
}

TEST(TXStripesGeometry, StripeRowsKeepTheirPhaseWhateverTheClip) {
    for (const TStripeRowCase& c : kStripeRowCases) {
        const auto rows = StripeRows(c.Area, c.Clip);
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.Count)) << Name(c.Area) << " in " << Name(c.Clip);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Y, c.Rows[i].Y) << Name(c.Area) << " in " << Name(c.Clip);
            EXPECT_EQ(rows[i].Light, c.Rows[i].Light) << Name(c.Area) << " row " << rows[i].Y;
        }
    }
    // a rectangle painted whole and in two halves split at an odd row lists the same rows
    const TRect area{0, 3, 20, 41};
    auto whole = StripeRows(area, area);
    auto top = StripeRows(area, {0, 0, 20, 17});
    const auto bottom = StripeRows(area, {0, 17, 20, 60});
    top.insert(top.end(), bottom.begin(), bottom.end());
    ASSERT_EQ(whole.size(), top.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(whole[i].Y, top[i].Y);
        EXPECT_EQ(whole[i].Light, top[i].Light);
    }
}

TEST(TXStripesGeometry, RoundedFramesAndDots) {
    for (const TRoundedCase& c : kRoundedCases) {
        const auto p = RoundedFramePoints(c.R, c.A, c.B);
        ExpectPoints(p, c.Points, Name(c.R) + " cuts " + std::to_string(c.A) + "," + std::to_string(c.B));
    }
    for (const TDotAreaCase& c : kDotAreaCases) EXPECT_EQ(DirectDotArea(c.R), c.Area) << Name(c.R);

    // The pattern is 8 by 8 and read row-major at y * 8 + x. Value 1 fills the background, 2 marks
    // light dots and 3 marks dark dots.
    const auto p = DotPattern(1, 2, 3);
    int light = 0, dark = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const TColor v = p[static_cast<size_t>(y * 8 + x)];
            // Light dots sit where both the column and the row are 0 or 4. Dark dots sit one pixel
            // down and to the right, at 1 or 5. That gives four of each, which the counts below
            // confirm.
            const bool l = (x == 0 || x == 4) && (y == 0 || y == 4);
            const bool d = (x == 1 || x == 5) && (y == 1 || y == 5);
            EXPECT_EQ(v, l ? 2 : d ? 3 : 1) << x << "," << y;
            light += v == 2;
            dark += v == 3;
        }
    EXPECT_EQ(light, 4);
    EXPECT_EQ(dark, 4);
}

}  // namespace
