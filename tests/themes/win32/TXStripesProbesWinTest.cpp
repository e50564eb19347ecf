// More probes of the "Stripes" theme in a DIB section with the fixture's system colours: the
// dithered fills of checked buttons, with and without the mouse over them, and the bits of its own
// close cross on a toolbar's close button.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <vector>

#include "ThemeCanvasFixture.h"
#include "classlib/SystemColors.h"
#include "tests/themes/TXRulesItems.h"
#include "themes/TXThemeGeometry.h"
#include "themes/win32/TXStripesTheme.h"
#include "themes/win32/TXThemeDrawing.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

class TXStripesProbes : public ThemeCanvasTest {
protected:
    void SetUp() override {
        ThemeCanvasTest::SetUp();
        theme_ = std::make_unique<TTXStripesTheme>("Stripes");
    }
    void TearDown() override {
        theme_.reset();
        ThemeCanvasTest::TearDown();
    }
    TTXStripesTheme& Theme() { return *theme_; }
    // The distinct pixels of R.
    std::set<uint32_t> Pixels(const TRect& r) {
        std::set<uint32_t> s;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) s.insert(At(x, y));
        return s;
    }

    std::unique_ptr<TTXStripesTheme> theme_;
};

TTXItemInfo Checked(uint8_t hover) {
    TTXItemInfo i{};
    i.ViewType = vtToolbar;
    i.ItemOptions = ioToolbarStyle;
    i.Enabled = true;
    i.Checked = true;
    i.HoverKind = hover;
    return i;
}

TEST_F(TXStripesProbes, CheckedButtonsDitherTheWindowOrTheLightenedFace) {
    // 24 x 22: the frame two pixels in, the fill one further, its first two rows and columns face;
    // the fill is probed clear of the frame's cut corners
    const TRect r{0, 0, 24, 22}, fill{5, 5, 20, 18};
    Theme().PaintButton(Canvas(), r, Checked(hkNone));
    // only checked: the window (FFFFFF) and the highlight (F8F8F8), alternating
    EXPECT_EQ(Pixels(fill), (std::set<uint32_t>{0xFFFFFF, 0xF8F8F8}));
    EXPECT_NE(At(10, 10), At(11, 10));
    EXPECT_NE(At(10, 10), At(10, 11));
    EXPECT_EQ(At(10, 10), At(11, 11));
    EXPECT_EQ(At(3, 10), Px(clBtnFace));
    EXPECT_EQ(At(4, 10), Px(clBtnFace));
    EXPECT_EQ(At(10, 4), Px(clBtnFace));
    EXPECT_EQ(At(10, 2), Px(clBtnShadow));  // the frame
    EXPECT_EQ(At(2, 2), kBackground);       // its cut corner
    EXPECT_EQ(ChangedOutside({2, 2, 22, 20}), 0);

    // checked under the mouse: the highlight mixed with the face at 128 ((F8 x 128 + C0 x 127) >> 8)
    Fresh();
    Theme().PaintButton(Canvas(), r, Checked(hkMouse));
    EXPECT_EQ(Pixels(fill), (std::set<uint32_t>{0xDBDBDB, 0xF8F8F8}));
    EXPECT_EQ(At(10, 2), Px(clBtnShadow));

    // a disabled checked button is neither filled nor framed
    Fresh();
    TTXItemInfo disabled = Checked(hkNone);
    disabled.Enabled = false;
    Theme().PaintButton(Canvas(), r, disabled);
    EXPECT_EQ(ChangedOutside({0, 0, 0, 0}), 0);
}

TEST_F(TXStripesProbes, TheToolbarCloseButtonCarriesItsOwnSmallCross) {
    // the cross, 7 by 6, as its rows are written down (most significant bit leftmost)
    constexpr uint8_t kRows[6] = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6};
    TTXToolbarInfo info = DraggableToolbar(dhSingle, 32);
    info.CloseButtonState = cbsVisible;
    Canvas().SetBrushColor(TXColorRef(clBtnFace));
    Theme().PaintToolbarNCArea(Canvas(), {0, 0, 100, 36}, info);
    const TRect button = GetToolbarCloseButtonRect(info);
    ASSERT_GT(button.Width(), 7);
    const int ox = (button.Left + button.Right + 1 - 7) / 2, oy = (button.Top + button.Bottom + 1 - 6) / 2;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(At(ox + x, oy + y), (kRows[y] >> (7 - x)) & 1 ? Px(clBtnText) : Px(clBtnFace)) << x << "," << y;
    // nothing else inside the idle button
    int text = 0;
    for (int y = button.Top; y < button.Bottom; ++y)
        for (int x = button.Left; x < button.Right; ++x) text += At(x, y) == Px(clBtnText);
    EXPECT_EQ(text, 22);

    // pushed: the cross one pixel down and right
    Fresh();
    info.CloseButtonState = cbsVisible | cbsPushed;
    Canvas().SetBrushColor(TXColorRef(clBtnFace));
    Theme().PaintToolbarNCArea(Canvas(), {0, 0, 100, 36}, info);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            if ((kRows[y] >> (7 - x)) & 1) {
                EXPECT_EQ(At(ox + 1 + x, oy + 1 + y), Px(clBtnText)) << x << "," << y;
            }
}

// The drag handle's dots: on the toolbar's colour they come as a pattern over a fill of that
// colour; a toolbar without a colour gets the dots alone (highlight, and the shadow one pixel
// down-right, every 4 pixels), everything else in the strip left as it was.
TEST_F(TXStripesProbes, WithoutABaseColourTheDragHandlesDotsAreDrawnAlone) {
    TTXToolbarInfo info = DraggableToolbar(dhDouble, 32);  // a strip wide enough for a column of dots
    const TRect handle{2, 2, 2 + GetDragHandleSize(info), 34};
    const auto tally = [&](int& light, int& dark, int& other, int& untouched) {
        light = dark = other = untouched = 0;
        for (int y = handle.Top; y < handle.Bottom; ++y)
            for (int x = handle.Left; x < handle.Right; ++x) {
                const uint32_t p = At(x, y);
                if (p == Px(clBtnHighlight)) {
                    ++light;
                    EXPECT_EQ(At(x + 1, y + 1), Px(clBtnShadow)) << x << "," << y;
                } else if (p == Px(clBtnShadow)) {
                    ++dark;
                } else if (p == kBackground) {
                    ++untouched;
                } else {
                    ++other;
                }
            }
    };
    int light = 0, dark = 0, other = 0, untouched = 0;
    info.EffectiveColor = clNone;
    Theme().PaintToolbarNCArea(Canvas(), {0, 0, 100, 36}, info);
    WriteShot("themes-stripes-direct-dots.bmp");
    tally(light, dark, other, untouched);
    EXPECT_GT(light, 2);
    EXPECT_EQ(dark, light);
    EXPECT_GT(untouched, 0);
    // only the separating line beside the strip is drawn besides the dots
    EXPECT_EQ(other, handle.Height() - 2) << "the separating line";

    // with the toolbar's colour: the strip is filled with it, under a pattern of its own shades
    Fresh();
    info.EffectiveColor = clBtnFace;
    Theme().PaintToolbarNCArea(Canvas(), {0, 0, 100, 36}, info);
    tally(light, dark, other, untouched);
    EXPECT_EQ(light, 0);
    EXPECT_GT(Count(ToRECT(handle), Px(clBtnFace)), 2 * (handle.Height() - 4));
}

// The dot pattern is laid from the drag handle's own corner also when the DC's logical origin is
// moved (an off-screen copy of part of a window, a printed window): the same dots land on the
// same pixels of the toolbar.
TEST_F(TXStripesProbes, TheDotPatternKeepsToItsStripWhereverTheDCsOriginLies) {
    const TTXToolbarInfo info = DraggableToolbar(dhDouble, 32);
    const TRect toolbar{0, 0, 100, 36};
    Canvas().SetBrushColor(TXColorRef(clBtnFace));
    Theme().PaintToolbarNCArea(Canvas(), toolbar, info);
    std::vector<uint32_t> plain;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 100; ++x) plain.push_back(At(x, y));
    ASSERT_GT(Count({0, 0, 100, 36}, Px(NearestBlend(clBtnFace, clBtnHighlight, 32))), 0);

    // the toolbar drawn away from the DC's device origin, by amounts the pattern does not repeat by
    for (const POINT shift : {POINT{3, 5}, POINT{6, 1}}) {
        Fresh(110, 46);
        POINT oldOrigin{};
        SetViewportOrgEx(DC(), shift.x, shift.y, &oldOrigin);
        Canvas().SetBrushColor(TXColorRef(clBtnFace));
        Theme().PaintToolbarNCArea(Canvas(), toolbar, info);
        SetViewportOrgEx(DC(), oldOrigin.x, oldOrigin.y, nullptr);
        int wrong = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 100; ++x)
                wrong += At(x + shift.x, y + shift.y) != plain[static_cast<size_t>(y * 100 + x)];
        EXPECT_EQ(wrong, 0) << "shifted by " << shift.x << "," << shift.y;
    }
}


}  // namespace
