/*
 * Tests the bitmap conversions and resizers of engine/Resize and the piece cutting of the sprite
 * creator. Each result is compared pixel by pixel with the source it came from, with a fixed
 * random seed where pieces are cut.
 */
#include "engine/Resize.h"

#include <gtest/gtest.h>

#include "classlib/Random.h"
#include "engine/SpriteCreator.h"

namespace mosaro {
namespace {

// Gives every pixel of a 24-bit bitmap a low 24-bit value built from its position, plus a nonzero
// top byte, so the tests can tell masked copies from unmasked ones. For example, pixel (2, 1) gets
// 0x400000 + 256 + 2 in its low bits.
void Fill(TBitmap& b, int w, int h) {
    b.SetPixelFormat(pf24bit);
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.ScanLine(y)[x] = 0x5A000000 | static_cast<uint32_t>(0x400000 + y * 256 + x);
}

TEST(BitmapToBitmap32Keyed, KeyBecomesTransparentOthersOpaque) {
    TBitmap src;
    Fill(src, 3, 2);
    src.ScanLine(1)[2] = 0x00123456;
    TBitmap32 plain, keyed;
    BitmapToBitmap32Keyed(src, plain, false, 0);
    BitmapToBitmap32Keyed(src, keyed, true, 0x563412);  // 0x00BBGGRR of 0x123456
    EXPECT_EQ(plain.DrawMode(), dmOpaque);
    EXPECT_EQ(keyed.DrawMode(), dmBlend);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Without a key, every pixel keeps its colour and becomes fully opaque. With a key,
            // only the pixel matching it turns to 0.
            const TColor32 opaque = (src.ScanLine(y)[x] & 0xFFFFFF) | 0xFF000000;
            EXPECT_EQ(plain.GetPixel(x, y), opaque);
            EXPECT_EQ(keyed.GetPixel(x, y), x == 2 && y == 1 ? 0u : opaque);
        }
}

TEST(ResizeBitmap, NearestNeighbourKeepsSameSizeAndRepeatsPixelsWhenEnlarging) {
    TBitmap src, dst;
    Fill(src, 4, 3);
    src.SetTransparentColor(0x0000FF);
    src.SetTransparent(true);
    ResizeBitmap(src, dst, 4, 3, 0);
    ASSERT_EQ(dst.Width(), 4);
    ASSERT_EQ(dst.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.ScanLine(y)[x] & 0xFFFFFF, src.ScanLine(y)[x] & 0xFFFFFF);
    // The transparency flag and the transparent colour are carried over to the result.
    EXPECT_TRUE(dst.Transparent());
    EXPECT_EQ(dst.TransparentColor(), 0x0000FF);
    ResizeBitmap(src, dst, 8, 6, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.ScanLine(y)[x] & 0xFFFFFF, src.ScanLine(y / 2)[x / 2] & 0xFFFFFF);
    ResizeBitmap(src, dst, 0, 5, 0);
    EXPECT_TRUE(dst.Empty());
}

TEST(ResizeOpaqueNearest, EqualsResizeBitmapOnAnyNumberOfThreads) {
    TBitmap src;
    Fill(src, 97, 61);
    src.ScanLine(3)[5] = 0x00000000;
    struct Case {
        int w, h;
        unsigned threads;
    };
    // The cases cover thread counts 1 to 4, a same-size copy, an enlargement, and a 1 by 1 result
    // split over 3 threads, which is more threads than rows.
    for (const Case c : {Case{40, 25, 1}, Case{40, 25, 3}, Case{150, 90, 4}, Case{97, 61, 2}, Case{1, 1, 3}}) {
        TBitmap expected, banded;
        ResizeBitmap(src, expected, c.w, c.h, 0);
        ResizeOpaqueNearest(src, banded, c.w, c.h, c.threads, nullptr);
        ASSERT_EQ(banded.Width(), c.w);
        ASSERT_EQ(banded.Height(), c.h);
        EXPECT_EQ(banded.PixelFormat(), pf24bit);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(banded.ScanLine(y)[x], expected.ScanLine(y)[x]) << c.w << "x" << c.h << " at " << x << "," << y;
    }
    TBitmap empty;
    ResizeOpaqueNearest(src, empty, 0, 5, 2, nullptr);
    EXPECT_TRUE(empty.Empty());
}

TEST(CreatePieces, PreparesThePictureAndCutsEveryPiece) {
    TBitmap pic;
    Fill(pic, 300, 200);
    TMosaroSpriteCreator creator(pic);
    creator.SetBoardWidth(800);
    creator.SetBoardHeight(600);
    creator.BoardRect = {0, 0, 800, 600};
    creator.SetScale(2.0f);
    ScopedRandSeed seed(5);
    creator.CreatePieces();
    EXPECT_EQ(creator.WorkPicture.Width(), creator.PictureRect.Width());
    EXPECT_EQ(creator.WorkPicture.Height(), creator.PictureRect.Height());
    // At scale 2 the expected grid is 300 / 30 + 2 = 12 by 200 / 30 + 2 = 8 pieces, the integer
    // division dropping the remainder.
    ASSERT_EQ(creator.PiecesX, 300 / 30 + 2);
    ASSERT_EQ(creator.PiecesY, 200 / 30 + 2);
    // After cutting, the running piece counter equals all 96 pieces.
    EXPECT_EQ(creator.CurrentPiece, creator.PiecesX * creator.PiecesY);
    for (const TPieceRow& row : creator.Pieces)
        for (const TPieceSprite& p : row)
            for (int r = 0; r < 4; ++r) EXPECT_FALSE(p.RLEData[r].empty());
}

}  // namespace
}  // namespace mosaro
