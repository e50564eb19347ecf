// The GIF picture on the class library's clipboard (its headless, in-memory platform): the "GIF
// Image" format, bitmaps, and assigning from the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Clipboard.h"
#include "classlib/Streams.h"
#include "gif/GifImage.h"
#include "tests/gif/GifTestUtil.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

// Each test runs against a fake clipboard platform installed for the fixture's lifetime. The
// picture is read from a 16-colour GIF.
class GifClipboardTest : public ::testing::Test {
protected:
    static std::vector<uint8_t> FixtureBytes() { return ReadFileBytes(giftest::FixturePath("im-colors-16.gif")); }

    testing::FakeClipboard fake;
    // Declared after fake, so the install is undone before the fake it points to is destroyed.
    testing::ScopedInstall<IClipboardPlatform> install{&SetClipboardPlatform, fake};
};

}  // namespace

TEST_F(GifClipboardTest, TheFormatIsRegisteredByNameWhenTheUnitStarts) {
    EXPECT_NE(TGIFImage::ClipboardFormat(), 0u);
    // Registering the same name again returns the format id taken when the unit started, and the
    // fake records the name.
    EXPECT_EQ(TGIFImage::ClipboardFormat(), ClipboardPlatform().RegisterFormat("GIF Image"));
    EXPECT_NE(std::find(fake.Registered.begin(), fake.Registered.end(), "GIF Image"), fake.Registered.end())
        << "registered again with the platform installed";
    EXPECT_TRUE(TPicture::SupportsClipboardFormat(TGIFImage::ClipboardFormat()));
}

TEST_F(GifClipboardTest, SavingPutsTheFileIntoANewBlockUnderTheGifFormat) {
    TGIFImage image;
    giftest::Load(image, FixtureBytes());
    unsigned format = 0;
    void* data = nullptr;
    // The palette is preset to something non-null to show that the call clears it.
    void* palette = &format;
    image.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, TGIFImage::ClipboardFormat());
    EXPECT_EQ(palette, nullptr);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ClipboardPlatform().BlockBytes(data, bytes));
    // The clipboard block holds the same bytes that saving the picture to a stream gives.
    EXPECT_EQ(bytes, giftest::Save(image));
    // The block is created by the save, so it is freed here through the platform.
    ClipboardPlatform().FreeData(format, data);
}

TEST_F(GifClipboardTest, AnEmptyPictureGivesNoFormatAndNoData) {
    TGIFImage image;
    // Every output is preset to something non-zero so the test shows that each one is reset.
    unsigned format = 1;
    void* data = &format;
    void* palette = &format;
    image.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, 0u);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(palette, nullptr);
}

TEST_F(GifClipboardTest, LoadingTakesAGifFileOrABitmapWithOrWithoutAHandle) {
    const std::vector<uint8_t> file = FixtureBytes();
    TGIFImage expected;
    giftest::Load(expected, file);
    // The file's bytes are put on the clipboard under the GIF format.
    ASSERT_TRUE(Clipboard().SetBuffer(TGIFImage::ClipboardFormat(), file));

    TGIFImage fromHandle;
    // Loading through the clipboard's handle and loading with a null handle, which reads the
    // clipboard's own data, both give the same bytes as loading the file directly.
    fromHandle.LoadFromClipboardFormat(TGIFImage::ClipboardFormat(),
                                       Clipboard().GetAsHandle(TGIFImage::ClipboardFormat()), nullptr);
    EXPECT_EQ(giftest::Save(fromHandle), giftest::Save(expected));
    TGIFImage fromClipboard;  // no handle: the clipboard's data is taken
    fromClipboard.LoadFromClipboardFormat(TGIFImage::ClipboardFormat(), nullptr, nullptr);
    EXPECT_EQ(giftest::Save(fromClipboard), giftest::Save(expected));

    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    Clipboard().Assign(bitmap);
    TGIFImage fromBitmap;
    // A bitmap on the clipboard, read through cfBitmap, gives a picture of the bitmap's size.
    fromBitmap.LoadFromClipboardFormat(cfBitmap, nullptr, nullptr);
    EXPECT_EQ(fromBitmap.Width(), 3);
    EXPECT_EQ(fromBitmap.Height(), 2);
}

TEST_F(GifClipboardTest, DataItCannotReadIsAnUnsupportedFormat) {
    TGIFImage image;
    int notAHandle = 0;
    // A pointer that is not a clipboard handle raises the same error for every format: unknown 5,
    // zero, the GIF format and bitmaps alike.
    for (unsigned format : {5u, 0u, TGIFImage::ClipboardFormat(), cfBitmap}) {
        try {
            image.LoadFromClipboardFormat(format, &notAHandle, nullptr);
            FAIL() << "no exception for " << format;
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Unsupported clipboard format");
        }
    }
}

TEST_F(GifClipboardTest, AssigningFromTheClipboardTakesItsPicture) {
    // A GIF put on the clipboard comes back as the same picture.
    TGIFImage source;
    giftest::Load(source, FixtureBytes());
    // Putting the GIF on the clipboard stores it under the GIF format.
    Clipboard().Assign(source);
    EXPECT_TRUE(Clipboard().HasFormat(TGIFImage::ClipboardFormat()));
    TGIFImage pasted;
    int changes = 0;
    pasted.OnChange = [&](TPersistent&) { ++changes; };
    // Pasting gives the same bytes and frame count as assigning the source directly, raises at
    // least one change event, and opens and closes the clipboard the same number of times.
    pasted.Assign(Clipboard());
    TGIFImage expected;  // what assigning the picture itself gives
    expected.Assign(source);
    EXPECT_EQ(giftest::Save(pasted), giftest::Save(expected));
    EXPECT_EQ(pasted.Images().Count(), source.Images().Count());
    EXPECT_GT(changes, 0);
    EXPECT_EQ(fake.Opens, fake.Closes) << "the clipboard is closed again";

    // A bitmap becomes the picture's one frame.
    TBitmap bitmap;
    bitmap.SetSize(4, 5);
    // The bitmap replaces the earlier picture as its one frame, 4 wide.
    Clipboard().Assign(bitmap);
    pasted.Assign(Clipboard());
    EXPECT_EQ(pasted.Width(), 4);
    EXPECT_EQ(pasted.Images().Count(), 1);

    // No picture there: the conversion error, and the picture is left alone.
    ASSERT_TRUE(Clipboard().SetBuffer(ClipboardPlatform().RegisterFormat("Not a picture"), std::vector<uint8_t>{1}));
    // With no picture on the clipboard, Assign raises EConvertError. The picture keeps its width
    // of 4, and the clipboard is still closed again.
    EXPECT_THROW(pasted.Assign(Clipboard()), EConvertError);
    EXPECT_EQ(pasted.Width(), 4);
    EXPECT_EQ(fake.Opens, fake.Closes);
}

}  // namespace mosaro
