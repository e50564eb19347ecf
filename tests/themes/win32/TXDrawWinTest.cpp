// The themes' drawing primitives rendered into 32-bit DIB sections and probed at known points.
// With MOSARO_SHOTS set, a picture of gradients, glyphs and a dither is written there
// ("themes-draw.bmp").
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ThemeCanvasFixture.h"
#include "classlib/SystemColors.h"
#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "themes/win32/TXCache.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXSysFuncs.h"

using namespace mosaro;

namespace {

using mosaro::testing::ChangedWhenTheOriginMoves;
using mosaro::testing::Px;
using mosaro::testing::TThemePicture;
using mosaro::testing::WriteDibShot;

constexpr uint32_t kBackground = TThemePicture::kBackground;  // no primitive uses it

class TXDrawTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void Fresh(int w = 64, int h = 48) { ASSERT_TRUE(picture_.Fresh(w, h)); }
    uint32_t At(int x, int y) { return picture_.At(x, y); }
    int CountNot(uint32_t value) {
        int n = 0;
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x) n += At(x, y) != value;
        return n;
    }
    HDC DC() { return picture_.DC(); }

    TThemePicture picture_;
};

TEST_F(TXDrawTest, NoColourDrawsNothingAndSaysSo) {
    RECT r{4, 4, 40, 30};
    const POINT pts[3] = {{5, 5}, {30, 5}, {5, 25}};
    EXPECT_FALSE(FillRectColor(DC(), r, clNone));
    EXPECT_FALSE(FrameRectColor(DC(), r, clNone, true));
    EXPECT_EQ(r.left, 4);  // not deflated either
    EXPECT_FALSE(DrawLineColor(DC(), 0, 0, 20, 20, clNone));
    EXPECT_FALSE(PolylineColor(DC(), pts, 3, clNone));
    EXPECT_FALSE(PolygonColor(DC(), pts, 3, clNone, clNone));
    EXPECT_FALSE(RoundRectColor(DC(), r, 4, 4, clNone, clNone));
    EXPECT_FALSE(FillDither(DC(), r, clNone, clWhite));
    EXPECT_FALSE(FillGradient(DC(), r, clNone, clWhite, true));
    const unsigned char rows[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(DrawMonoPatternCentered(DC(), r, clNone, rows));
    EXPECT_EQ(CountNot(kBackground), 0);
}

TEST_F(TXDrawTest, FillsFramesAndLinesInTheirColours) {
    EXPECT_TRUE(FillRectColor(DC(), RECT{2, 2, 10, 10}, 0x123456));
    EXPECT_EQ(At(2, 2), 0x563412u);
    EXPECT_EQ(At(9, 9), 0x563412u);
    EXPECT_EQ(At(10, 10), kBackground);
    EXPECT_TRUE(FillRectColor(DC(), RECT{20, 2, 24, 6}, clBtnShadow));  // through the system brush
    EXPECT_EQ(At(21, 3), Px(GetSysColor(COLOR_BTNSHADOW)));

    RECT r{30, 10, 50, 30};
    EXPECT_TRUE(FrameRectColor(DC(), r, 0x0000FF, true));
    EXPECT_EQ(r.left, 31);
    EXPECT_EQ(r.bottom, 29);
    EXPECT_EQ(At(30, 10), 0xFF0000u);
    EXPECT_EQ(At(49, 29), 0xFF0000u);
    EXPECT_EQ(At(31, 11), kBackground);

    EXPECT_TRUE(DrawLineColor(DC(), 0, 40, 10, 40, 0x00FF00));
    EXPECT_EQ(At(0, 40), 0x00FF00u);
    EXPECT_EQ(At(9, 40), 0x00FF00u);
    EXPECT_EQ(At(10, 40), kBackground);  // the end point is left out

    // the drop-down arrow: a three-point polygon in one colour fills 5, 3 and 1 pixels
    const POINT arrow[3] = {{20, 40}, {24, 40}, {22, 42}};
    EXPECT_TRUE(PolygonColor(DC(), arrow, 3, clBlack, clBlack));
    int row[3] = {0, 0, 0};
    for (int y = 0; y < 3; ++y)
        for (int x = 15; x < 30; ++x) row[y] += At(x, 40 + y) == 0;
    EXPECT_EQ(row[0], 5);
    EXPECT_EQ(row[1], 3);
    EXPECT_EQ(row[2], 1);
}

TEST_F(TXDrawTest, BevelFramePaintsEachSideAndShrinksTheAskedSide) {
    for (bool topLeft : {true, false}) {
        Fresh();
        RECT r{10, 10, 30, 20};
        DrawBevelFrame(DC(), r, clWhite, clBlack, topLeft);
        EXPECT_EQ(At(10, 15), 0xFFFFFFu);  // left
        EXPECT_EQ(At(15, 10), 0xFFFFFFu);  // top
        EXPECT_EQ(At(29, 15), 0x000000u);  // right
        EXPECT_EQ(At(15, 19), 0x000000u);  // bottom
        EXPECT_EQ(At(10, 19), 0x000000u);  // the bottom edge runs to the left edge
        EXPECT_EQ(At(30, 15), kBackground);
        EXPECT_EQ(At(15, 20), kBackground);
        EXPECT_EQ(At(11, 11), kBackground);
        const RECT expected = topLeft ? RECT{11, 11, 30, 20} : RECT{10, 10, 29, 19};
        EXPECT_TRUE(EqualRect(&r, &expected)) << topLeft;
    }
}

TEST_F(TXDrawTest, DitherIsACheckerboardOfTheTwoColours) {
    EXPECT_TRUE(FillDither(DC(), RECT{0, 0, 16, 16}, 0x0000FF, clWhite));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t a = At(x, y), b = At(x + 1 < 16 ? x + 1 : x - 1, y);
            EXPECT_TRUE(a == 0xFF0000u || a == 0xFFFFFFu) << x << "," << y;
            EXPECT_NE(a, b) << x << "," << y;
        }
    EXPECT_EQ(At(16, 0), kBackground);
}

// A dither keeps its phase with the window when the DC's origin moves by an odd offset (an item
// repainted alone through an off-screen bitmap of part of its toolbar).
TEST(TXDrawDither, KeepsItsPhaseWhenTheOriginMoves) {
    for (const POINT shift : {POINT{-3, -4}, POINT{-1, 0}, POINT{0, -1}, POINT{5, 2}, POINT{-12, -9}}) {
        const int changed = ChangedWhenTheOriginMoves(48, 40, shift, [](TThemePicture& p) {
            FillDither(p.DC(), RECT{2, 3, 45, 37}, 0x0000FF, clWhite);
        });
        EXPECT_EQ(changed, 0) << shift.x << "," << shift.y;
    }
}

TEST_F(TXDrawTest, MonoGlyphsPaintExactlyTheirSetBits) {
    const unsigned char tick[8] = {0x00, 0x01, 0x03, 0x86, 0xCC, 0x78, 0x30, 0x00};
    const RECT cell{10, 10, 26, 26};  // 16 x 16: the glyph lands at (14, 14)
    EXPECT_TRUE(DrawMonoPatternCentered(DC(), cell, 0x0000FF, tick));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool set = (tick[y] >> (7 - x)) & 1;
            EXPECT_EQ(At(14 + x, 14 + y), set ? 0xFF0000u : kBackground) << x << "," << y;
        }
    int painted = 0;
    for (unsigned char r : tick)
        for (int b = 0; b < 8; ++b) painted += (r >> b) & 1;
    EXPECT_EQ(CountNot(kBackground), painted);

    // a strip of two 8 x 8 images: the second is an 'L'
    unsigned char strip[16];  // rows of two bytes, the first image's byte first
    for (int y = 0; y < 8; ++y) {
        strip[2 * y] = 0xFF;
        strip[2 * y + 1] = y == 7 ? 0xFF : 0x80;
    }
    TGdiBitmap bitmap(CreateBitmap(16, 8, 1, 1, strip));
    const TMonoGlyphs glyphs{bitmap.Get(), 8, 8, 2};
    Fresh();
    EXPECT_TRUE(DrawMonoGlyph(DC(), 40, 30, clBlack, 1, glyphs));
    EXPECT_FALSE(DrawMonoGlyph(DC(), 40, 30, clBlack, 2, glyphs));
    EXPECT_EQ(At(40, 30), 0u);
    EXPECT_EQ(At(41, 30), kBackground);
    EXPECT_EQ(At(47, 37), 0u);
    EXPECT_EQ(CountNot(kBackground), 15);
}

TEST_F(TXDrawTest, MonoGlyphsOfAnImageListPaintTheirWhitePixels) {
    // two 8 x 8 images, white on black: a full block and a diagonal
    unsigned char bits[16];  // 1-bit rows, word-aligned: first image's byte, then the second's
    for (int y = 0; y < 8; ++y) {
        bits[2 * y] = 0xFF;
        bits[2 * y + 1] = static_cast<unsigned char>(0x80 >> y);
    }
    TGdiBitmap strip(CreateBitmap(16, 8, 1, 1, bits));
    HIMAGELIST images = ImageList_Create(8, 8, ILC_COLOR24, 2, 1);
    ASSERT_NE(images, nullptr);
    ImageList_Add(images, strip.Get(), nullptr);
    ASSERT_EQ(ImageList_GetImageCount(images), 2);
    EXPECT_TRUE(DrawMonoGlyphCentered(DC(), RECT{0, 0, 16, 16}, 0x0000FF, 1, images));  // at (4, 4)
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(At(4 + x, 4 + y), x == y ? 0xFF0000u : kBackground) << x << "," << y;
    EXPECT_EQ(CountNot(kBackground), 8);
    EXPECT_FALSE(DrawMonoGlyph(DC(), 0, 0, clNone, 0, images));
    EXPECT_FALSE(DrawMonoGlyph(DC(), 0, 0, clBlack, 2, images));
    ImageList_Destroy(images);
}

class TXGradientTest : public TXDrawTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TXGradientTest, RunsFromEndToEndOnBothPathsAndKeepsToTheClip) {
    const bool system = GetParam();
    TTXSysFuncs& funcs = TXSysFuncs();
    const TGradientFillFunc saved = funcs.GradientFill;
    if (system) {
        ASSERT_NE(saved, nullptr);
    } else {
        funcs.GradientFill = nullptr;
    }
    struct Restore {
        TTXSysFuncs& f;
        TGradientFillFunc p;
        ~Restore() { f.GradientFill = p; }
    } restore{funcs, saved};

    const RECT r{0, 0, 64, 40};
    EXPECT_TRUE(FillGradient(DC(), r, 0x000000, 0xFF8040, true));  // left to right
    EXPECT_EQ(At(0, 10), 0x000000u);
    const uint32_t last = At(63, 10);
    EXPECT_GE(last & 0xFF, 0xF0u);  // close to the end colour (0x4080FF as a pixel)
    EXPECT_GE((last >> 16) & 0xFF, 0x3Cu);
    for (int x = 1; x < 64; ++x) EXPECT_GE(At(x, 10) >> 16, At(x - 1, 10) >> 16);
    for (int y = 0; y < 40; ++y) EXPECT_EQ(At(30, y), At(30, 0));

    Fresh();
    EXPECT_TRUE(FillGradient(DC(), r, clWhite, clBlack, false));  // top to bottom
    EXPECT_EQ(At(5, 0), 0xFFFFFFu);
    for (int y = 1; y < 40; ++y) EXPECT_LE(At(5, y) & 0xFF, At(5, y - 1) & 0xFF);

    if (!system) {
        Fresh();
        TGdiRegion clip(CreateRectRgn(0, 10, 64, 20));
        SelectClipRgn(DC(), clip.Get());
        EXPECT_TRUE(FillGradient(DC(), r, clWhite, clBlack, false));
        SelectClipRgn(DC(), nullptr);
        EXPECT_EQ(At(5, 9), kBackground);
        EXPECT_NE(At(5, 10), kBackground);
        EXPECT_NE(At(5, 19), kBackground);
        EXPECT_EQ(At(5, 20), kBackground);
        EXPECT_EQ(At(5, 39), kBackground);
        // the ramp's own end is exact on the line path
        Fresh();
        EXPECT_TRUE(FillGradient(DC(), r, 0x0000C8, 0x000064, false));
        EXPECT_EQ(At(0, 39), 0x640000u);
    }
}

INSTANTIATE_TEST_SUITE_P(SystemAndLines, TXGradientTest, ::testing::Values(true, false));

TEST(TXSysFuncs, TheBlendingLibraryComesFromTheSystemDirectory) {
    TTXSysFuncs& funcs = TXSysFuncs();
    EXPECT_NE(funcs.AlphaBlend, nullptr);
    EXPECT_NE(funcs.GradientFill, nullptr);
    EXPECT_NE(funcs.UpdateLayeredWindow, nullptr);
    HMODULE module = GetModuleHandleW(L"msimg32.dll");
    ASSERT_NE(module, nullptr);
    wchar_t path[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(_wcsnicmp(path, system, n), 0);
    FreeTXSysFuncs();
    EXPECT_NE(TXSysFuncs().GradientFill, nullptr);  // bound afresh
}

TEST(TXDrawShot, GradientsGlyphsAndDither) {
    TDibSection dib;
    ASSERT_EQ(dib.Create(200, 100), TDibSection::Made);
    FillRectColor(dib.DC(), RECT{0, 0, 200, 100}, clWhite);
    FillGradient(dib.DC(), RECT{0, 0, 100, 40}, 0x804000, 0xFFE0C0, true);
    FillGradient(dib.DC(), RECT{100, 0, 200, 40}, 0x2020C0, 0xC0F0FF, false);
    FillDither(dib.DC(), RECT{0, 40, 60, 100}, clBtnFace, clBtnHighlight);
    RECT bevel{70, 50, 130, 90};
    DrawBevelFrame(dib.DC(), bevel, clBtnHighlight, clBtnShadow, true);
    const unsigned char tick[8] = {0x00, 0x01, 0x03, 0x86, 0xCC, 0x78, 0x30, 0x00};
    DrawMonoPatternCentered(dib.DC(), RECT{70, 50, 130, 90}, clBlack, tick);
    const POINT arrow[3] = {{150, 60}, {170, 60}, {160, 70}};
    PolygonColor(dib.DC(), arrow, 3, clBlack, 0x0000C0);
    RoundRectColor(dib.DC(), RECT{140, 75, 195, 97}, 8, 8, 0x404040, 0xE0E0E0);
    WriteDibShot(dib, 200, 100, "themes-draw.bmp");

    GdiFlush();
    auto at = [&](int x, int y) { return dib.Bits()[y * 200 + x] & 0xFFFFFF; };
    auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    // Within a colour step of where an N-line ramp from C1 to C2 ends (its last line is
    // (N - 1) / N of the way).
    auto endsNear = [&](uint32_t p, TColor c1, TColor c2, int n) {
        for (int shift : {0, 8, 16}) {
            const int from = channel(Px(c1), shift), to = channel(Px(c2), shift);
            const int want = from + (to - from) * (n - 1) / n;
            if (std::abs(channel(p, shift) - want) > 2) return false;
        }
        return true;
    };
    // the horizontal gradient runs left to right, each column one colour, each channel rising
    EXPECT_EQ(at(0, 20), Px(0x804000));
    EXPECT_TRUE(endsNear(at(99, 20), 0x804000, 0xFFE0C0, 100)) << std::hex << at(99, 20);
    for (int x = 1; x < 100; ++x) {
        EXPECT_EQ(at(x, 0), at(x, 39)) << x;
        for (int shift : {0, 8, 16}) EXPECT_GE(channel(at(x, 20), shift), channel(at(x - 1, 20), shift)) << x;
    }
    // the vertical one top to bottom, each row one colour
    EXPECT_EQ(at(150, 0), Px(0x2020C0));
    EXPECT_TRUE(endsNear(at(150, 39), 0x2020C0, 0xC0F0FF, 40)) << std::hex << at(150, 39);
    for (int y = 1; y < 40; ++y) {
        EXPECT_EQ(at(100, y), at(199, y)) << y;
        for (int shift : {0, 8, 16}) EXPECT_GE(channel(at(150, y), shift), channel(at(150, y - 1), shift)) << y;
    }
    // the dither: a checkerboard of the face and the highlight
    for (int y = 40; y < 48; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool face = at(x, y) == Px(clBtnFace);
            EXPECT_TRUE(face || at(x, y) == Px(clBtnHighlight)) << x << "," << y;
            EXPECT_NE(at(x, y), at(x + 1, y)) << x << "," << y;
            EXPECT_NE(at(x, y), at(x, y + 1)) << x << "," << y;
        }
    // the bevel: highlight on the top and left, shadow on the bottom and right
    EXPECT_EQ(at(70, 70), Px(clBtnHighlight));
    EXPECT_EQ(at(100, 50), Px(clBtnHighlight));
    EXPECT_EQ(at(129, 70), Px(clBtnShadow));
    EXPECT_EQ(at(100, 89), Px(clBtnShadow));
    // the tick: exactly its set bits, black, in the 8 x 8 cell centred at (96, 66)
    int tickPixels = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool set = (tick[y] >> (7 - x)) & 1;
            tickPixels += set;
            EXPECT_EQ(at(96 + x, 66 + y) == 0, set) << x << "," << y;
        }
    EXPECT_EQ(tickPixels, 16);
    // the arrow: a black outline around a red fill
    EXPECT_EQ(at(150, 60), 0u);
    EXPECT_EQ(at(160, 62), Px(0x0000C0));
    // the rounded rectangle: outline, fill, and a corner left white
    EXPECT_EQ(at(167, 75), Px(0x404040));
    EXPECT_EQ(at(167, 86), Px(0xE0E0E0));
    EXPECT_EQ(at(140, 75), 0xFFFFFFu);
}

}  // namespace

namespace {

TEST(TXCache, TheSmallCaptionFontIsTheSystemsAndIsMadeAnewOnRefresh) {
    HFONT font = TXSmallCaptionFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(TXSmallCaptionFont(), font);
    LOGFONTW made{};
    ASSERT_NE(GetObjectW(font, sizeof(made), &made), 0);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    EXPECT_EQ(made.lfHeight, metrics.lfSmCaptionFont.lfHeight);
    EXPECT_EQ(std::wstring(made.lfFaceName), std::wstring(metrics.lfSmCaptionFont.lfFaceName));
    RefreshTXCachedObjects();
    EXPECT_NE(TXSmallCaptionFont(), nullptr);
    FreeTXCachedObjects();
    EXPECT_NE(TXSysFuncs().GradientFill, nullptr);  // bound again on use
    EXPECT_NE(TXSmallCaptionFont(), nullptr);
}

// A system change (colours, metrics, the display's depth) makes the nearest-colour device anew:
// the old one is gone, and the new one maps colours again.
TEST(TXCache, TheNearestColourDeviceIsMadeAnewOnRefresh) {
    HDC before = TXNearestColorDC();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(TXNearestColorDC(), before);
    EXPECT_EQ(TXNearestColor(0x123456), 0x123456u);  // a true-colour display shows every colour
    RefreshTXCachedObjects();
    EXPECT_EQ(GetObjectType(before), 0u);  // deleted
    HDC after = TXNearestColorDC();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(GetObjectType(after), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(TXNearestColor(0xFEDCBA), 0xFEDCBAu);
    FreeTXCachedObjects();
    EXPECT_EQ(GetObjectType(after), 0u);
}

}  // namespace
