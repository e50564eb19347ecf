// The image routines of "Default" and "Stripes" painting one 16 x 16 image (quadrants black,
// white, red and transparent) in each state (idle, hot, pushed, checked, disabled; the columns)
// over chosen backgrounds (the rows), probed per quadrant against the pixel rules. The pictures
// go to MOSARO_SHOTS as "themes-images-default.bmp" and "themes-images-stripes.bmp".
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "ThemeCanvasFixture.h"
#include "classlib/SystemColors.h"
#include "tests/themes/TXRulesItems.h"
#include "themes/TXImageEffects.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXStripesTheme.h"
#include "toolbars/TBImageList.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xC03030;
constexpr int kCell = 24, kInset = 4, kStates = 5;

enum TState { sIdle, sHot, sPushed, sChecked, sDisabled };

// Quadrant pixels (0x00RRGGBB); the fourth is transparent.
constexpr uint32_t kQuadrant[3] = {kBlack, kWhite, kRed};

std::vector<uint32_t> QuadrantPixels() {
    std::vector<uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int q = (y / 8) * 2 + x / 8;
            px[static_cast<size_t>(y * 16 + x)] = q == 3 ? 0 : 0xFF000000 | kQuadrant[q];
        }
    return px;
}

// The theme with the image background the test chooses (clNone: the theme's own).
template <class Base>
class TBackgroundTheme : public Base {
public:
    using Base::Base;
    TColor Background = clNone;
    TColor GetItemImageBackground(const TTXItemInfo& info) override {
        return Background == clNone ? Base::GetItemImageBackground(info) : Background;
    }
};

template <class Base>
class TXThemeImages : public ThemedCanvasTest<TBackgroundTheme<Base>> {
protected:
    explicit TXThemeImages(const char* name) : ThemedCanvasTest<TBackgroundTheme<Base>>(name) {
        plain_.Add(QuadrantPixels());
        own_.Add(QuadrantPixels());
        hot_.Add(std::vector<uint32_t>(16 * 16, 0xFF0000C0));  // the own list's hot image: blue
        own_.SetHotImages(&hot_);
    }
    ~TXThemeImages() override { own_.SetHotImages(nullptr); }

    static TTXItemInfo Info(TState state, bool toolbar) {
        TTXItemInfo i = Item(toolbar ? vtToolbar : vtPopupMenu, toolbar ? ioToolbarStyle : 0, state != sDisabled,
                             state == sHot ? hkMouse : hkNone);
        i.Pushed = state == sPushed;
        i.Checked = state == sChecked;
        return i;
    }
    // Paints one row of cells: each filled with the item's image background, its image at the
    // cell's corner moved in by kInset.
    void PaintRow(int row, bool toolbar, const ITBImageList& list, TColor background) {
        this->Theme().Background = background;
        for (int s = 0; s < kStates; ++s) {
            const TTXItemInfo info = Info(static_cast<TState>(s), toolbar);
            const TRect cell{s * kCell, row * kCell, (s + 1) * kCell, (row + 1) * kCell};
            FillRectColor(this->DC(), RECT{cell.Left, cell.Top, cell.Right, cell.Bottom},
                          this->Theme().GetItemImageBackground(info));
            const TRect image{cell.Left + kInset, cell.Top + kInset, cell.Left + kInset + 16, cell.Top + kInset + 16};
            this->Theme().PaintImage(this->Canvas(), image, info, &list, 0);
        }
    }
    // The pixel at (X, Y) of the image's square in cell (Row, State).
    uint32_t Pixel(int row, TState state, int x, int y) {
        return this->At(state * kCell + kInset + x, row * kCell + kInset + y);
    }
    // The centre of quadrant Q (0 black, 1 white, 2 red, 3 transparent).
    uint32_t Quadrant(int row, TState state, int q) { return Pixel(row, state, (q % 2) * 8 + 4, (q / 2) * 8 + 4); }
    // Each opaque quadrant's centre is Rule(its colour); the transparent one shows Background.
    template <class Rule>
    void ExpectQuadrants(int row, TState state, uint32_t background, Rule rule) {
        for (int q = 0; q < 3; ++q)
            EXPECT_EQ(Quadrant(row, state, q), rule(kQuadrant[q]))
                << "row " << row << ", state " << state << ", quadrant " << q;
        EXPECT_EQ(Quadrant(row, state, 3), background) << "row " << row << ", state " << state;
    }
    // The image moved one pixel down-right: its first row and column show the background.
    void ExpectMovedDown(int row, TState state, uint32_t background) {
        EXPECT_EQ(Pixel(row, state, 0, 0), background) << "row " << row << ", state " << state;
        EXPECT_EQ(Pixel(row, state, 1, 1), kBlack) << "row " << row << ", state " << state;
        EXPECT_EQ(Pixel(row, state, 16, 8), kWhite) << "row " << row << ", state " << state;
    }
    // The framework's own list draws itself: the image idle, its hot image when hot, moved when
    // pushed or checked, embossed when disabled.
    void ExpectOwnDrawing(int row, uint32_t background) {
        ExpectQuadrants(row, sIdle, background, [](uint32_t image) { return image; });
        EXPECT_EQ(Quadrant(row, sHot, 3), 0x0000C0u);
        ExpectMovedDown(row, sPushed, background);
        ExpectMovedDown(row, sChecked, background);
        EXPECT_EQ(Quadrant(row, sDisabled, 0), Px(clBtnShadow));  // the black quadrant's shape
        EXPECT_EQ(Quadrant(row, sDisabled, 1), background);      // white is left out
    }

    TTBImageList plain_{16, 16};
    TTBCustomImageList own_{16, 16};
    TTBImageList hot_{16, 16};
};

class TXDefaultImages : public TXThemeImages<TTXDefaultTheme> {
protected:
    TXDefaultImages() : TXThemeImages("Default") {}
};

class TXStripesImages : public TXThemeImages<TTXStripesTheme> {
protected:
    TXStripesImages() : TXThemeImages("Stripes") {}
};

// Rows: visual-styles toolbar on a light and on a dark background (brightness 90, below 100),
// a flat menu on that same background (menus are never dark), the classic toolbar and the
// framework's own list.
TEST_F(TXDefaultImages, FadedIdleImagesPlainOnesAndShadowsForDisabled) {
    constexpr uint32_t kLight = 0xE8E8E8, kMid = 0x5A5A5A;
    SetThemeSysParam(tspXPStyles, 0);
    if (!ThemeSysParams().VisualStylesActive) GTEST_SKIP() << "no visual styles here";
    Fresh(kStates * kCell, 5 * kCell);
    PaintRow(0, true, plain_, kLight);
    PaintRow(1, true, plain_, kMid);
    SetThemeSysParam(tspFlatMenuStyle, fmsAlwaysFlat);
    PaintRow(2, false, plain_, kMid);
    PaintRow(4, true, own_, kLight);
    SetThemeSysParam(tspFlatMenuStyle, fmsNeverFlat);
    SetThemeSysParam(tspXPStyles, 1);
    PaintRow(3, true, plain_, kLight);
    WriteShot("themes-images-default.bmp");

    const auto plain = [](uint32_t image) { return image; };
    const auto faded = [](uint32_t image) { return TintedPixel(image, Px(clWindow), 178); };
    const auto shadow = [](uint32_t back) { return [back](uint32_t image) { return ShadedPixel(image, back, 0); }; };
    ExpectQuadrants(0, sIdle, kLight, faded);
    ExpectQuadrants(0, sHot, kLight, plain);
    ExpectMovedDown(0, sPushed, kLight);
    ExpectMovedDown(0, sChecked, kLight);
    ExpectQuadrants(0, sDisabled, kLight, shadow(kLight));
    ExpectQuadrants(1, sIdle, kMid, plain);  // dark: not faded
    ExpectQuadrants(1, sDisabled, kMid, shadow(kMid));
    ExpectQuadrants(2, sIdle, kMid, faded);
    ExpectQuadrants(2, sHot, kMid, plain);
    // the classic toolbar: the list's own drawing
    ExpectQuadrants(3, sIdle, kLight, plain);
    ExpectMovedDown(3, sPushed, kLight);
    EXPECT_EQ(Quadrant(3, sDisabled, 0), Px(clBtnShadow));
    ExpectOwnDrawing(4, kLight);
}

// Rows: a light background, one of brightness 90 (light for this theme: its line is 80), a dark
// one and the framework's own list.
TEST_F(TXStripesImages, FadedIdleImagesShadowedHotOnesAndDisabledShapes) {
    constexpr uint32_t kLight = 0xE8E8E8, kMid = 0x5A5A5A, kDark = 0x303030;
    Fresh(kStates * kCell, 4 * kCell);
    PaintRow(0, true, plain_, kLight);
    PaintRow(1, true, plain_, kMid);
    PaintRow(2, true, plain_, kDark);
    PaintRow(3, true, own_, kLight);
    WriteShot("themes-images-stripes.bmp");

    const auto plain = [](uint32_t image) { return image; };
    const auto inverted = [](uint32_t image) { return DisabledPixel(image); };
    const auto faded = [](uint32_t back) { return [back](uint32_t image) { return FadedPixel(image, back, 200); }; };
    ExpectQuadrants(0, sIdle, kLight, faded(kLight));
    ExpectQuadrants(1, sIdle, kMid, faded(kMid));
    ExpectQuadrants(2, sIdle, kDark, inverted);
    // hot: the image in place over its shadow one and two pixels down-right (the red quadrant's
    // lower edge shows both shadows on row 16 and the second alone on row 17)
    for (int row : {0, 1, 2}) {
        const uint32_t back = row == 0 ? kLight : row == 1 ? kMid : kDark;
        ExpectQuadrants(row, sHot, back, row == 2 ? +inverted : +plain);
        EXPECT_EQ(Pixel(row, sHot, 4, 16), ShadedPixel(kRed, ShadedPixel(kRed, back, 1), 1)) << row;
        EXPECT_EQ(Pixel(row, sHot, 4, 17), ShadedPixel(kRed, back, 1)) << row;
        EXPECT_EQ(Pixel(row, sHot, 4, 18), back) << row;
    }
    ExpectMovedDown(0, sPushed, kLight);
    ExpectMovedDown(1, sChecked, kMid);
    EXPECT_EQ(Pixel(2, sChecked, 0, 0), kDark);
    EXPECT_EQ(Pixel(2, sChecked, 1, 1), DisabledPixel(kBlack));
    // disabled: a shadow on light backgrounds, a button-shadow silhouette of the dark pixels on a
    // dark one (white stays out of it)
    ExpectQuadrants(0, sDisabled, kLight, [](uint32_t image) { return ShadedPixel(image, kLight, 0); });
    ExpectQuadrants(1, sDisabled, kMid, [](uint32_t image) { return ShadedPixel(image, kMid, 0); });
    EXPECT_EQ(Quadrant(2, sDisabled, 0), Px(clBtnShadow));
    EXPECT_EQ(Quadrant(2, sDisabled, 1), kDark);
    EXPECT_EQ(Quadrant(2, sDisabled, 2), Px(clBtnShadow));
    ExpectOwnDrawing(3, kLight);
}

}  // namespace
