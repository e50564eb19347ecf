// The class library's pictures drawn with GDI: a bitmap's canvas draws into its own pixels,
// bitmaps (plain and transparent), JPEG pictures and icons draw onto a canvas.
#include <gtest/gtest.h>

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
