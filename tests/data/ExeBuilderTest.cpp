/*
 * Tests for building a standalone game executable: a synthetic PE template, the saved project
 * bytes and a list of picture files are joined by BuildStandaloneExe, and ReadAppendedData and
 * StripAppendedData take them apart again. The fixture writes the template and saves the project
 * once in SetUp, and each Build reads the project from a fresh stream. The tests cover the layout
 * of the appended data, which picture files are taken, rebuilding from a built game, damaged
 * trailers, the project icon being patched into the image, refusal to overwrite the template, and
 * TMosaroProject2::Assign turning the extra images into puzzle pictures.
 */
#include "data/ExeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/Random.h"
#include "classlib/Streams.h"
#include "data/AppendedData.h"
#include "data/ExtImages.h"
#include "data/Project.h"
#include "gif/GifImage.h"
#include "tests/data/HexBytes.h"
#include "tests/data/PeFixture.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

namespace fs = std::filesystem;

class ExeBuilder : public ::testing::Test {
protected:
    // Writes a PE32+ template whose icon image is 4264 bytes into the scratch folder, and keeps
    // its bytes to compare against output.
    void SetUp() override {
        template_ = dir_ / "template.exe";
        testing::PeOptions o;
        o.Pe32Plus = true;
        o.ImageSize = 4264;  // a 32 x 32 icon image with alpha
        pe_ = testing::MakePe(o);
        WriteFileBytes(template_, pe_.Bytes);
        projectBytes_ = project_.SaveToBytes();
    }

    // A small picture file of each format.
    std::vector<fs::path> MakePictures() {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(8, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) bitmap.ScanLine(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 30 << 16 | y * 40);
        // The picture is drawn as 32-bit and saved as 24-bit.
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SaveToFile(dir_ / "a.bmp");
        TJPEGImage jpeg;
        jpeg.Assign(bitmap);
        jpeg.SaveToFile(dir_ / "b.JPG");
        // The same JPEG bytes are written under a .jpeg extension, which the builder passes over
        // while it takes the upper-case .JPG.
        jpeg.SaveToFile(dir_ / "skipped.jpeg");
        TGIFImage gif;
        gif.Assign(bitmap);
        gif.SaveToFile(dir_ / "c.gif");
        WriteFileBytes(dir_ / "notes.txt", std::vector<uint8_t>{'x'});
        // The list order is kept: the images that are taken come out as bmp, JPG and gif, and the
        // unusable entries are skipped.
        return {dir_ / "a.bmp", dir_ / "b.JPG", dir_ / "skipped.jpeg", dir_ / "notes.txt", dir_ / "c.gif"};
    }

    bool Build(const fs::path& dest, const std::vector<fs::path>& pictures, const fs::path& from) {
        // A new stream over the saved bytes is made for each call, so every Build reads the
        // project from its start.
        TMemoryStream projectStream(projectBytes_);
        return BuildStandaloneExe(projectStream, project_, pictures, dest, from);
    }

    testing::ScratchFolder dir_{"mosaro-exebuilder-"};
    fs::path template_;
    testing::PeFile pe_;
    TMosaroProject2 project_;
    std::vector<uint8_t> projectBytes_;
};

TEST_F(ExeBuilder, EmptyFileListAppendsTheSixteenByteBlock) {
    const fs::path out = dir_ / "game.exe";
    ASSERT_TRUE(Build(out, {}, template_));
    const auto built = ReadFileBytes(out);
    // Worked layout with no files: the template bytes, then the project bytes, then 12 more bytes,
    // and after those the 16-byte block at the end.
    const std::size_t projectEnd = pe_.Bytes.size() + projectBytes_.size() + 12;
    ASSERT_EQ(built.size(), projectEnd + 16);
    // The template is copied unchanged at the front of the output.
    EXPECT_TRUE(std::equal(pe_.Bytes.begin(), pe_.Bytes.end(), built.begin()));
    EXPECT_EQ(std::vector<uint8_t>(built.begin() + static_cast<std::ptrdiff_t>(projectEnd), built.end()),
              testing::Hex("A8 0C A9 0C 00 00 00 00 08 00 00 00 04 87 01 00"));
}

TEST_F(ExeBuilder, BuiltGameReadsBackAndRebuildsFromItself) {
    const fs::path out = dir_ / "game.exe";
    ASSERT_TRUE(Build(out, MakePictures(), template_));

    TMemoryStream project, extra;
    ASSERT_TRUE(ReadAppendedData(out, project, extra));
    EXPECT_EQ(project.Data(), projectBytes_);
    TExtMosaroImages images;
    images.LoadFromStream(extra);
    ASSERT_EQ(images.Count(), 3);  // .bmp, .JPG and .gif; .jpeg and .txt are passed over
    EXPECT_EQ(images.Items(0).ImgFormat, ifBMP);
    EXPECT_EQ(images.Items(1).ImgFormat, ifJPEG);
    // A JPEG is stored as the file's own bytes, not encoded again.
    EXPECT_EQ(images.Items(1).Stream.Data(), ReadFileBytes(dir_ / "b.JPG"));
    EXPECT_EQ(images.Items(2).ImgFormat, ifGIF);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(images.Items(i).ImgType, itPicture);
        // IDs fall between 1 and 65535; the picture test below uses ID < 65536 to tell puzzle
        // pictures from wallpapers.
        EXPECT_GT(images.Items(i).ImageID, 0u);
        EXPECT_LT(images.Items(i).ImageID, 65536u);
    }

    // The built game as template: its image part is the template's.
    const fs::path again = dir_ / "again.exe";
    ASSERT_TRUE(Build(again, {}, out));
    TMemoryStream image;
    // Stripping the rebuilt game gives back the original template bytes, so building from a built
    // game does not stack appended data.
    StripAppendedData(again, image);
    EXPECT_EQ(image.Data(), pe_.Bytes);
}

TEST_F(ExeBuilder, TakesAGifWhoseFrameIsOnlyClearAndEnd) {
    // 2 x 1, two colours, one frame coded "clear, end" (codes 4 and 5 of 3 bits: one byte 2C).
    const fs::path gif = dir_ / "empty-frame.gif";
    WriteFileBytes(gif, testing::Hex("47 49 46 38 39 61  02 00 01 00 80 00 00  00 00 00 FF FF FF"
                                     "2C 00 00 00 00 02 00 01 00 00  02 01 2C 00  3B"));
    const fs::path out = dir_ / "game.exe";
    ASSERT_TRUE(Build(out, {gif}, template_));
    TMemoryStream project, extra;
    ASSERT_TRUE(ReadAppendedData(out, project, extra));
    TExtMosaroImages images;
    images.LoadFromStream(extra);
    ASSERT_EQ(images.Count(), 1);
    EXPECT_EQ(images.Items(0).ImgFormat, ifGIF);
    TGIFImage stored;
    // Rewinding makes the decoder read the stored GIF from its first byte.
    images.Items(0).Stream.SetPosition(0);
    stored.LoadFromStream(images.Items(0).Stream);
    ASSERT_EQ(stored.Images().Count(), 1);
    // A frame that holds nothing but clear and end must still load, with every pixel left at index
    // 0.
    for (uint8_t px : stored.Images()[0]->PixelData()) EXPECT_EQ(px, 0);
}

TEST_F(ExeBuilder, StripsWhatTheTemplateCarries) {
    // No trailer: everything. An extra block alone stays with the image.
    TMemoryStream whole;
    StripAppendedData(template_, whole);
    EXPECT_EQ(whole.Data(), pe_.Bytes);

    auto extraOnly = pe_.Bytes;
    const auto block = testing::Hex("A8 0C A9 0C 00 00 00 00 08 00 00 00 04 87 01 00");
    extraOnly.insert(extraOnly.end(), block.begin(), block.end());
    // A block that has no trailer after it counts as part of the image and is kept.
    WriteFileBytes(template_, extraOnly);
    TMemoryStream kept;
    StripAppendedData(template_, kept);
    EXPECT_EQ(kept.Data(), extraOnly);

    // A trailer whose numbers do not fit: no game is built from it.
    auto damaged = pe_.Bytes;
    const auto trailer = testing::Hex("FF FF 00 00 00 00 00 00 D1 D2 03 00");
    damaged.insert(damaged.end(), trailer.begin(), trailer.end());
    WriteFileBytes(template_, damaged);
    TMemoryStream none;
    EXPECT_THROW(StripAppendedData(template_, none), EExecDataError);
    // The damaged template stops the build before anything is written, so no game.exe appears.
    EXPECT_THROW(Build(dir_ / "game.exe", {}, template_), EExecDataError);
    EXPECT_FALSE(fs::exists(dir_ / "game.exe"));
}

TEST_F(ExeBuilder, RefusesToWriteOverTheTemplate) {
    EXPECT_THROW(Build(template_, {}, template_), EFCreateError);
    // The same path spelled through "." is refused as well.
    EXPECT_THROW(Build(dir_ / "." / "template.exe", {}, template_), EFCreateError);
    EXPECT_EQ(ReadFileBytes(template_), pe_.Bytes);
}

TEST_F(ExeBuilder, EmptyProjectStreamWritesNothing) {
    const fs::path out = dir_ / "game.exe";
    // A file already at the destination shows that the failing calls below neither overwrite it
    // nor remove it.
    WriteFileBytes(out, std::vector<uint8_t>{1, 2, 3});
    TMemoryStream empty, extra;
    EXPECT_FALSE(WriteStandaloneExe(template_, out, empty, extra));
    EXPECT_FALSE(BuildStandaloneExe(empty, project_, {}, out, template_));
    EXPECT_EQ(ReadFileBytes(out), (std::vector<uint8_t>{1, 2, 3}));
    // With an empty project stream no new file is created.
    EXPECT_FALSE(WriteStandaloneExe(template_, dir_ / "new.exe", empty, extra));
    EXPECT_FALSE(fs::exists(dir_ / "new.exe"));
}

TEST_F(ExeBuilder, TheProjectIconGoesIntoTheBuiltGame) {
    const fs::path fixtures = fs::path(MOSARO_FIXTURES_DIR) / "data";
    project_.Icon.LoadFromFile(fixtures / "red32.ico");
    const fs::path out = dir_ / "game.exe";
    ASSERT_TRUE(Build(out, {}, template_));
    const auto built = ReadFileBytes(out);
    const auto& ico = project_.Icon.Bytes();
    // The last 4264 bytes of the icon file, the size set in SetUp, must land at the template's
    // first icon image.
    EXPECT_TRUE(std::equal(ico.end() - 4264, ico.end(), built.begin() + static_cast<std::ptrdiff_t>(pe_.Image1)));

    // An icon without an image of the resource's size: nothing is written, an old file stays.
    project_.Icon.LoadFromFile(fixtures / "green16.ico");
    WriteFileBytes(out, std::vector<uint8_t>{7});
    // The build throws and leaves the old one-byte file in place.
    EXPECT_THROW(Build(out, {}, template_), Exception);
    EXPECT_EQ(ReadFileBytes(out), std::vector<uint8_t>{7});
}

TEST_F(ExeBuilder, ExtraPicturesReplaceThePuzzlePictures) {
    // The seed makes the new picture IDs repeatable.
    ScopedRandSeed seed(7);
    TMosaroProject2 target;
    // The two pictures added with 0 are replaced by the extra images, while the two added with 1
    // survive as wallpapers, as the counts below show.
    target.AddPicture(0).Name = "old 1";
    const uint32_t wallpaperID = target.AddPicture(1).ID;
    target.AddPicture(0).Name = "old 2";
    target.AddPicture(1);
    target.WallpaperIndex = 1;

    const fs::path out = dir_ / "game.exe";
    ASSERT_TRUE(Build(out, MakePictures(), template_));
    TMemoryStream project, extra;
    ASSERT_TRUE(ReadAppendedData(out, project, extra));
    TExtMosaroImages images;
    images.LoadFromStream(extra);
    ASSERT_EQ(images.Count(), 3);
    images.Items(1).ImageID = images.Items(0).ImageID;  // a repeated ID gets a new one
    images.Items(2).ImageID = 0x30000;                  // so does one of the wrong form
    target.Assign(images);

    std::vector<const TBMPData*> puzzle;
    int wallpapers = 0;
    for (const TBMPData& p : target.Pictures) {
        // In this test an ID below 65536 marks a puzzle picture.
        if (p.ID < 65536) {
            puzzle.push_back(&p);
        } else {
            ++wallpapers;
        }
    }
    EXPECT_EQ(wallpapers, 2);
    ASSERT_EQ(puzzle.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The replacements are named Image#0, Image#1 and Image#2 in the order of the images.
        EXPECT_EQ(puzzle[i]->Name, "Image#" + std::to_string(i));
        EXPECT_NE(puzzle[i]->ID, 0u);
        const TPictureSetting* setting = target.FindPictureSetting(puzzle[i]->ID);
        ASSERT_NE(setting, nullptr);
        // Each new puzzle picture gets a setting of 0 to 24 pieces.
        EXPECT_EQ(setting->MinPieces, 0);
        EXPECT_EQ(setting->MaxPieces, 24);
        // Every picture is now a JPEG file.
        TJPEGImage jpeg;
        TMemoryStream s(puzzle[i]->Stream);
        jpeg.LoadFromStream(s);
        EXPECT_EQ(jpeg.Width(), 8);
        EXPECT_EQ(jpeg.Height(), 6);
    }
    // The repeated ID was given a new one, so the two pictures no longer share an ID.
    EXPECT_NE(puzzle[0]->ID, puzzle[1]->ID);
    EXPECT_EQ(target.Pictures.at(static_cast<std::size_t>(target.WallpaperIndex)).ID, wallpaperID);
    // The wallpaper moved from index 1 to index 0 once the old puzzle picture ahead of it was
    // removed, and WallpaperIndex followed it.
    EXPECT_EQ(target.Pictures[0].ID, wallpaperID);
}

TEST(ExtMosaroImages, ReadsRecordsAndPassesOverWhatItCannotUse) {
    // Picture (JPEG, id 5), unknown tag, unknown format, unknown type, then the end record.
    const auto block = testing::Hex(
        "A8 0C"
        "AA 0C 02 00 00 00  05 00 00 00  00 01  FF D8"
        "10 00 03 00 00 00  01 02 03"
        "AA 0C 01 00 00 00  06 00 00 00  00 07  AA"
        "AA 0C 01 00 00 00  07 00 00 00  09 00  BB"
        "A9 0C 00 00 00 00"
        "AA 0C 01 00 00 00  08 00 00 00  00 00  CC");  // after the end: not read
    TMemoryStream s(block);
    TExtMosaroImages images;
    images.LoadFromStream(s);
    ASSERT_EQ(images.Count(), 1);
    EXPECT_EQ(images.Items(0).ImageID, 5u);
    EXPECT_EQ(images.Items(0).ImgFormat, ifJPEG);
    EXPECT_EQ(images.Items(0).Stream.Data(), testing::Hex("FF D8"));

    // Another block start leaves the collection as it was.
    TMemoryStream other(testing::Hex("A9 0C A9 0C 00 00 00 00"));
    images.LoadFromStream(other);
    EXPECT_EQ(images.Count(), 1);
    // A block cut short: reading stops where the stream ends, so a cut between two records reads
    // the whole records before it (the picture once the cut passes its record's end, byte 16); a
    // cut inside a record is a read error that leaves the collection as it was.
    const std::vector<std::size_t> recordEnds = {16, 25, 38, 51, 57};
    // Every length from 3 up to the end of the last record is tried.
    for (std::size_t n = 3; n <= recordEnds.back(); ++n) {
        SCOPED_TRACE(n);
        TMemoryStream cut(std::vector<uint8_t>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n)));
        TExtMosaroImages fresh;
        // Only a length that ends exactly on a record boundary loads without error.
        const bool betweenRecords = std::find(recordEnds.begin(), recordEnds.end(), n) != recordEnds.end();
        if (!betweenRecords) {
            EXPECT_THROW(fresh.LoadFromStream(cut), EReadError);
            EXPECT_EQ(fresh.Count(), 0);
            continue;
        }
        ASSERT_NO_THROW(fresh.LoadFromStream(cut));
        ASSERT_EQ(fresh.Count(), 1);
        EXPECT_EQ(fresh.Items(0).ImageID, 5u);
        EXPECT_EQ(fresh.Items(0).ImgType, itPicture);
        EXPECT_EQ(fresh.Items(0).ImgFormat, ifJPEG);
        EXPECT_EQ(fresh.Items(0).Stream.Data(), testing::Hex("FF D8"));
    }
    // A record length beyond the stream.
    TMemoryStream huge(testing::Hex("A8 0C AA 0C FF FF FF FF 05 00 00 00 00 01 FF D8"));
    EXPECT_THROW(images.LoadFromStream(huge), EReadError);
    // The failed load leaves the earlier single image in place.
    EXPECT_EQ(images.Count(), 1);
}

}  // namespace
}  // namespace mosaro
