/*
 * Tests that a TBitmap32 is backed by a 32-bit GDI DIB section whose DC and handle are created and
 * dropped with its size. They also check that GDI canvas fills and text land in its pixels, that
 * it copies to and from other device contexts, and that icons and metafiles assigned to it,
 * directly or through a TPicture, keep their see-through areas as alpha 0. MaskedIcon writes its
 * icon byte by byte, while HalfPaintedMetafile records its input through GDI.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "classlib/ByteReader.h"
#include "classlib/Graphics.h"
#include "classlib/Icon.h"
#include "classlib/Metafile.h"
#include "classlib/Streams.h"
#include "classlib/win32/Canvas.h"
#include "imaging/Bitmap32.h"
#include "imaging/ColorConvert.h"

namespace mosaro {
namespace {

TEST(Bitmap32Dib, SectionAndDcFollowTheSize) {
    TBitmap32 b;
    EXPECT_EQ(b.DC(), nullptr);
    EXPECT_EQ(b.Handle(), nullptr);
    b.SetSize(33, 7);
    ASSERT_NE(b.DC(), nullptr);
    ASSERT_NE(b.Handle(), nullptr);
    ASSERT_NE(b.Bits(), nullptr);
    // A freshly sized bitmap starts all zero; all 33 * 7 = 231 pixels are checked.
    for (int i = 0; i < 33 * 7; ++i) ASSERT_EQ(b.Bits()[i], 0u);
    DIBSECTION info{};
    // GetObject fills a whole DIBSECTION only for a DIB section, and the section's bits pointer
    // must be the one Bits exposes.
    ASSERT_EQ(GetObject(b.Handle(), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.dsBm.bmBits, b.Bits());
    EXPECT_EQ(info.dsBmih.biBitCount, 32);
    // A zero width empties the bitmap and frees its DC even though the height stays 7.
    b.SetSize(0, 7);
    EXPECT_EQ(b.DC(), nullptr);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap32Dib, CanvasDrawingIsSeenInThePixels) {
    TBitmap32 b;
    b.SetSize(8, 8);
    int changes = 0;
    b.OnChange = [&changes](TThreadPersistent&) { ++changes; };
    b.Canvas().Brush().SetColor(clRed);
    // Right and bottom are exclusive, so {2, 2, 4, 3} paints only x 2 and 3 of row 2 and x 4 stays
    // 0.
    b.Canvas().FillRect({2, 2, 4, 3});
    EXPECT_GE(changes, 1);
    // GDI writes the colour and leaves alpha 0; rows are top-down.
    EXPECT_EQ(b.GetPixel(2, 2), 0x00FF0000u);
    EXPECT_EQ(b.GetPixel(3, 2), 0x00FF0000u);
    EXPECT_EQ(b.GetPixel(4, 2), 0u);
    // The canvas follows the bitmap to its new DC.
    TCanvas& canvas = b.Canvas();
    // Resizing makes a new DC, and the canvas reference taken before must now draw into it.
    b.SetSize(5, 5);
    EXPECT_EQ(canvas.Handle(), b.DC());
    canvas.FillRect({0, 0, 1, 1});
    EXPECT_EQ(b.GetPixel(0, 0), 0x00FF0000u);
}

TEST(Bitmap32Text, ClippedTextStaysInsideTheClipRect) {
    TBitmap32 b;
    b.SetSize(60, 30);
    // Opaque black background: any pixel that differs from 0xFF000000 was touched by the text.
    b.Clear(0xFF000000);
    b.Font().SetColor(clWhite);
    b.Font().SetHeight(-20);
    b.SetClipRect({10, 0, 30, 30});
    // The text starts at x 0, left of the clip rect's x 10..29, so the left columns test the clip.
    b.Textout(0, 2, "WWWW");
    int inside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool changed = b.GetPixel(x, y) != 0xFF000000u;
            if (x < 10 || x >= 30) {
                ASSERT_FALSE(changed) << x << "," << y;
            } else if (changed) {
                ++inside;
            }
        }
    EXPECT_GT(inside, 20);
}

TEST(Bitmap32Text, ExtentIsTheSameWithoutADcAndFollowsFontChanges) {
    TBitmap32 sized, empty;
    sized.SetSize(20, 20);
    sized.Font().SetHeight(-16);
    empty.Font().SetHeight(-16);
    const TSize a = sized.TextExtent("Mosaic 123");
    // This bitmap has no DC, yet it must measure the same as the sized one.
    const TSize b = empty.TextExtent("Mosaic 123");
    EXPECT_GT(a.cx, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(sized.TextHeight("x"), a.cy);
    sized.Font().SetHeight(-32);
    const TSize bigger = sized.TextExtent("Mosaic 123");
    EXPECT_GT(bigger.cx, a.cx);
    EXPECT_GT(bigger.cy, a.cy);
}

TEST(Bitmap32Dc, DrawToAndFromDeviceContexts) {
    TBitmap32 src;
    src.SetSize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, 0xFF000000u | (x * 60) << 16 | (y * 60));
    TBitmap32 dst;
    dst.SetSize(10, 10);
    src.DrawTo(dst.DC(), 3, 2);
    // Only RGB is compared, since the copy need not carry alpha.
    EXPECT_EQ(dst.GetPixel(3, 2) & 0xFFFFFF, src.GetPixel(0, 0) & 0xFFFFFF);
    // Source (3, 3) lands at (3 + 3, 2 + 3) = (6, 5).
    EXPECT_EQ(dst.GetPixel(6, 5) & 0xFFFFFF, src.GetPixel(3, 3) & 0xFFFFFF);
    EXPECT_EQ(dst.GetPixel(2, 2), 0u);

    // A part of the bitmap, clipped to it: only that part lands, where the clip moved it.
    TBitmap32 part;
    part.SetSize(10, 10);
    // The rect {-1, 2, 3, 9} is clipped to x 0..2, y 2..3, one column in from its left edge, so
    // source (0, 2) lands at (6, 5) and (2, 3) at (8, 6); (5, 5), (9, 6) and (6, 7) fall outside
    // the clipped part.
    src.DrawTo(part.DC(), 5, 5, TRect{-1, 2, 3, 9});
    EXPECT_EQ(part.GetPixel(6, 5) & 0xFFFFFF, src.GetPixel(0, 2) & 0xFFFFFF);
    EXPECT_EQ(part.GetPixel(8, 6) & 0xFFFFFF, src.GetPixel(2, 3) & 0xFFFFFF);
    EXPECT_EQ(part.GetPixel(5, 5), 0u);
    EXPECT_EQ(part.GetPixel(9, 6), 0u);
    EXPECT_EQ(part.GetPixel(6, 7), 0u);

    TBitmap32 big;
    big.SetSize(8, 8);
    // Each source pixel covers 2 x 2 destination pixels, so destination (2, 0) comes from source
    // (1, 0) and (7, 7) from (3, 3).
    big.Draw({0, 0, 8, 8}, {0, 0, 4, 4}, src.DC());  // stretched twice
    EXPECT_EQ(big.GetPixel(7, 7) & 0xFFFFFF, src.GetPixel(3, 3) & 0xFFFFFF);
    EXPECT_EQ(big.GetPixel(2, 0) & 0xFFFFFF, src.GetPixel(1, 0) & 0xFFFFFF);
}

TEST(Bitmap32Graphics, SystemColourIsLookedUp) {
    // With the high bit set, a TColor names a system colour index, which Color32 must resolve to
    // the colour GetSysColor gives.
    EXPECT_EQ(Color32(TColor(0x80000000 | COLOR_WINDOW)), Color32(static_cast<TColor>(GetSysColor(COLOR_WINDOW))));
}

// A 16 x 16 icon: 24-bit colour with a mask; the left half is see-through, the right half red.
std::vector<uint8_t> MaskedIcon() {
    ByteWriter w;
    // Icon directory header: reserved, type 1 for an icon, then the image count.
    w.U16(0);
    w.U16(1);
    w.U16(1);  // one image
    // Colour rows are 16 pixels of 3 bytes; mask rows are 16 bits padded to 4 bytes; 40 is the
    // BITMAPINFOHEADER size.
    const uint32_t xorBytes = 16 * 48, andBytes = 16 * 4, size = 40 + xorBytes + andBytes;
    w.U8(16);
    w.U8(16);
    w.U8(0);
    w.U8(0);
    w.U16(1);
    w.U16(24);
    w.U32(size);
    // The image data starts right after the 6-byte header and the one 16-byte directory entry.
    w.U32(6 + 16);
    w.U32(40);
    w.I32(16);
    // The height counts the colour rows plus the mask rows, hence 32 for a 16-pixel icon.
    w.I32(32);  // colour and mask
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(xorBytes + andBytes);
    // Pixels per metre and the two colour counts, all zero.
    w.Zeros(16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool opaque = x >= 8;
            // Bytes go blue, green, red, so 0, 0, 0xFF is red.
            w.U8(0);
            w.U8(0);
            w.U8(opaque ? 0xFF : 0);
        }
    for (int y = 0; y < 16; ++y) {
        // A set mask bit marks a see-through pixel: the first byte covers x 0..7, the second x
        // 8..15, and two padding bytes follow.
        w.U8(0xFF);  // x 0..7 see-through
        w.U8(0x00);
        w.U8(0);
        w.U8(0);
    }
    return w.Take();
}

TEST(Bitmap32Graphics, IconKeepsItsTransparency) {
    TMemoryStream s(MaskedIcon());
    TIcon icon;
    icon.LoadFromStream(s);
    TBitmap32 b;
    b.Assign(icon);
    ASSERT_EQ(b.Width(), 16);
    ASSERT_EQ(b.Height(), 16);
    // A see-through pixel must come out with alpha 0; the opaque half must come out as full-alpha
    // red.
    EXPECT_EQ(b.GetPixel(2, 5) >> 24, 0u);
    EXPECT_EQ(b.GetPixel(12, 5), 0xFFFF0000u);
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

// A 20 x 10 enhanced metafile, made by GDI, whose left half is painted blue and whose right half
// is left unpainted.
std::vector<uint8_t> HalfPaintedMetafile() {
    HDC screen = GetDC(nullptr);
    // The frame is in hundredths of a millimetre: pixels * 2540 / dpi, for example 20 * 2540 / 96
    // = 529 at 96 dpi.
    const int hundredthsX = MulDiv(20, 2540, GetDeviceCaps(screen, LOGPIXELSX));
    const int hundredthsY = MulDiv(10, 2540, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    const RECT frame{0, 0, hundredthsX, hundredthsY};
    // A null file name records into memory, and a null reference DC means the screen.
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    const RECT left{0, 0, 10, 10};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &left, blue);
    DeleteObject(blue);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    // With a null buffer, GetEnhMetaFileBits returns the size needed; the second call fills the
    // buffer.
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
}

TEST(Bitmap32Graphics, PicturesOfIconsAndMetafilesKeepTheirTransparency) {
    TMemoryStream iconStream(MaskedIcon());
    TIcon icon;
    icon.LoadFromStream(iconStream);
    TMemoryStream metafileStream(HalfPaintedMetafile());
    TMetafile metafile;
    metafile.LoadFromStream(metafileStream);
    ASSERT_EQ(metafile.Width(), 20);
    ASSERT_EQ(metafile.Height(), 10);

    TPicture iconPicture;
    iconPicture.Assign(icon);
    TBitmap32 fromIcon;
    fromIcon.Assign(iconPicture);
    EXPECT_EQ(fromIcon.GetPixel(2, 5) >> 24, 0u);
    EXPECT_EQ(fromIcon.GetPixel(12, 5), 0xFFFF0000u);

    TPicture metafilePicture;
    metafilePicture.Assign(metafile);
    TBitmap32 fromMetafile;
    fromMetafile.Assign(metafilePicture);
    ASSERT_EQ(fromMetafile.Width(), 20);
    ASSERT_EQ(fromMetafile.Height(), 10);
    // Painted pixels must be opaque blue, while the area GDI never touched must stay see-through.
    EXPECT_EQ(fromMetafile.GetPixel(3, 5), 0xFF0000FFu) << "painted: opaque";
    EXPECT_EQ(fromMetafile.GetPixel(16, 5) >> 24, 0u) << "left unpainted: see-through";
}

}  // namespace
}  // namespace mosaro
