/*
 * Tests the search for a project block, and an optional extra block, appended after an executable
 * image. Assemble lays a file out as image, project, a 12-byte project trailer holding project
 * length, image length and magic, then optionally the extra block with an 8-byte trailer of its
 * length and magic. FindAppendedBlocks reports that layout from the bytes, and ReadAppendedData
 * copies the blocks into two output streams. Reading returns false when nothing is appended and
 * throws EReadError on a damaged tail; in both cases the outputs are left empty.
 */
#include "data/AppendedData.h"

#include <gtest/gtest.h>

#include "classlib/ByteReader.h"
#include "classlib/Exceptions.h"
#include "classlib/Streams.h"

namespace mosaro {
namespace {

// Image + project (+ extra block with its trailer), laid out as a built game.
std::vector<uint8_t> Assemble(const std::vector<uint8_t>& image, const std::vector<uint8_t>& project,
                              const std::vector<uint8_t>* extra) {
    ByteWriter w;
    w.Bytes(image);
    w.Bytes(project);
    w.U32(static_cast<uint32_t>(project.size()));
    // The image length is also the project's offset, 9 bytes for kImage.
    w.U32(static_cast<uint32_t>(image.size()));
    w.U32(kProjectTrailerMagic);
    if (extra) {
        w.Bytes(*extra);
        w.U32(static_cast<uint32_t>(extra->size()));
        w.U32(kExtraTrailerMagic);
    }
    return w.Take();
}

const std::vector<uint8_t> kImage = {'M', 'Z', 1, 2, 3, 4, 5, 6, 7};
const std::vector<uint8_t> kProject = {0xAD, 0xDE, 0, 0, 9, 8, 7};
// Only the fixtures' sizes enter the layout checks: 9, 7 and 8 bytes, giving a 28-byte file
// without the extra block and a 44-byte file with it.
const std::vector<uint8_t> kExtra = {0xA8, 0x0C, 0xA9, 0x0C, 0, 0, 0, 0};

TEST(AppendedData, FindsProjectAlone) {
    const auto file = Assemble(kImage, kProject, nullptr);
    const TAppendedLayout layout = FindAppendedBlocks(file);
    EXPECT_FALSE(layout.Damaged);
    EXPECT_TRUE(layout.HasProject);
    EXPECT_FALSE(layout.HasExtra);
    EXPECT_EQ(layout.ProjectOffset, kImage.size());
    EXPECT_EQ(layout.ProjectLength, kProject.size());
    EXPECT_EQ(layout.ImageLength, kImage.size());
}

TEST(AppendedData, FindsProjectTrailerJustBeforeTheExtraBlock) {
    const auto file = Assemble(kImage, kProject, &kExtra);
    const TAppendedLayout layout = FindAppendedBlocks(file);
    EXPECT_TRUE(layout.HasProject);
    EXPECT_TRUE(layout.HasExtra);
    // The extra block starts after image, project and project trailer: 9 + 7 + 12 = 28.
    EXPECT_EQ(layout.ExtraOffset, kImage.size() + kProject.size() + 12);
    EXPECT_EQ(layout.ExtraLength, kExtra.size());
    EXPECT_EQ(layout.ImageLength, kImage.size());

    TMemoryStream in(file), project, extra;
    ASSERT_TRUE(ReadAppendedData(in, project, extra));
    EXPECT_EQ(project.Data(), kProject);
    EXPECT_EQ(extra.Data(), kExtra);
    // The project stream comes back rewound to its start.
    EXPECT_EQ(project.Position(), 0);
}

// A zero-length project with a valid trailer still counts as present.
TEST(AppendedData, EmptyProjectStreamIsStillAProject) {
    const auto file = Assemble(kImage, {}, nullptr);
    const TAppendedLayout layout = FindAppendedBlocks(file);
    EXPECT_TRUE(layout.HasProject);
    EXPECT_EQ(layout.ProjectLength, 0u);
}

TEST(AppendedData, NothingAppended) {
    // An empty file, one shorter than any trailer, and an image with no trailer all have nothing
    // appended; the whole file is image.
    for (const auto& file : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3}, kImage}) {
        const TAppendedLayout layout = FindAppendedBlocks(file);
        EXPECT_FALSE(layout.Damaged);
        EXPECT_FALSE(layout.HasProject);
        EXPECT_FALSE(layout.HasExtra);
        EXPECT_EQ(layout.ImageLength, file.size());
        // Each output starts with one byte, so a size of 0 afterwards shows that a failed read
        // empties them.
        TMemoryStream in(file), project(std::vector<uint8_t>{1}), extra(std::vector<uint8_t>{1});
        EXPECT_FALSE(ReadAppendedData(in, project, extra));
        EXPECT_EQ(project.Size(), 0);
        EXPECT_EQ(extra.Size(), 0);
    }
}

TEST(AppendedData, ExtraBlockWithoutProjectKeepsTheWholeFileAsImage) {
    ByteWriter w;
    w.Bytes(kImage);
    w.Bytes(kExtra);
    w.U32(static_cast<uint32_t>(kExtra.size()));
    w.U32(kExtraTrailerMagic);
    const auto file = w.Take();
    const TAppendedLayout layout = FindAppendedBlocks(file);
    EXPECT_FALSE(layout.Damaged);
    EXPECT_TRUE(layout.HasExtra);
    EXPECT_FALSE(layout.HasProject);
    EXPECT_EQ(layout.ImageLength, file.size());
    // A game never carries such a tail: at start-up it is a damaged one.
    TMemoryStream in(file), project, extra;
    // The extra block is cleared even though its own trailer was valid.
    EXPECT_THROW(ReadAppendedData(in, project, extra), EReadError);
    EXPECT_EQ(extra.Size(), 0);
}

// A trailer magic whose numbers do not describe the file: nothing is read from it, and reading the
// game's tail raises, so that the start reports the game as damaged.
TEST(AppendedData, InconsistentTrailersAreDamaged) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
        bool withExtra;
    };
    auto putU32 = [](std::vector<uint8_t>& f, std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    const std::size_t projEnd = kImage.size() + kProject.size() + 12;
    // In the 28-byte file the project length sits at offset 16 and the image length at 20; with
    // the extra block, f.size() - 8 is the extra length field.
    const Case cases[] = {
        {"length too long", [&](auto& f) { putU32(f, f.size() - 12, 100); }, false},
        {"length huge", [&](auto& f) { putU32(f, f.size() - 12, 0xFFFFFFFF); }, false},
        {"start beyond file", [&](auto& f) { putU32(f, f.size() - 8, 0xFFFFFFF0); }, false},
        {"start one short", [&](auto& f) { putU32(f, f.size() - 8, static_cast<uint32_t>(kImage.size() - 1)); }, false},
        {"start and length overflowing",
         [&](auto& f) {
             putU32(f, f.size() - 8, 0xFFFFFFF0);
             // Start 0xFFFFFFF0 plus length 32 wraps in 32 bits to 16, the project's true end, so
             // only a check that avoids the wrap rejects it.
             putU32(f, f.size() - 12, static_cast<uint32_t>(0x10 + kImage.size() + kProject.size()));
         },
         false},
        {"length over the trailer", [&](auto& f) { putU32(f, f.size() - 12, static_cast<uint32_t>(kProject.size() + 4)); }, false},
        {"block longer than file", [&](auto& f) { putU32(f, f.size() - 8, 0xFFFFFFFF); }, true},
        {"block just too long", [&](auto& f) { putU32(f, f.size() - 8, static_cast<uint32_t>(f.size() - 7)); }, true},
        {"block misplaces project trailer", [&](auto& f) { putU32(f, f.size() - 8, static_cast<uint32_t>(kExtra.size() + 4)); }, true},
        {"project length under extra", [&](auto& f) { putU32(f, projEnd - 12, 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = Assemble(kImage, kProject, c.withExtra ? &kExtra : nullptr);
        c.spoil(file);
        const TAppendedLayout layout = FindAppendedBlocks(file);
        // A misplaced project trailer is simply not found; the others are damaged.
        if (std::string(c.name) == "block misplaces project trailer") {
            EXPECT_FALSE(layout.HasProject);
        } else {
            EXPECT_TRUE(layout.Damaged);
            EXPECT_FALSE(layout.HasProject);
            EXPECT_EQ(layout.ImageLength, file.size());
        }
        TMemoryStream in(file), project(std::vector<uint8_t>{1}), extra(std::vector<uint8_t>{1});
        // Every spoiled case throws, including the misplaced trailer, which leaves an extra block
        // without a project.
        EXPECT_THROW(ReadAppendedData(in, project, extra), EReadError);
        EXPECT_EQ(project.Size(), 0);
        EXPECT_EQ(extra.Size(), 0);
    }
}

// Every truncation of a built file is either a consistent layout or rejected, never a read outside.
TEST(AppendedData, TruncationsNeverReadOutside) {
    const auto full = Assemble(kImage, kProject, &kExtra);
    // Every prefix length from 0 up to the full 44 bytes is tried.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const std::vector<uint8_t> file(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        const TAppendedLayout layout = FindAppendedBlocks(file);
        if (layout.HasProject) {
            // The 12 and 8 are the two trailers' sizes, so any reported block and its trailer must
            // fit within the first n bytes.
            EXPECT_LE(layout.ProjectOffset + layout.ProjectLength + 12, n);
        }
        if (layout.HasExtra) {
            EXPECT_LE(layout.ExtraOffset + layout.ExtraLength + 8, n);
        }
        EXPECT_LE(layout.ImageLength, n);
        TMemoryStream in(file), project, extra;
        // Cut right after the project trailer, the file is a game without extra pictures.
        const std::size_t projectEnd = kImage.size() + kProject.size() + 12;
        // Only the full file, or one cut right after the project trailer at 28 bytes, reads as a
        // game.
        EXPECT_EQ(ReadAppendedData(in, project, extra), n == full.size() || n == projectEnd);
    }
}

TEST(AppendedData, StreamPositionIsKept) {
    TMemoryStream in(Assemble(kImage, kProject, nullptr));
    in.SetPosition(3);
    // Searching a stream leaves its position where the caller had put it.
    EXPECT_TRUE(FindAppendedBlocks(in).HasProject);
    EXPECT_EQ(in.Position(), 3);
}

}  // namespace
}  // namespace mosaro
