// The clipboard of the class library over the headless platform (its own in-memory clipboard)
// and a recording fake: nesting, custom formats, pictures in and out, named formats.
#include "classlib/Clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Graphics.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Metafile.h"
#include "classlib/Streams.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/MetafileMaker.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

using testing::FakeClipboard;

// A 3 x 2 bitmap whose pixels are all different.
void FillBitmap(TBitmap& bitmap) {
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(3, 2);
    // Each pixel is 0x101010 times (1 + x + 3y). Pixel (2,1) is 0x606060 and (1,0) is 0x202020,
    // which the bitmap test checks.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) bitmap.ScanLine(y)[x] = 0xFF000000u | static_cast<uint32_t>(0x101010 * (1 + x + 3 * y));
}

// Members initialize in declaration order. The fake is installed before the clipboard is made, and
// custom is registered afterwards through whatever platform is then installed.
class ClipboardTest : public ::testing::Test {
protected:
    FakeClipboard fake;
    // Declared after fake, so it is destroyed first and uninstalls before the fake goes away.
    testing::ScopedInstall<IClipboardPlatform> install{&SetClipboardPlatform, fake};
    TClipboard clipboard;
    const unsigned custom = ClipboardPlatform().RegisterFormat("Clipboard test data");
};

TEST_F(ClipboardTest, OpeningNestsAndEveryMemberOpensAroundItsWork) {
    // Opens nest: only the outermost Open reaches the platform. The platform close comes only when
    // the last matching Close runs.
    clipboard.Open();
    clipboard.Open();
    EXPECT_EQ(fake.Opens, 1);
    clipboard.Close();
    EXPECT_TRUE(clipboard.IsOpen());
    EXPECT_EQ(fake.Closes, 0);
    clipboard.Close();
    EXPECT_EQ(fake.Closes, 1);
    clipboard.Close();  // one too many does nothing
    EXPECT_EQ(fake.Closes, 1);

    // HasFormat and GetBuffer open and close around their own work, so the open and close counts
    // stay equal and the clipboard ends closed.
    EXPECT_FALSE(clipboard.HasFormat(custom));
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(clipboard.GetBuffer(custom, bytes));
    EXPECT_EQ(fake.Opens, fake.Closes);
    EXPECT_FALSE(clipboard.IsOpen());
}

TEST_F(ClipboardTest, AClipboardHeldElsewhereCannotBeOpened) {
    // With opens refused, Open throws and the clipboard stays closed. SetBuffer throws too, and no
    // free is counted.
    fake.RefuseOpen = true;
    try {
        clipboard.Open();
        FAIL() << "opened";
    } catch (const EClipboardException& e) {
        EXPECT_STREQ(e.what(), "Cannot open clipboard");
    }
    EXPECT_FALSE(clipboard.IsOpen());
    const std::vector<uint8_t> bytes{1, 2};
    EXPECT_THROW(clipboard.SetBuffer(custom, bytes), EClipboardException);
    EXPECT_EQ(fake.Frees, 0) << "no block was made";
}

TEST_F(ClipboardTest, CustomDataRoundTripsAndTheFirstSetOfASessionEmptiesTheClipboard) {
    const unsigned other = ClipboardPlatform().RegisterFormat("Clipboard test other");
    // Outside a session, SetBuffer replaces the whole clipboard, so only other is on it.
    ASSERT_TRUE(clipboard.SetBuffer(other, std::vector<uint8_t>{9}));
    ASSERT_TRUE(clipboard.HasFormat(other));

    clipboard.Open();
    // The first set inside a session empties the clipboard, removing the earlier other. Later sets
    // in the same session add to it.
    ASSERT_TRUE(clipboard.SetBuffer(custom, std::vector<uint8_t>{1, 2, 3}));
    ASSERT_TRUE(clipboard.SetBuffer(other, std::vector<uint8_t>{4}));
    clipboard.Close();
    // Formats lists them in the order they were set; index 2 is past the two and raises
    // EListError.
    EXPECT_EQ(clipboard.FormatCount(), 2);
    EXPECT_EQ(clipboard.Formats(0), custom);
    EXPECT_EQ(clipboard.Formats(1), other);
    EXPECT_THROW(clipboard.Formats(2), EListError);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(clipboard.GetBuffer(custom, bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_TRUE(clipboard.GetBuffer(other, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{4});

    // A set outside an open session replaces the whole clipboard.
    ASSERT_TRUE(clipboard.SetBuffer(other, std::vector<uint8_t>{5}));
    EXPECT_FALSE(clipboard.HasFormat(custom));
    clipboard.Clear();
    EXPECT_EQ(clipboard.FormatCount(), 0);
}

TEST_F(ClipboardTest, DataTheClipboardDoesNotTakeIsFreed) {
    // When the platform refuses a set, the clipboard frees the block itself. That is one free for
    // the buffer and one for the bitmap.
    fake.RefuseSet = true;
    EXPECT_FALSE(clipboard.SetBuffer(custom, std::vector<uint8_t>{1}));
    EXPECT_EQ(fake.Frees, 1);
    TBitmap bitmap;
    FillBitmap(bitmap);
    clipboard.Assign(bitmap);
    EXPECT_EQ(fake.Frees, 2);
    EXPECT_FALSE(clipboard.HasFormat(cfBitmap));
    fake.RefuseSet = false;
    // With block creation refused, SetBuffer reports failure and nothing lands on the clipboard.
    fake.RefuseBlocks = true;
    EXPECT_FALSE(clipboard.SetBuffer(custom, std::vector<uint8_t>{1}));
    EXPECT_FALSE(clipboard.HasFormat(custom));
}

TEST_F(ClipboardTest, ABitmapGoesOnAndComesBackIntoAPictureOrABitmap) {
    TBitmap bitmap;
    FillBitmap(bitmap);
    clipboard.Assign(bitmap);
    EXPECT_TRUE(clipboard.HasFormat(cfBitmap));
    // A bitmap on the clipboard also counts as cfPicture.
    EXPECT_TRUE(clipboard.HasFormat(cfPicture));

    TPicture picture;
    picture.Assign(clipboard);
    auto* pasted = dynamic_cast<TBitmap*>(picture.Graphic());
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(pasted->Width(), 3);
    ASSERT_EQ(pasted->Height(), 2);
    // Alpha is masked off; pixel (2,1) is 0x101010 times 6.
    EXPECT_EQ(pasted->ScanLine(1)[2] & 0xFFFFFF, 0x606060u);

    TBitmap direct;
    direct.Assign(clipboard);
    EXPECT_EQ(direct.ScanLine(0)[1] & 0xFFFFFF, 0x202020u);

    // A JPEG goes on as its picture.
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    clipboard.Assign(jpeg);
    TBitmap fromJpeg;
    fromJpeg.Assign(clipboard);
    EXPECT_EQ(fromJpeg.Width(), 3);
}

TEST_F(ClipboardTest, OnlyCustomDataIsNoPicture) {
    ASSERT_TRUE(clipboard.SetBuffer(custom, std::vector<uint8_t>{1}));
    // Custom data alone is not a picture. Assigning a picture or bitmap from it raises
    // EInvalidGraphic, and the clipboard still closes whatever it opened.
    EXPECT_FALSE(clipboard.HasFormat(cfPicture));
    TPicture picture;
    try {
        picture.Assign(clipboard);
        FAIL() << "assigned";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Unsupported clipboard format");
    }
    TBitmap bitmap;
    EXPECT_THROW(bitmap.Assign(clipboard), EInvalidGraphic);
    EXPECT_EQ(fake.Opens, fake.Closes);
}

TEST_F(ClipboardTest, IconsDoNotGoOnTheClipboard) {
    TIcon icon;
    try {
        clipboard.Assign(icon);
        FAIL() << "assigned";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Clipboard does not support Icons");
    }
}

TEST_F(ClipboardTest, AMetafileRoundTripsAsItsBytes) {
    // The pasted metafile must carry exactly the bytes that were loaded.
    const std::vector<uint8_t> bytes = testing::MakeMetafile(2540, 1270);
    TMemoryStream stream(bytes);
    TMetafile metafile;
    metafile.LoadFromStream(stream);
    clipboard.Assign(metafile);
    EXPECT_TRUE(clipboard.HasFormat(cfEnhMetafile));
    TPicture picture;
    picture.Assign(clipboard);
    auto* pasted = dynamic_cast<TMetafile*>(picture.Graphic());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Bytes(), bytes);
    EXPECT_EQ(pasted->Width(), 96);
}

TEST_F(ClipboardTest, AnythingElseIsAConversionError) {
    TComponent component;
    // Assignment in either direction between the clipboard and a plain component is a conversion
    // error, not a graphic error.
    EXPECT_THROW(clipboard.Assign(component), EConvertError);
    EXPECT_THROW(component.Assign(clipboard), EConvertError);
}

TEST(ClipboardFormats, NamedFormatsAreRegisteredWhenMadeAndWithEveryPlatformInstalledLater) {
    // Making a named format registers it with the current platform, so registering the same name
    // again returns the same nonzero id.
    const TClipboardFormat format("Clipboard test format");
    EXPECT_EQ(format.Id(), ClipboardPlatform().RegisterFormat("Clipboard test format"));
    EXPECT_NE(format.Id(), 0u);
    // A format made from a numeric id keeps that id.
    EXPECT_EQ(TClipboardFormat(cfBitmap).Id(), cfBitmap);

    // Installing a platform later registers the names of existing formats with it, as the fake's
    // Registered list shows.
    FakeClipboard fake;
    testing::ScopedInstall<IClipboardPlatform> install{&SetClipboardPlatform, fake};
    EXPECT_NE(std::find(fake.Registered.begin(), fake.Registered.end(), "Clipboard test format"), fake.Registered.end());
}

TEST(ClipboardHeadless, IsAClipboardOfThisProcessWhoseHandlesAreItsOwn) {
    IClipboardPlatform& p = HeadlessClipboardPlatform();
    // Registration is idempotent per name, distinct names get distinct ids, and the empty name
    // yields 0.
    EXPECT_EQ(p.RegisterFormat("Headless A"), p.RegisterFormat("Headless A"));
    EXPECT_NE(p.RegisterFormat("Headless A"), p.RegisterFormat("Headless B"));
    EXPECT_EQ(p.RegisterFormat(""), 0u);
    std::vector<uint8_t> bytes;
    // An address that no NewBlock call returned is rejected by BlockBytes, BitmapFromHandle and
    // SetData.
    int notAHandle = 0;
    EXPECT_FALSE(p.BlockBytes(&notAHandle, bytes));
    TBitmap bitmap;
    EXPECT_FALSE(p.BitmapFromHandle(&notAHandle, bitmap));
    EXPECT_FALSE(p.SetData(cfBitmap, &notAHandle));
    void* block = p.NewBlock(std::vector<uint8_t>{7});
    // Blocks and bitmaps are told apart: a block only gives back its bytes.
    EXPECT_FALSE(p.BitmapFromHandle(block, bitmap)) << "a block is not a bitmap";
    ASSERT_TRUE(p.BlockBytes(block, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{7});
    p.FreeData(0, block);
}

}  // namespace
}  // namespace mosaro
