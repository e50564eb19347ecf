/*
 * Checks how TBitmap32 converts to and from the class library's colours, bitmaps, pictures, image
 * files and clipboard. Most tests build a source with FillSample, assign it into a TBitmap32 and
 * compare pixels. Alpha is forced to 0xFF wherever the source carries no usable alpha. The
 * clipboard test swaps in a fake platform for its own scope, and the last tests pin which
 * exception each unconvertible source raises.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "classlib/Bitmap.h"
#include "classlib/Clipboard.h"
#include "classlib/Jpeg.h"
#include "imaging/Bitmap32.h"
#include "imaging/ColorConvert.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

// Files go in the system temporary directory under a shared prefix, and each test removes what it
// writes.
std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("mosaro-bitmap32-") + name);
}

// A 4 x 3 bitmap with distinct pixels; pixel (1, 1) is magenta.
void FillSample(TBitmap& b, TPixelFormat format) {
    b.SetPixelFormat(format);
    b.SetSize(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) b.ScanLine(y)[x] = 0x10000000u * (x + 1) | (x * 40) << 16 | (y * 60) << 8 | 7;
    b.ScanLine(1)[1] = 0x33FF00FF;
}

TEST(Bitmap32Graphics, Color32FromClassLibraryColours) {
    // TColor keeps red in its low byte, so 0x000080FF is red FF, green 80, blue 00, which Color32
    // repacks as alpha FF followed by red, green and blue. The four-argument form takes alpha
    // last.
    EXPECT_EQ(Color32(TColor{0x000080FF}), 0xFFFF8000u);
    EXPECT_EQ(Color32(clFuchsia), 0xFFFF00FFu);
    EXPECT_EQ(Color32(0x12, 0x34, 0x56, 0x78), 0x78123456u);
    EXPECT_EQ(Color32(TColor(0x80000005)) >> 24, 0xFFu);  // a system colour, always opaque
}

TEST(Bitmap32Graphics, TwentyFourBitBitmapBecomesOpaque) {
    TBitmap src;
    FillSample(src, pf24bit);
    TBitmap32 b;
    b.Assign(src);
    ASSERT_EQ(b.Width(), 4);
    ASSERT_EQ(b.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(b.GetPixel(x, y), src.ScanLine(y)[x] | 0xFF000000u);
}

TEST(Bitmap32Graphics, TransparentColourLosesItsAlpha) {
    TBitmap src;
    FillSample(src, pf24bit);
    src.SetTransparent(true);
    src.SetTransparentColor(clFuchsia);
    TBitmap32 b;
    b.Assign(src);
    // Only the pixel matching the transparent colour gets alpha 0, and its RGB stays.
    EXPECT_EQ(b.GetPixel(1, 1), 0x00FF00FFu);
    EXPECT_EQ(b.GetPixel(0, 0) >> 24, 0xFFu);
}

TEST(Bitmap32Graphics, ThirtyTwoBitRoundTripKeepsAlpha) {
    TBitmap src;
    FillSample(src, pf32bit);
    TBitmap32 b;
    b.Assign(src);
    // Here the per-column alphas of FillSample survive, which shows the 32-bit path copies them.
    EXPECT_EQ(b.GetPixel(3, 2), src.ScanLine(2)[3]);
    TBitmap back;
    back.Assign(b);
    EXPECT_EQ(back.PixelFormat(), pf32bit);
    ASSERT_EQ(back.Width(), 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(back.ScanLine(y)[x], b.GetPixel(x, y));
    TPicture picture;
    picture.Assign(b);
    // Assigning a TBitmap32 to a picture is expected to store a TBitmap, and reading that back
    // must give an equal bitmap.
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    TBitmap32 again;
    again.Assign(picture);
    EXPECT_TRUE(TBitmap32::Equal(&b, &again));
}

TEST(Bitmap32Graphics, LoadsBmpAndJpegFiles) {
    TBitmap src;
    FillSample(src, pf24bit);
    const auto bmp = TempFile("load.bmp");
    src.SaveToFile(bmp);
    TBitmap32 b;
    b.LoadFromFile(bmp);
    EXPECT_EQ(b.GetPixel(2, 1), src.ScanLine(1)[2] | 0xFF000000u);
    std::filesystem::remove(bmp);

    TBitmap grey;
    grey.SetPixelFormat(pf24bit);
    grey.SetSize(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) grey.ScanLine(y)[x] = 0x808080;
    TJPEGImage jpeg;
    jpeg.Assign(grey);
    const auto jpg = TempFile("load.jpg");
    jpeg.SaveToFile(jpg);
    b.LoadFromFile(jpg);
    std::filesystem::remove(jpg);
    ASSERT_EQ(b.Width(), 16);
    ASSERT_EQ(b.Height(), 8);
    const TColor32 c = b.GetPixel(5, 5);
    EXPECT_EQ(c >> 24, 0xFFu);
    // JPEG is lossy, so the grey 0x80 is only required to come back within 3.
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 0x80, 3);
}

TEST(Bitmap32Graphics, TheClipboardTakesAndGivesItsPictureOpaque) {
    testing::FakeClipboard fake;
    testing::ScopedInstall<IClipboardPlatform> install{&SetClipboardPlatform, fake};
    TBitmap32 source;
    source.SetSize(3, 2);
    // Each pixel has alpha 0x40 and RGB 0x010203 * (i + 1); the largest, 0x060C12, has no carry
    // between channels.
    for (int i = 0; i < 6; ++i) source.Bits()[i] = 0x40000000u | static_cast<uint32_t>(0x010203 * (i + 1));

    // Out through a 32-bit bitmap, back drawn and made opaque.
    Clipboard().Assign(source);
    EXPECT_TRUE(Clipboard().HasFormat(cfBitmap));
    TBitmap32 pasted;
    pasted.Assign(Clipboard());
    ASSERT_EQ(pasted.Width(), 3);
    ASSERT_EQ(pasted.Height(), 2);
    // The alpha is lost on the way through the clipboard, and pasted pixels are opaque with their
    // RGB kept.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pasted.Bits()[i], 0xFF000000u | (source.Bits()[i] & 0xFFFFFF)) << i;
    // Every clipboard open must be matched by a close, across both Assign calls.
    EXPECT_EQ(fake.Opens, fake.Closes);

    // No picture there: the conversion error.
    ASSERT_TRUE(Clipboard().SetBuffer(ClipboardPlatform().RegisterFormat("Bitmap32 test data"), std::vector<uint8_t>{1}));
    // With only an unknown format on the clipboard, the paste throws and leaves the previous 3 x 2
    // picture in place.
    EXPECT_THROW(pasted.Assign(Clipboard()), EInvalidGraphic);
    EXPECT_EQ(pasted.Width(), 3);
}

TEST(Bitmap32Graphics, UnknownSourcesRaiseTheConversionError) {
    TBitmap32 b;
    TCustomMap map;
    // TCustomMap is not a graphic TBitmap32 can read, so Assign raises EConvertError.
    EXPECT_THROW(b.Assign(map), EConvertError);
}

}  // namespace
}  // namespace mosaro
