// The enhanced-metafile picture: its size from the frame, the checks of its records, loading by
// extension.
#include "classlib/Metafile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "classlib/Streams.h"
#include "tests/support/MetafileMaker.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

using Bytes = std::vector<uint8_t>;

// Wraps the bytes in a memory stream so a test can load a picture straight from a vector.
void Load(TMetafile& metafile, const Bytes& bytes) {
    TMemoryStream stream(bytes);
    metafile.LoadFromStream(stream);
}

TEST(Metafile, ItsSizeIsTheFrameAtNinetySixPixelsPerInch) {
    TMetafile metafile;
    EXPECT_TRUE(metafile.Empty());
    // One inch by a quarter inch, then a frame of 1.5 pixels that rounds up.
    Load(metafile, testing::MakeMetafile(2540, 635));
    // The frame is in hundredths of a millimetre, so 2540 is one inch and gives 96 pixels, and 635
    // gives 24; in the next load 40 gives 40 * 96 / 2540 = 1.51, which becomes 2.
    EXPECT_EQ(metafile.Width(), 96);
    EXPECT_EQ(metafile.Height(), 24);
    Load(metafile, testing::MakeMetafile(40, 2540));
    EXPECT_EQ(metafile.Width(), 2);
    TMemoryStream out;
    metafile.SaveToStream(out);
    // Saving writes back exactly the bytes that were loaded.
    EXPECT_EQ(Bytes(out.Bytes().begin(), out.Bytes().end()), testing::MakeMetafile(40, 2540));
}

TEST(Metafile, BytesAfterTheStatedSizeAreNotKept) {
    Bytes bytes = testing::MakeMetafile(254, 254);
    const std::size_t size = bytes.size();
    bytes.insert(bytes.end(), {1, 2, 3, 4});
    TMetafile metafile;
    Load(metafile, bytes);
    // The size stated in the header bounds what is kept, so the four extra bytes are dropped.
    EXPECT_EQ(metafile.Bytes().size(), size);
}

struct BadCase {
    const char* name;
    Bytes bytes;
};

// Writes value little-endian into the four bytes at offset at of a valid 254 by 254 metafile; for
// example, 4096 becomes 00 10 00 00.
Bytes Patched(std::size_t at, uint32_t value) {
    Bytes b = testing::MakeMetafile(254, 254);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return b;
}

// Truncates a valid metafile to size bytes.
Bytes CutShort(std::size_t size) {
    Bytes b = testing::MakeMetafile(254, 254);
    b.resize(size);
    return b;
}

class MetafileRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(MetafileRefused, IsAnInvalidGraphic) {
    TMetafile metafile;
    // A valid picture is loaded first: 254 * 96 / 2540 = 9.6 becomes 10 pixels, so the check at
    // the end shows that a refused load leaves the earlier picture in place.
    Load(metafile, testing::MakeMetafile(254, 254));
    try {
        Load(metafile, GetParam().bytes);
        // Reached only if the broken bytes load without throwing.
        FAIL() << "loaded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Metafile is not valid");
    }
    EXPECT_EQ(metafile.Width(), 10) << "the picture stays as it was";
}

// Each case breaks one check on an otherwise valid file, and the name lambda turns the case name
// into the generated test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, MetafileRefused,
    ::testing::Values(BadCase{"Nothing", {}}, BadCase{"NotAHeader", Patched(0, 2)},
                      BadCase{"NoSignature", Patched(40, 0x464D4521)},
                      BadCase{"HeaderTooShort", Patched(4, 84)},
                      BadCase{"StatedSizeBeyondTheBytes", Patched(48, 4096)},
                      BadCase{"EmptyFrame", Patched(32, 0)},
                      BadCase{"FrameBeyondAnyBitmap", Patched(32, 0x7FFFFFFF)},
                      BadCase{"RecordSizeBelowEight", Patched(92, 4)},
                      BadCase{"RecordSizeNotAMultipleOfFour", Patched(92, 22)},
                      BadCase{"RecordPastTheEnd", Patched(92, 400)},
                      BadCase{"NoEndRecord", Patched(88, 70)},
                      BadCase{"CutShort", CutShort(60)}),
    [](const auto& info) { return std::string(info.param.name); });

// The extension is upper case, yet it still selects the metafile format.
TEST(Metafile, PicturesLoadEmfFilesAsMetafiles) {
    testing::ScratchFolder dir{"mosaro-metafile-"};
    const auto path = dir / "drawing.EMF";
    WriteFileBytes(path, testing::MakeMetafile(508, 254));
    TPicture picture;
    picture.LoadFromFile(path);
    auto* metafile = dynamic_cast<TMetafile*>(picture.Graphic());
    ASSERT_NE(metafile, nullptr);
    // 508 units give 508 * 96 / 2540 = 19.2, which becomes 19, and 254 units give 9.6, which
    // becomes 10, so sizes round to the nearest pixel.
    EXPECT_EQ(picture.Width(), 19);
    EXPECT_EQ(picture.Height(), 10);
}

}  // namespace
}  // namespace mosaro
