/*
 * Tests the splash holder: its chunk stream, where picture chunks carry raw bytes and an end chunk
 * closes the stream, and its conversions to and from bitmaps and JPEG images. The reader rewinds
 * first, skips unknown chunks by size and keeps the last picture chunk. A bitmap assigned in is
 * encoded as JPEG at default quality, while JPEG bytes are kept as they are.
 */
#include "data/Splash.h"

#include <gtest/gtest.h>

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "tests/data/HexBytes.h"

using namespace mosaro;
using mosaro::testing::Hex;

namespace {

// A picture chunk of size zero, then the end chunk.
const std::string kEmptySplash = "01 AD AD AD  00 00 00 00  00 AD AD AD  00 00 00 00";
// Three bytes of data make 8 + 3 + 8 = 19 bytes; these bytes do not decode as a JPEG, as the last
// test expects.
const std::string kThreeBytes = "01 AD AD AD  03 00 00 00  FF D8 FF  00 AD AD AD  00 00 00 00";

std::vector<uint8_t> Saved(const TSplash& splash) {
    TMemoryStream stream;
    splash.SaveToStream(stream);
    return stream.TakeData();
}

void LoadBytes(TSplash& splash, const std::vector<uint8_t>& bytes) {
    TMemoryStream stream(bytes);
    // Starting mid-stream would make a reader that did not rewind misread the chunks.
    stream.SetPosition(static_cast<int64_t>(bytes.size()) / 2);  // the reader rewinds first
    splash.LoadFromStream(stream);
}

}  // namespace

TEST(Splash, EmptySplashIsSixteenBytes) {
    TSplash splash;
    EXPECT_TRUE(splash.Empty());
    EXPECT_EQ(Saved(splash), Hex(kEmptySplash));
    LoadBytes(splash, Hex(kThreeBytes));
    // Loading an empty picture chunk clears the three bytes from the earlier load: a load replaces
    // the data rather than adding to it.
    LoadBytes(splash, Hex(kEmptySplash));
    EXPECT_TRUE(splash.Empty());
}

TEST(Splash, GoldenBytesRoundTrip) {
    TSplash splash;
    LoadBytes(splash, Hex(kThreeBytes));
    EXPECT_FALSE(splash.Empty());
    EXPECT_EQ(splash.Data().TakeData(), Hex("FF D8 FF"));
    // Reloaded before saving, so the save does not depend on what TakeData left in Data().
    LoadBytes(splash, Hex(kThreeBytes));
    EXPECT_EQ(Saved(splash), Hex(kThreeBytes));
}

TEST(Splash, UnknownChunksAreSkippedAndTheLastPictureChunkCounts) {
    TSplash splash;
    LoadBytes(splash, Hex("77 77 77 77  02 00 00 00  AA BB"
                          "01 AD AD AD  01 00 00 00  11"
                          "01 AD AD AD  02 00 00 00  22 33"
                          "00 AD AD AD  00 00 00 00"
                          "EE EE"));  // bytes after the end are not read
    // Both picture chunks are read and the second replaces the first; the unknown chunk before
    // them is passed over by its size.
    EXPECT_EQ(splash.Data().TakeData(), Hex("22 33"));
}

TEST(Splash, TruncatedOrOversizedStreamsAreReadErrors) {
    const auto golden = Hex(kThreeBytes);
    for (std::size_t n = 0; n < golden.size(); ++n) {
        TSplash splash;
        EXPECT_THROW(LoadBytes(splash, {golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)}), EReadError)
            << "prefix " << n;
    }
    TSplash splash;
    EXPECT_THROW(LoadBytes(splash, Hex("01 AD AD AD  F0 FF FF FF  00 AD AD AD  00 00 00 00")), EReadError);
    // Both oversized chunks raise EReadError and leave the splash empty.
    EXPECT_THROW(LoadBytes(splash, Hex("12 34 56 78  FF FF FF FF  00 AD AD AD  00 00 00 00")), EReadError);
    EXPECT_TRUE(splash.Empty());
}

// ---- Pictures ----

namespace {

void FillBitmap(TBitmap& bitmap, int32_t w, int32_t h) {
    bitmap.SetSize(w, h);
    // Opaque pixels, left half one colour and right half another; for w = 16, columns 0 to 7 take
    // the first colour.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) bitmap.ScanLine(y)[x] = 0xFF000000u | (x < w / 2 ? 0x2040C0u : 0xE0A020u);
}

}  // namespace

TEST(SplashPicture, BitmapIsStoredAsJpegAtDefaultQualityAndReadBack) {
    TBitmap bitmap;
    FillBitmap(bitmap, 16, 8);
    TSplash splash;
    // The stored bytes equal a fresh JPEG encoding of the same bitmap at default quality.
    splash.Assign(bitmap);
    EXPECT_FALSE(splash.Empty());
    EXPECT_EQ(std::vector<uint8_t>(splash.Data().Bytes().begin(), splash.Data().Bytes().end()),
              EncodeJpeg(bitmap, TJPEGImage::kDefaultQuality));

    TBitmap back;
    back.Assign(splash);
    ASSERT_EQ(back.Width(), 16);
    ASSERT_EQ(back.Height(), 8);
    const uint32_t left = back.ScanLine(4)[1], right = back.ScanLine(4)[14];
    // JPEG is lossy, so channels are compared within 8; pixels 1 and 14 of row 4 lie inside the
    // two halves.
    EXPECT_NEAR(static_cast<int>((left >> 16) & 0xFF), 0x20, 8);
    EXPECT_NEAR(static_cast<int>(left & 0xFF), 0xC0, 8);
    EXPECT_NEAR(static_cast<int>((right >> 16) & 0xFF), 0xE0, 8);
}

TEST(SplashPicture, JpegBytesAreStoredAsTheyAre) {
    TBitmap bitmap;
    FillBitmap(bitmap, 9, 5);
    TJPEGImage jpeg;
    jpeg.SetCompressionQuality(40);
    jpeg.Assign(bitmap);
    TSplash splash;
    splash.Assign(jpeg);
    // A JPEG source is stored byte for byte, quality 40 included, not re-encoded.
    EXPECT_EQ(std::vector<uint8_t>(splash.Data().Bytes().begin(), splash.Data().Bytes().end()), jpeg.Data());

    TJPEGImage back;
    back.Assign(splash);
    EXPECT_EQ(back.Data(), jpeg.Data());
    EXPECT_EQ(back.Width(), 9);

    // Saved and read again through the chunk stream, the picture is the same.
    TMemoryStream stream;
    splash.SaveToStream(stream);
    TSplash loaded;
    // The save leaves the stream at its end; this works only because the reader rewinds first.
    loaded.LoadFromStream(stream);
    TJPEGImage again;
    again.Assign(loaded);
    EXPECT_EQ(again.Data(), jpeg.Data());
}

TEST(SplashPicture, EmptySplashLeavesPicturesAndOtherClassesRaise) {
    TSplash splash;
    TBitmap bitmap;
    FillBitmap(bitmap, 3, 3);
    // An empty splash leaves the bitmap as it was, still 3 wide.
    bitmap.Assign(splash);
    EXPECT_EQ(bitmap.Width(), 3);

    TSplash other;
    // Assigning a splash from another splash, or into a plain TPicture, raises EConvertError.
    EXPECT_THROW(splash.Assign(other), EConvertError);
    TPicture picture;
    EXPECT_THROW(picture.Assign(splash), EConvertError);
}

TEST(SplashPicture, DataThatIsNoJpegRaisesTheCodecsError) {
    TSplash splash;
    LoadBytes(splash, Hex(kThreeBytes));
    TBitmap bitmap;
    // Stored bytes that are not a JPEG surface as the codec's EJPEG on conversion, not at load
    // time.
    EXPECT_THROW(bitmap.Assign(splash), EJPEG);
}
