#include "gif/GifClipboardAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Streams.h"
#include "gif/GifImage.h"
#include "tests/gif/GifTestUtil.h"

namespace mosaro {
namespace {

// A clipboard that answers with what the test put on it and keeps the blocks it made.
class FakeClipboard final : public IGifClipboard {
public:
    unsigned GifFormat() override { return 49200; }
    TGIFClipboardData Read(unsigned format, void* data, std::vector<uint8_t>& bytes, TBitmap& bitmap) override {
        Asked = format;
        AskedData = data;
        if (Held == TGIFClipboardData::GifFile) bytes = File;
        if (Held == TGIFClipboardData::Bitmap) bitmap.Assign(Picture);
        return Held;
    }
    void* NewGlobalBlock(const void* bytes, std::size_t size) override {
        const auto* first = static_cast<const uint8_t*>(bytes);
        Blocks.emplace_back(first, first + size);
        return &Blocks.back();
    }

    TGIFClipboardData Held = TGIFClipboardData::None;
    std::vector<uint8_t> File;
    TBitmap Picture;
    unsigned Asked = 0;
    void* AskedData = nullptr;
    std::vector<std::vector<uint8_t>> Blocks;
};

class GifClipboardTest : public ::testing::Test {
protected:
    GifClipboardTest() : previous_(SetGifClipboard(&clipboard)) {}
    ~GifClipboardTest() override { SetGifClipboard(previous_); }

    static std::vector<uint8_t> FixtureBytes() { return ReadFileBytes(giftest::FixturePath("im-colors-16.gif")); }

    FakeClipboard clipboard;

private:
    IGifClipboard* previous_;
};

}  // namespace

TEST_F(GifClipboardTest, SavingPutsTheFileIntoANewBlockUnderTheGifFormat) {
    TGIFImage image;
    giftest::Load(image, FixtureBytes());
    unsigned format = 0;
    void* data = nullptr;
    void* palette = &format;
    image.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, 49200u);
    EXPECT_EQ(palette, nullptr);
    ASSERT_EQ(clipboard.Blocks.size(), 1u);
    EXPECT_EQ(data, &clipboard.Blocks.back());
    EXPECT_EQ(clipboard.Blocks.back(), giftest::Save(image));
}

TEST_F(GifClipboardTest, AnEmptyPictureGivesNoFormatAndNoData) {
    TGIFImage image;
    unsigned format = 1;
    void* data = &format;
    void* palette = &format;
    image.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, 0u);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(palette, nullptr);
    EXPECT_TRUE(clipboard.Blocks.empty());
}

TEST_F(GifClipboardTest, LoadingTakesAGifFileOrABitmap) {
    TGIFImage fromFile;
    clipboard.Held = TGIFClipboardData::GifFile;
    clipboard.File = FixtureBytes();
    int token = 0;
    fromFile.LoadFromClipboardFormat(49200, &token, nullptr);
    EXPECT_EQ(clipboard.Asked, 49200u);
    EXPECT_EQ(clipboard.AskedData, &token);
    TGIFImage expected;
    giftest::Load(expected, clipboard.File);
    EXPECT_EQ(fromFile.Width(), expected.Width());
    EXPECT_EQ(giftest::Save(fromFile), giftest::Save(expected));

    TGIFImage fromBitmap;
    clipboard.Held = TGIFClipboardData::Bitmap;
    clipboard.Picture.SetSize(3, 2);
    fromBitmap.LoadFromClipboardFormat(2, nullptr, nullptr);
    EXPECT_EQ(fromBitmap.Width(), 3);
    EXPECT_EQ(fromBitmap.Height(), 2);
}

TEST_F(GifClipboardTest, DataItCannotReadIsAnUnsupportedFormat) {
    TGIFImage image;
    try {
        image.LoadFromClipboardFormat(5, nullptr, nullptr);
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Unsupported clipboard format");
    }
}

TEST(GifClipboardHeadless, HasNoFormatAndMakesNoBlocks) {
    IGifClipboard* previous = SetGifClipboard(nullptr);
    TGIFImage image;
    giftest::Load(image, ReadFileBytes(giftest::FixturePath("im-colors-2.gif")));
    unsigned format = 0;
    void* data = nullptr;
    void* palette = nullptr;
    EXPECT_THROW(image.SaveToClipboardFormat(format, data, palette), EOutOfResources);
    EXPECT_EQ(TGIFImage::ClipboardFormat(), 0u);
    EXPECT_THROW(image.LoadFromClipboardFormat(0, nullptr, nullptr), EInvalidGraphic);
    SetGifClipboard(previous);
}

}  // namespace mosaro
