// The class library's pictures drawn with GDI: a bitmap's canvas draws into its own pixels,
// bitmaps (plain and transparent), JPEG pictures and icons draw onto a canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "classlib/win32/Canvas.h"

namespace mosaro {
namespace {

const std::string kDir = std::string(MOSARO_FIXTURES_DIR) + "/classlib/";

uint32_t At(TBitmap& b, int x, int y) {
    b.Flush();
    return b.ScanLine(y)[x] & 0x00FFFFFF;
}

TEST(BitmapCanvas, DrawsIntoTheBitmapsOwnPixels) {
    TBitmap b;
    b.SetSize(20, 10);
    EXPECT_EQ(At(b, 5, 5), 0u);  // new DIB pixels are zero
    int changes = 0;
    b.OnChange = [&](TPersistent&) { ++changes; };
    b.Canvas().Brush().SetColor(clRed);
    b.Canvas().FillRect(Rect(2, 2, 6, 5));
    EXPECT_EQ(At(b, 2, 2), 0xFF0000u);  // COLORREF red is 0xFF0000 as 0x00RRGGBB
    EXPECT_EQ(At(b, 6, 2), 0u);
    EXPECT_GE(changes, 1);

    // Resizing moves the canvas to the new pixels.
    b.SetSize(30, 12);
    b.Canvas().Brush().SetColor(clBlue);
    b.Canvas().FillRect(Rect(0, 0, 30, 12));
    EXPECT_EQ(At(b, 29, 11), 0x0000FFu);
}

// After a swap each bitmap's canvas draws into the pixels it now holds.
TEST(BitmapCanvas, SwappedBitmapsCanvasesDrawIntoTheirNewPixels) {
    TBitmap a, b;
    a.SetSize(8, 4);
    b.SetSize(3, 3);
    a.Canvas().Brush().SetColor(clRed);
    a.Canvas().FillRect(Rect(0, 0, 8, 4));
    b.Canvas();
    a.Swap(b);
    EXPECT_EQ(At(b, 7, 3), 0xFF0000u);
    b.Canvas().Brush().SetColor(clBlue);
    b.Canvas().FillRect(Rect(6, 2, 8, 4));
    EXPECT_EQ(At(b, 7, 3), 0x0000FFu);
    EXPECT_EQ(At(b, 0, 0), 0xFF0000u);
    a.Canvas().Brush().SetColor(clLime);
    a.Canvas().FillRect(Rect(0, 0, 3, 3));
    EXPECT_EQ(At(a, 2, 2), 0x00FF00u);
    EXPECT_EQ(At(b, 2, 2), 0xFF0000u);
}

TEST(BitmapCanvas, TextIsDrawnAndMeasured) {
    TBitmap b;
    b.SetSize(120, 30);
    TCanvas& c = b.Canvas();
    c.Brush().SetColor(clWhite);
    c.FillRect(Rect(0, 0, 120, 30));
    c.Font().SetColor(clBlack);
    // A scalable face: a bitmap face stops growing at its largest cut size.
    c.Font().SetName("Tahoma");
    c.Font().SetHeight(-16);
    const TSize size = c.TextExtent("Hello");
    EXPECT_GT(size.cx, 10);
    EXPECT_GT(size.cy, 8);
    c.Brush().SetStyle(bsClear);
    c.TextOut(2, 2, "Hello");
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) dark += (At(b, x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 20);
    // Changing the font while it is selected is safe; the next call uses the new one.
    c.Font().SetHeight(-30);
    EXPECT_GT(c.TextExtent("Hello").cy, size.cy);
}

// Large text in the class library's default font is drawn as real glyphs of its size: the
// system maps that face to a scalable one (under Wine the prefix's font substitutes do), where a
// bitmap face would give its largest cut, small glyphs spread wide. A 36-point line is 48 pixels
// to the em at 96 pixels per inch; its capitals stand about three quarters of that.
TEST(BitmapCanvas, TheDefaultFontDrawsALargeHeadlineAtItsSize) {
    TBitmap b;
    b.SetSize(400, 100);
    TCanvas& c = b.Canvas();
    c.Brush().SetColor(clWhite);
    c.FillRect(Rect(0, 0, 400, 100));
    c.Font().SetColor(clBlack);
    c.Font().SetSize(36);
    c.Font().SetStyle(fsBold);
    EXPECT_EQ(c.Font().Name(), "MS Sans Serif");
    c.Brush().SetStyle(bsClear);
    c.TextOut(10, 10, "You Win!");

    // The inked rows and columns, and the widest run of blank columns between inked ones.
    int top = 100, bottom = -1, left = 400, right = -1, widestGap = 0, gap = 0;
    for (int x = 0; x < 400; ++x) {
        bool inked = false;
        for (int y = 0; y < 100; ++y) {
            if ((At(b, x, y) & 0xFF) >= 0x80) continue;
            inked = true;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        if (inked) {
            if (right >= 0) widestGap = std::max(widestGap, gap);
            left = std::min(left, x);
            right = x;
            gap = 0;
        } else {
            ++gap;
        }
    }
    if (const char* dir = std::getenv("MOSARO_SHOTS"); dir && *dir) {
        TFileStream shot(std::string(dir) + "/classlib-headline-36pt.bmp", fmCreate);
        b.SaveToStream(shot);
    }
    const int em = 48, inkHeight = bottom - top + 1;
    EXPECT_GE(inkHeight, em * 6 / 10) << "the capitals are too small for 36 points";
    EXPECT_LE(inkHeight, em * 9 / 10);
    EXPECT_GE(right - left + 1, 4 * em) << "eight characters of a 48-pixel em";
    EXPECT_LE(widestGap, em / 2) << "the glyphs are spread apart";
}

TEST(BitmapCanvas, BitmapsDrawStretchedAndTransparent) {
    TBitmap src;
    src.SetSize(2, 2);
    src.ScanLine(0)[0] = 0xFF00FF;  // magenta: the transparent colour below
    src.ScanLine(0)[1] = 0x00FF00;
    src.ScanLine(1)[0] = 0x0000FF;
    src.ScanLine(1)[1] = 0xFFFFFF;

    TBitmap dst;
    dst.SetSize(8, 8);
    dst.Canvas().Brush().SetColor(0x808080);
    dst.Canvas().FillRect(Rect(0, 0, 8, 8));
    dst.Canvas().StretchDraw(Rect(0, 0, 4, 4), src);
    EXPECT_EQ(At(dst, 0, 0), 0xFF00FFu);
    EXPECT_EQ(At(dst, 3, 0), 0x00FF00u);
    EXPECT_EQ(At(dst, 3, 3), 0xFFFFFFu);
    EXPECT_EQ(At(dst, 5, 5), 0x808080u);

    src.SetTransparent(true);
    src.SetTransparentColor(clFuchsia);
    dst.Canvas().FillRect(Rect(0, 0, 8, 8));
    dst.Canvas().Draw(4, 4, src);
    EXPECT_EQ(At(dst, 4, 4), 0x808080u);  // magenta let the background through
    EXPECT_EQ(At(dst, 5, 4), 0x00FF00u);
    EXPECT_EQ(At(dst, 4, 5), 0x0000FFu);
}

TEST(BitmapCanvas, ATransparentBitmapWithoutItsOwnColourLeavesOutItsBottomLeftPixel) {
    TBitmap src;
    src.SetSize(2, 2);
    src.ScanLine(0)[0] = 0xFF00FF;
    src.ScanLine(0)[1] = 0x00FF00;
    src.ScanLine(1)[0] = 0x0000FF;  // bottom-left: the transparent colour
    src.ScanLine(1)[1] = 0x0000FF;
    src.SetTransparent(true);

    TBitmap dst;
    dst.SetSize(4, 4);
    dst.Canvas().Brush().SetColor(0x808080);
    dst.Canvas().FillRect(Rect(0, 0, 4, 4));
    dst.Canvas().Draw(1, 1, src);
    EXPECT_EQ(At(dst, 1, 1), 0xFF00FFu);
    EXPECT_EQ(At(dst, 2, 1), 0x00FF00u);
    EXPECT_EQ(At(dst, 1, 2), 0x808080u);
    EXPECT_EQ(At(dst, 2, 2), 0x808080u);
}

TEST(BitmapCanvas, JpegAndIconDraw) {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(kDir + "pattern.jpg");
    TBitmap dst;
    dst.SetSize(5, 3);
    dst.Canvas().Draw(0, 0, jpeg);
    EXPECT_GT((At(dst, 0, 0) >> 16) & 0xFF, 128u);

    // The icon is red with a blue square in the middle.
    TIcon icon;
    icon.LoadFromFile(kDir + "icon16.ico");
    TBitmap target;
    target.SetSize(16, 16);
    target.Canvas().Draw(0, 0, icon);
    EXPECT_EQ(At(target, 0, 0), 0xFF0000u);
    EXPECT_EQ(At(target, 8, 8), 0x0000FFu);
}

}  // namespace
}  // namespace mosaro
