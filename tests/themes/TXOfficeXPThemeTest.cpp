// The "OfficeXP" theme's portable tables against what theme_oracle.py works out from the
// formulas: its colour set for four system colour schemes (also on a low-colour and on a palette
// display), its caption-button glyph strip, page-scroll triangles and size grip; and its own
// glyphs and shapes. The same program runs natively and under wine64: the contrast steps must
// agree bit for bit.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakeTXPlatform.h"
#include "classlib/SystemColors.h"
#include "themes/TXOfficeXPColors.h"
#include "themes/TXOfficeXPGeometry.h"
#include "themes/TXOfficeXPGlyphs.h"

namespace mosaro {
namespace {

struct TXPSchemeCase {
    const char* Name;
    std::map<int, uint32_t> Colors;
    bool LowColor, Palette;
    std::vector<TColor> Expected;
};
struct TXPTriangleCase {
    TRect Inner;
    int Type;
    TTXTriangle Expected;
};
struct TXPGripCase {
    int Width, Height;
    std::vector<std::string> Expected;
};

#include "OfficeXPOracle.inc"

// The set in the oracle's order.
std::vector<TColor> Flatten(const TTXOfficeXPColors& s) {
    std::vector<TColor> v = {s.MenuBarColor, s.ToolbarColor, s.PopupColor, s.PanelColor, s.PopupFrameColor,
                             s.HotFill, s.GrayShade};
    for (const auto& st : s.Toolbar) v.insert(v.end(), {st.Fill, st.Text, st.Frame});
    for (const auto& st : s.Menu) v.insert(v.end(), {st.Fill, st.Text, st.Frame});
    for (const auto& f : s.Floating) v.insert(v.end(), {f.Border, f.CaptionFill, f.CaptionText});
    v.insert(v.end(), {s.GripColor, s.MenuSeparatorColor, s.ToolbarSeparatorColor, s.HotImageShadowColor,
                       s.StatusBarColor});
    return v;
}

// Each channel to the nearest multiple of 51, as the oracle's stand-in palette does.
uint32_t WebPalette(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= (((rgb >> shift & 0xFF) + 25) / 51 * 51) << shift;
    return out;
}

TEST(TXOfficeXPColors, EverySchemeMatchesTheFormulaTables) {
    ASSERT_EQ(std::size(kXPSchemeCases), 12u);
    for (const auto& c : kXPSchemeCases) {
        FakeTXPlatform platform;
        platform.Colors = c.Colors;
        if (c.Palette) platform.Nearest = WebPalette;
        const auto got = Flatten(ComputeOfficeXPColors(c.LowColor));
        ASSERT_EQ(got.size(), c.Expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.Expected[i]) << c.Name << (c.LowColor ? " low colour" : "")
                                             << (c.Palette ? " palette" : "") << " entry " << i << std::hex
                                             << " got " << got[i] << " expected " << c.Expected[i];
    }
}

TEST(TXOfficeXPColors, LowColourTakesThePlainSystemColours) {
    FakeTXPlatform platform;
    platform.Colors = {{4, 0xC0C0C0}, {5, 0xFFFFFF}, {7, 0}, {8, 0x000001}, {13, 0x800000}, {14, 0xFFFFFE},
                       {15, 0xC0C0C1}, {16, 0x808080}, {17, 0x808081}, {18, 0x000002}, {20, 0xFFFFFD}};
    const TTXOfficeXPColors s = ComputeOfficeXPColors(true);
    EXPECT_EQ(s.ToolbarColor, 0xC0C0C1);
    EXPECT_EQ(s.PopupColor, 0xFFFFFF);  // a popup list and a popup menu alike
    EXPECT_EQ(s.PopupFrameColor, 0x000002);
    EXPECT_EQ(s.Toolbar[tsxHot].Fill, 0xFFFFFF);
    EXPECT_EQ(s.Toolbar[tsxHot].Frame, 0x800000);
    EXPECT_EQ(s.Menu[msxDisabled].Text, 0x808081);
    EXPECT_EQ(s.Toolbar[tsxNormal].Fill, clNone);
    EXPECT_EQ(s.Floating[fsxToolbarActive].CaptionText, 0xFFFFFD);
}

TEST(TXOfficeXPColors, TheSetFollowsTheSystemColoursWhenComputedAgain) {
    FakeTXPlatform platform;
    platform.Colors = kXPSchemeCases[0].Colors;
    const TTXOfficeXPColors before = ComputeOfficeXPColors(false);
    platform.Colors[13] = 0x0000C0;  // a red highlight
    const TTXOfficeXPColors after = ComputeOfficeXPColors(false);
    EXPECT_EQ(after.ToolbarColor, before.ToolbarColor);
    EXPECT_NE(after.HotFill, before.HotFill);
    EXPECT_EQ(after.Toolbar[tsxPushed].Frame, 0x0000C0);
}

TEST(TXOfficeXPGlyphs, TheGlyphStripHoldsTheFourCaptionGlyphs) {
    const auto bits = TXGlyphStripBits();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < kTXGlyphStripWidth; ++x) {
            const bool set = (bits[static_cast<size_t>(y * 8 + x / 8)] >> (7 - x % 8)) & 1;
            EXPECT_EQ(set, kXPGlyphStrip[y][x] == '#') << x << "," << y;
        }
    // each box lies inside its cell
    for (int i = 0; i < kTXGlyphCount; ++i) {
        const TTXGlyphBox& box = TXStripGlyphBox(i);
        EXPECT_LE(box.Origin.X + box.Glyph.Width, kTXGlyphCell) << i;
        EXPECT_LE(box.Origin.Y + box.Glyph.Height, kTXGlyphCell) << i;
    }
    EXPECT_THROW(TXStripGlyphBox(kTXGlyphCount), std::out_of_range);
}

TEST(TXOfficeXPGlyphs, FixedGlyphsReadTheirRowsFromTheLeftmostBitAndPackIntoWords) {
    // the vertical chevron is 5 wide: its rows' top five bits
    const std::vector<std::string> chevron = {"#...#", "##.##", ".###.", "..#..", "#...#", "##.##", ".###.", "..#.."};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(GlyphBit(kChevronVertGlyph, x, y), chevron[y][x] == '#') << x << "," << y;
    EXPECT_FALSE(GlyphBit(kChevronVertGlyph, 5, 0));
    EXPECT_FALSE(GlyphBit(kChevronVertGlyph, 0, 8));
    EXPECT_TRUE(GlyphBit(kChevronHorzGlyph, 0, 0));
    EXPECT_TRUE(GlyphBit(kChevronHorzGlyph, 7, 2));
    EXPECT_FALSE(GlyphBit(kChevronHorzGlyph, 0, 2));
    // rows padded to 16-bit words: the 8-wide cross takes two bytes a row, the second empty
    const auto cross = MonoBitmapBits(kXPCloseCross);
    ASSERT_EQ(cross.size(), 14u);
    EXPECT_EQ(cross[0], 0xC3);
    EXPECT_EQ(cross[1], 0x00);
    EXPECT_EQ(cross[6], 0x18);
    // and a 9-wide glyph spills into the second byte
    const auto box = MonoBitmapBits(TXStripGlyphBox(sgMaximize).Glyph);
    ASSERT_EQ(box.size(), 18u);
    EXPECT_EQ(box[0], 0xFF);
    EXPECT_EQ(box[1], 0x80);
    EXPECT_EQ(box[2 * 2], 0x80);
    EXPECT_EQ(box[2 * 2 + 1], 0x80);
}

TEST(TXOfficeXPGeometry, GlyphsCentreRoundingTowardTheBottomRight) {
    EXPECT_EQ(GlyphOrigin(Rect(0, 0, 16, 16), kXPCloseCross), Point(4, 5));
    EXPECT_EQ(GlyphOrigin(Rect(10, 20, 23, 27), kChevronHorzGlyph), Point(13, 21));
    EXPECT_EQ(GlyphOrigin(Rect(0, 0, 4, 4), kChevronVertGlyph), Point(0, -1));  // taller: division truncates
}

TEST(TXOfficeXPGeometry, PageScrollTrianglesMatchTheFormulaTables) {
    for (const auto& c : kXPPageScrollCases) {
        TTXTriangle t{};
        ASSERT_TRUE(XPPageScrollTriangle(c.Inner, c.Type, t));
        EXPECT_EQ(t, c.Expected) << c.Inner.Left << "," << c.Inner.Top << " type " << c.Type;
    }
    TTXTriangle t{};
    EXPECT_FALSE(XPPageScrollTriangle(Rect(0, 0, 16, 16), 0, t));
    EXPECT_FALSE(XPPageScrollTriangle(Rect(0, 0, 16, 16), 5, t));
}

TEST(TXOfficeXPGeometry, TheSizeGripPaintsTheFormulaTablesPixels) {
    for (const auto& c : kXPGripCases) {
        std::vector<std::string> img(static_cast<size_t>(c.Height), std::string(static_cast<size_t>(c.Width), '.'));
        for (const TTXGripStroke& line : XPSizeGripLines(Rect(0, 0, c.Width, c.Height))) {
            // a 45-degree line up and to the right, its end left out
            ASSERT_EQ(line.To.X - line.From.X, line.From.Y - line.To.Y);
            const char code = line.Color == clBtnShadow ? 'S' : line.Color == clBtnHighlight ? 'H' : 'F';
            for (int k = 0; k < line.To.X - line.From.X; ++k) {
                const int x = line.From.X + k, y = line.From.Y - k;
                if (x >= 0 && y >= 0) img[static_cast<size_t>(y)][static_cast<size_t>(x)] = code;
            }
        }
        EXPECT_EQ(img, c.Expected) << c.Width << "x" << c.Height;
    }
}

TEST(TXOfficeXPGeometry, ArrowsAndTicksAroundTheirCentres) {
    struct Case {
        TTXTriangle Got, Expected;
    } arrows[] = {
        {XPDropDownArrow(Rect(0, 0, 10, 20), false), {{{3, 9}, {7, 9}, {5, 11}}}},
        {XPDropDownArrow(Rect(0, 0, 10, 20), true), {{{5, 11}, {5, 7}, {3, 9}}}},
        // the submenu arrow in the item's own middle, however far down the menu it lies
        {XPSubmenuArrow(Rect(0, 40, 100, 60), 13), {{{91, 47}, {91, 53}, {94, 50}}}},
        {XPSpinArrow(Rect(0, 0, 10, 8), true), {{{3, 4}, {7, 4}, {5, 2}}}},
        {XPSpinArrow(Rect(0, 8, 10, 16), false), {{{3, 11}, {7, 11}, {5, 13}}}},
    };
    for (const auto& a : arrows) EXPECT_EQ(a.Got, a.Expected);
    const auto tick = XPCheckTick(Rect(0, 0, 16, 16));
    EXPECT_EQ(tick.front(), tick.back());  // closed
    EXPECT_EQ(tick[0], Point(5, 7));
    EXPECT_EQ(tick[2], Point(11, 5));
    EXPECT_EQ(XPRadioDot(Rect(0, 0, 16, 16)), Rect(5, 5, 11, 11));
    const auto box = XPFrameControlTick(Rect(1, 1, 12, 12));
    EXPECT_EQ(box[0], Point(3, 7));
    EXPECT_EQ(box[3], Point(9, 3));
}

TEST(TXOfficeXPGeometry, CornerCutShapesLeaveOutExactlyTheirCorners) {
    // paints the rectangles into a grid and returns it
    auto paint = [](const std::vector<TRect>& rects, int w, int h) {
        std::vector<std::string> g(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
        for (const TRect& r : rects)
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x) {
                    char& c = g[static_cast<size_t>(y)][static_cast<size_t>(x)];
                    c = c == '.' ? '#' : '2';  // '2': painted twice
                }
        return g;
    };
    const auto octagon = XPOctagonRects(Rect(0, 0, 6, 5));
    EXPECT_EQ(paint({octagon.begin(), octagon.end()}, 6, 5),
              (std::vector<std::string>{"......", "..##..", ".####.", "..##..", "......"}));
    EXPECT_EQ(paint(XPCutCornerRing(Rect(0, 0, 7, 6), Point(2, 1)), 7, 6),
              (std::vector<std::string>{".#####.", "##...##", "##...##", "##...##", "##...##", ".#####."}));
    EXPECT_EQ(paint(XPCutCornerRing(Rect(0, 0, 5, 4), Point(1, 0)), 5, 4),
              (std::vector<std::string>{".....", "#...#", "#...#", "....."}));
    EXPECT_TRUE(XPCutCornerRing(Rect(0, 0, 5, 4), Point(0, 0)).empty());
}

TEST(TXOfficeXPGeometry, AnOpenParentItemJoinsItsPopupAlongTheEdgeTheyShare) {
    const TRect popup = Rect(0, 0, 100, 80);
    const struct {
        TRect Parent;
        bool Joined;
        TRect Line;
    } cases[] = {
        // a menu-bar item above, sharing the popup's top line: its inside only (its frame ends stay)
        {Rect(10, -18, 50, 1), true, Rect(11, 0, 49, 1)},
        // flush with the popup's left corner: the corner keeps the frame
        {Rect(0, -18, 40, 1), true, Rect(1, 0, 39, 1)},
        // running past both corners: the line reaches the corner pixels
        {Rect(-5, -18, 120, 1), true, Rect(0, 0, 100, 1)},
        // opened upwards, and to the right and left of a vertical toolbar's item
        {Rect(10, 79, 50, 100), true, Rect(11, 79, 49, 80)},
        {Rect(-30, 10, 1, 30), true, Rect(0, 11, 1, 29)},
        {Rect(99, 10, 130, 30), true, Rect(99, 11, 100, 29)},
        // beside the popup without sharing its line, not attached, or empty
        {Rect(10, -18, 50, 0), false, {}},
        {Rect(10, 10, 50, 30), false, {}},
        {TRect{}, false, {}},
    };
    for (const auto& c : cases) {
        TRect line{};
        EXPECT_EQ(XPParentJoinLine(popup, c.Parent, line), c.Joined) << c.Parent.Left << "," << c.Parent.Top;
        if (c.Joined) {
            EXPECT_EQ(line, c.Line) << c.Parent.Left << "," << c.Parent.Top;
        }
    }
}

TEST(TXOfficeXPGeometry, GripLinesEveryTwoPixelsThreeFromTheEnds) {
    const auto across = XPGripLines(Rect(4, 0, 7, 20), true);
    ASSERT_EQ(across.size(), 7u);  // rows 3, 5, ..., 15
    EXPECT_EQ(across.front(), Rect(4, 3, 7, 4));
    EXPECT_EQ(across.back(), Rect(4, 15, 7, 16));
    const auto along = XPGripLines(Rect(0, 2, 11, 5), false);
    ASSERT_EQ(along.size(), 3u);  // columns 3, 5, 7
    EXPECT_EQ(along[2], Rect(7, 2, 8, 5));
    EXPECT_TRUE(XPGripLines(Rect(0, 0, 3, 6), true).empty());
    EXPECT_EQ(XPGripOffset(0, false), 2);
    EXPECT_EQ(XPGripOffset(2, false), 1);
    EXPECT_EQ(XPGripOffset(2, true), 5);
    EXPECT_EQ(XPGripOffset(1, true), 0);
}

}  // namespace
}  // namespace mosaro
