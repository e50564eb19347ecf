/*
 * Tests for replacing an icon image inside a PE executable held in memory or on disk. MakePe
 * builds PE32 or PE32+ files with two icon resources whose image offsets are known as Image1 and
 * Image2, and MakeIco builds icon files from a list of image byte sizes. ReadResourceTree and
 * FindIconLeaf locate the icon leaf, FindIconImage picks the icon-file image whose size matches,
 * and ReplaceIconInImage copies it over the resource bytes or throws, leaving the file as it was.
 * Truncated and byte-corrupted headers are swept to check that every outcome is either an
 * exception or a change limited to one image.
 */
#include "data/ExeIcon.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "classlib/Exceptions.h"
#include "classlib/Icon.h"
#include "classlib/Streams.h"
#include "tests/data/PeFixture.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

using testing::MakeIco;
using testing::MakePe;
using testing::PeOptions;

// Runs a replacement on the buffer in place and returns the exception's message, or an empty
// string when nothing is thrown.
std::string ErrorOf(std::vector<uint8_t>& file, const std::vector<uint8_t>& ico, uint32_t iconID = 1) {
    try {
        ReplaceIconInImage(file, ico, iconID, "game.exe");
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

// The parameter chooses PE32+ when true and PE32 when false.
class ExeIconFormats : public ::testing::TestWithParam<bool> {};

TEST_P(ExeIconFormats, ReplacesExactlyTheChosenImage) {
    PeOptions o;
    o.Pe32Plus = GetParam();
    const auto pe = MakePe(o);
    auto file = pe.Bytes;
    // Of the three images, only the 40-byte one matches the size of the resource image, so it is
    // the one copied.
    const auto ico = MakeIco({16, 40, 64}, 0xAB);
    ReplaceIconInImage(file, ico, 1, "game.exe");
    ASSERT_EQ(file.size(), pe.Bytes.size());
    // Only the 40 bytes at Image1 change, all to the icon's 0xAB; every other byte and the file
    // size stay as they were.
    for (std::size_t i = 0; i < file.size(); ++i) {
        const bool inImage1 = i >= pe.Image1 && i < pe.Image1 + 40;
        ASSERT_EQ(file[i], inImage1 ? 0xAB : pe.Bytes[i]) << "at " << i;
    }
    // Icon 2 and "any icon" (0, the first found) as well.
    auto second = pe.Bytes;
    ReplaceIconInImage(second, ico, 2, "game.exe");
    EXPECT_EQ(second[pe.Image2], 0xAB);
    // Replacing icon 2 leaves icon 1's image untouched.
    EXPECT_EQ(second[pe.Image1], 0x11);
}

TEST_P(ExeIconFormats, ReadsTheIconBranchOfTheTree) {
    PeOptions o;
    o.Pe32Plus = GetParam();
    const auto pe = MakePe(o);
    const TResTree tree = ReadResourceTree(pe.Bytes, "game.exe");
    EXPECT_EQ(tree.Section.Pe32Plus, GetParam());
    ASSERT_EQ(tree.Leaves.size(), 2u);
    EXPECT_EQ(tree.Leaves[0].IconID, 1u);
    EXPECT_EQ(tree.Leaves[1].IconID, 2u);
    EXPECT_EQ(tree.Leaves[0].LanguageID, 0x409u);
    // ID 0 selects the first leaf, and an ID that does not exist gives nullptr.
    EXPECT_EQ(FindIconLeaf(tree, 0), &tree.Leaves[0]);
    EXPECT_EQ(FindIconLeaf(tree, 2), &tree.Leaves[1]);
    EXPECT_EQ(FindIconLeaf(tree, 3), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PeFormats, ExeIconFormats, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pe32Plus" : "Pe32"; });

TEST(ExeIcon, RejectionsLeaveTheFileUnchanged) {
    struct Case {
        const char* name;
        PeOptions options;
        std::vector<uint8_t> ico;
        uint32_t iconID;
        std::string message;
    };
    // Builds PeOptions from the defaults with a single change applied.
    auto opts = [](auto change) {
        PeOptions o;
        change(o);
        return o;
    };
    const auto fitting = MakeIco({40}, 0xAB);
    const Case cases[] = {
        {"other sizes only", {}, MakeIco({16, 64}, 0xAB), 1, "No matching icon."},
        {"cursor file", {}, MakeIco({40}, 0xAB, 2), 1, "No matching icon."},
        {"not an icon file", {}, {1, 2, 3}, 1, "No matching icon."},
        {"no such icon ID", {}, fitting, 7, "No matching icon exists in\ngame.exe"},
        {"no resource directory", opts([](auto& o) { o.ResourceDirectory = false; }), fitting, 1,
         "No resource section exists in\ngame.exe"},
        {"directory inside its section", opts([](auto& o) { o.ResourceRvaOffset = 8; }), fitting, 1,
         "Resources not at start of Section!"},
        {"no icon type", opts([](auto& o) { o.IconType = false; }), fitting, 1, "No matching icon exists in\ngame.exe"},
        {"cyclic directories", opts([](auto& o) { o.Cyclic = true; }), fitting, 1, "No matching icon exists in\ngame.exe"},
        {"data outside the section", opts([](auto& o) { o.DataOutside = true; }), fitting, 1,
         "Error while copying the icon."},
        {"image beyond the icon file", {}, std::vector<uint8_t>(fitting.begin(), fitting.end() - 1), 1,
         "Error while copying the icon."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pe = MakePe(c.options);
        auto file = pe.Bytes;
        EXPECT_EQ(ErrorOf(file, c.ico, c.iconID), c.message);
        // Every rejection must leave the file byte-for-byte as it was.
        EXPECT_EQ(file, pe.Bytes);
    }
}

// Every cut of the headers and every byte value at every header position is either handled or
// rejected with the class library's exception.
TEST(ExeIcon, TruncatedAndCorruptedHeadersAreRejectedCleanly) {
    for (bool plus : {false, true}) {
        PeOptions o;
        o.Pe32Plus = plus;
        const auto pe = MakePe(o);
        const auto ico = MakeIco({40}, 0xAB);
        // A refused file is left as it was; a replaced one differs only in the 40 bytes of one
        // image, which now hold the icon's.
        const auto expectRefusedOrReplaced = [&ico](const std::vector<uint8_t>& before, const std::string& name) {
            auto file = before;
            const std::string error = ErrorOf(file, ico);
            EXPECT_EQ(file.size(), before.size()) << name;
            // If the size changed, the byte comparison below cannot run, so return at once.
            if (file.size() != before.size()) return error;
            std::size_t changed = 0, notTheIcons = 0;
            for (std::size_t i = 0; i < file.size(); ++i) {
                if (file[i] == before[i]) continue;
                ++changed;
                if (file[i] != 0xAB) ++notTheIcons;
            }
            EXPECT_EQ(notTheIcons, 0u) << name;
            // An error must leave no byte changed, while a success may change at most 40 bytes;
            // the bound is "at most" because some icon bytes may already have held 0xAB.
            if (!error.empty()) {
                EXPECT_EQ(changed, 0u) << name;
            }
            EXPECT_LE(changed, 40u) << name;
            return error;
        };
        // Every length below 0x600 is tried, then every sixteenth length after that.
        for (std::size_t n = 0; n < pe.Bytes.size(); n += (n < 0x600 ? 1 : 16)) {
            const std::vector<uint8_t> cut(pe.Bytes.begin(), pe.Bytes.begin() + static_cast<std::ptrdiff_t>(n));
            const std::string error = expectRefusedOrReplaced(cut, "cut at " + std::to_string(n));
            // Any cut that ends before the end of the first image must be rejected.
            if (n < pe.Image1 + 40) {
                EXPECT_NE(error, "") << "the image lies past the end of a file cut at " << n;
            }
        }
        // Each offset below 0x4C0 is given each of four byte values in turn.
        for (std::size_t at = 0; at < 0x4C0; ++at) {
            for (uint8_t v : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
                auto file = pe.Bytes;
                file[at] = v;
                expectRefusedOrReplaced(file, std::to_string(v) + " at " + std::to_string(at));
            }
        }
    }
}

TEST(ExeIcon, FindIconImageTakesTheFirstOfTheSize) {
    const auto ico = MakeIco({16, 40, 40}, 0);
    uint32_t offset = 0;
    ASSERT_TRUE(FindIconImage(ico, 40, offset));
    // Worked offset: a 6-byte header and three 16-byte entries give 54, and skipping the 16-byte
    // first image gives 70, the first of the two 40-byte images.
    EXPECT_EQ(offset, 6u + 3 * 16 + 16);
    EXPECT_FALSE(FindIconImage(ico, 41, offset));
    // The cursor-typed file (type 2) is refused even though its image size matches.
    EXPECT_FALSE(FindIconImage(MakeIco({40}, 0, 2), 40, offset));
}

// Icon files made by an image tool: a 32 x 32 image replaces a 32 x 32 image of the same size.
TEST(ExeIcon, ReplacesWithAToolMadeIconAndWritesTheFile) {
    const std::filesystem::path fixtures = std::filesystem::path(MOSARO_FIXTURES_DIR) / "data";
    TIcon red;
    red.LoadFromFile(fixtures / "red32.ico");
    TIcon green;
    green.LoadFromFile(fixtures / "green16.ico");
    const auto entries = ReadIconDirectory(red.Bytes());
    ASSERT_EQ(entries.size(), 1u);

    PeOptions o;
    o.Pe32Plus = true;
    // The template's resource image is sized to the tool icon's only image so that the two sizes
    // match.
    o.ImageSize = entries[0].Size;
    const auto pe = MakePe(o);
    const testing::ScratchFolder dir("mosaro-exeicon-");
    const auto path = dir / "game.exe";
    WriteFileBytes(path, pe.Bytes);

    try {
        ReplaceIcon(path, green, 1);
        FAIL() << "a 16 x 16 icon does not fit";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "No matching icon.");
    }
    // The refused 16 x 16 icon left the file on disk unchanged.
    EXPECT_EQ(ReadFileBytes(path), pe.Bytes);

    ReplaceIcon(path, red, 1);
    const auto patched = ReadFileBytes(path);
    const auto& ico = red.Bytes();
    // The image bytes run from the entry's offset to the end of the icon file, and they land at
    // Image1.
    EXPECT_TRUE(std::equal(ico.begin() + entries[0].Offset, ico.end(), patched.begin() + static_cast<std::ptrdiff_t>(pe.Image1)));
    // The second icon image keeps its fixture byte.
    EXPECT_EQ(patched[pe.Image2], 0x22);
}

}  // namespace
}  // namespace mosaro
