// The file structure: signature, header, frames, extensions, warnings, size limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "gif/GifExtensions.h"
#include "tests/gif/GifTestUtil.h"

namespace mosaro {
namespace {

using namespace giftest;

// A 2x2 frame of index 1 with minimum code size 2.
std::vector<uint8_t> SmallFrameData() {
    // With minimum code size 2, clear is 4 and end is 5, and codes start at 3 bits. After the
    // clear, two codes of 1 add table entries 6 and 7. The next free code then reaches 8, so the
    // width grows to 4 bits. That is why the fourth 1 and the end code are written at 4 bits. Four
    // codes of 1 give the 2x2 frame of index 1.
    BitPacker p;
    for (int code : {4, 1, 1, 1}) p.Put(code, 3);
    p.Put(1, 4);
    p.Put(5, 4);
    // The leading byte is the minimum code size, followed by the packed codes as data sub-blocks.
    std::vector<uint8_t> v = {2};
    Append(v, SubBlocks(p.Finish()));
    return v;
}

// Builds a whole 2x2 file: a header with a 4-entry global map, any extensions placed before the
// frame, a descriptor with the given packed flags, the frame data and the 0x3B trailer.
std::vector<uint8_t> SmallFile(const std::vector<uint8_t>& extensions = {}, uint8_t packed = 0) {
    std::vector<uint8_t> v = Header(2, 2, 4);
    Append(v, extensions);
    Append(v, Descriptor(0, 0, 2, 2, packed));
    Append(v, SmallFrameData());
    v.push_back(0x3B);
    return v;
}

void ExpectGifError(const std::vector<uint8_t>& bytes, const char* message) {
    TGIFImage image;
    Warnings warnings;
    // With a warning collector attached, warnings are gathered instead of raised, so only a real
    // error reaches the catch.
    warnings.Attach(image);
    try {
        Load(image, bytes);
        FAIL() << "no exception, expected " << message;
    } catch (const GIFException& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

TEST(GifSignature, JunkInFrontAndCaseAndVersion) {
    struct Case {
        int junk;
        const char* signature;
        bool loads;
    };
    // Per this table, a signature at the start or after exactly 4 junk bytes loads, but 3 or 5
    // junk bytes do not. "gif" in lower case loads, as does a "GIF" signature with an unknown
    // version. A wrong letter in "GIF" is refused.
    for (Case c : {Case{0, "GIF89a", true}, Case{4, "GIF89a", true}, Case{3, "GIF89a", false},
                   Case{5, "GIF89a", false}, Case{0, "gif89a", true}, Case{0, "GIFxyz", true},
                   Case{0, "GIB89a", false}}) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(c.junk), 'x');
        std::vector<uint8_t> file = SmallFile();
        // Overwrites the file's own 6 signature bytes before the junk is put in front.
        std::copy(c.signature, c.signature + 6, file.begin());
        Append(bytes, file);
        TGIFImage image;
        TMemoryStream stream(bytes);
        stream.SetPosition(0);
        if (c.loads) {
            image.LoadFromStream(stream);
            EXPECT_EQ(image.Images().Count(), 1) << c.junk << c.signature;
        } else {
            try {
                image.LoadFromStream(stream);
                ADD_FAILURE() << "loaded " << c.junk << " " << c.signature;
            } catch (const GIFException& e) {
                EXPECT_STREQ(e.what(), kMsgInvalidSignature);
                // A refused load puts the stream back where it started.
                EXPECT_EQ(stream.Position(), 0) << "the position is restored";
            }
        }
    }
}

TEST(GifHeader, WritesVersionAndPackedFields) {
    TGIFImage image;
    Load(image, SmallFile());
    auto bytes = Save(image);
    // Saved as 87a because nothing in the image needs 89a; setting a non-zero aspect ratio below
    // switches it to 89a.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a") << "no 89a feature in use";
    // Byte 10 is the screen's packed byte: it follows the 6 signature bytes and the 2-byte width
    // and height.
    EXPECT_EQ(bytes[10], 0x91) << "map of 4 entries: 0x80 | 1 << 4 | 1";

    image.Header().SetAspectRatio(49);
    bytes = Save(image);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");

    image.Header().SetAspectRatio(0);
    // The map is refilled with 3 colours. It is still stored as 4 entries, so the packed byte
    // stays 0x91 and the 12 bytes after the 13-byte header end in one black entry.
    image.Header().ColorMap().Clear();
    image.Header().ColorMap().Add({1, 2, 3});
    image.Header().ColorMap().Add({4, 5, 6});
    image.Header().ColorMap().Add({7, 8, 9});
    bytes = Save(image);
    EXPECT_EQ(bytes[10], 0x91);
    // Makes sure at least 12 bytes follow the header before they are sliced out.
    EXPECT_EQ(bytes.size() - 13 > 12u, true);
    const std::vector<uint8_t> map(bytes.begin() + 13, bytes.begin() + 25);
    EXPECT_EQ(map, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0})) << "padded to 2^bits";
}

TEST(GifHeader, EmptyMapAndNoFrames) {
    TGIFImage image;
    TMemoryStream out;
    try {
        // Saving an image with no frames and no map fails with the unsupported-version error.
        image.SaveToStream(out);
        FAIL();
    } catch (const GIFException& e) {
        EXPECT_STREQ(e.what(), kMsgUnsupportedVersion);
    }
    image.Header().Prepare();
    // Prepare fills in the packed byte even while the map is empty; the test pins that result.
    EXPECT_EQ(image.Header().Packed(), 0x77);
}

TEST(GifFrame, InterlaceKeptOnlyWithoutLocalMap) {
    TGIFImage image;
    // Packed flag 0x40 on the descriptor marks the frame as interlaced.
    Load(image, SmallFile({}, 0x40));
    auto bytes = Save(image);
    TGIFImage again;
    Load(again, bytes);
    // With no local map, the interlace flag survives a save and reload, and the pixels still
    // decode to index 1.
    EXPECT_TRUE(again.Images()[0]->Interlaced());
    EXPECT_EQ(again.Images()[0]->Pixel(1, 1), 1);

    // Giving the frame a 2-entry local map makes the save drop the interlace flag, while the local
    // map and pixel indices still round-trip.
    image.Images()[0]->ColorMap().Add({9, 9, 9});
    image.Images()[0]->ColorMap().Add({8, 8, 8});
    bytes = Save(image);
    TGIFImage local;
    Load(local, bytes);
    EXPECT_FALSE(local.Images()[0]->Interlaced());
    EXPECT_EQ(local.Images()[0]->ColorMap().Count(), 2);
    EXPECT_EQ(local.Images()[0]->Pixel(1, 1), 1);
}

// One load case: a name for failure messages, the file's bytes and the warnings expected, in
// order.
struct WarningCase {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<std::string> warnings;
};

std::vector<uint8_t> WidthZeroFile() {
    std::vector<uint8_t> v = Header(2, 2, 4);
    // A descriptor of width 0 on a 2x2 screen; the frame takes the screen width (checked below)
    // and warns that it exceeds the screen.
    Append(v, Descriptor(0, 0, 0, 2));
    Append(v, SmallFrameData());
    v.push_back(0x3B);
    return v;
}

std::vector<uint8_t> UnknownBlockFile() {
    std::vector<uint8_t> v = SmallFile();
    // Replacing the 0x3B trailer with 0x99 gives two warnings in order: first the unknown block,
    // then the invalid trailer.
    v.back() = 0x99;
    return v;
}

TEST(GifWarnings, EachCaseGivesItsWarningAndLoads) {
    // A transparent index of 4 equals the count of the 4-entry map, so the map grows to make room.
    // An index of 9 is past the end and only warns.
    const std::vector<WarningCase> cases = {
        {"WidthZero", WidthZeroFile(), {kMsgExceedsScreen}},
        {"TransparentIndexEqualsCount", SmallFile(GraphicControl(1, 0, 4)), {kMsgColorMapExpanded}},
        {"TransparentIndexBeyondCount", SmallFile(GraphicControl(1, 0, 9)), {kMsgInvalidColorIndex}},
        {"TwoGraphicControls", SmallFile([] {
             auto v = GraphicControl(1, 7, 2);
             Append(v, GraphicControl(0, 9, 0));
             return v;
         }()),
         {kMsgMultipleGCE}},
        {"UnknownBlock", UnknownBlockFile(), {kMsgUnknownBlock, kMsgInvalidTrailer}},
    };
    for (const auto& c : cases) {
        TGIFImage image;
        Warnings warnings;
        warnings.Attach(image);
        // Each of these files still loads at least one frame despite its warnings.
        Load(image, c.file);
        EXPECT_EQ(warnings.messages, c.warnings) << c.name;
        EXPECT_GE(image.Images().Count(), 1) << c.name;
    }
}

TEST(GifWarnings, WithoutHandlerOnlyErrorsRaise) {
    TGIFImage image;
    // With no warning handler a warning is dropped and the frame still takes the screen width;
    // only the error severity raises.
    Load(image, WidthZeroFile());  // a warning, no handler: loads
    EXPECT_EQ(image.Images()[0]->Width(), 2);
    EXPECT_THROW(image.Warning(nullptr, svError, "boom"), GIFException);
}

TEST(GifFrame, WidthZeroTakesTheScreenSize) {
    TGIFImage image;
    Load(image, WidthZeroFile());
    EXPECT_EQ(image.Images()[0]->Width(), 2);
    EXPECT_EQ(image.Images()[0]->Height(), 2);
}

TEST(GifExtensions, TransparentIndexGrowsTheMapByBlack) {
    TGIFImage image;
    // Transparent index 4 with a 4-entry map grows the global map to 5 entries, and the new entry
    // is a default TGIFColor.
    Load(image, SmallFile(GraphicControl(1, 0, 4)));
    TGIFSubImage* f = image.Images()[0];
    EXPECT_TRUE(f->Transparent());
    EXPECT_EQ(f->TransparentColorIndex(), 4);
    ASSERT_EQ(image.Header().ColorMap().Count(), 5);
    EXPECT_EQ(image.Header().ColorMap().Colors()[4], TGIFColor{});
}

TEST(GifExtensions, FirstGraphicControlGovernsSecondStays) {
    auto gces = GraphicControl(1, 7, 2);
    Append(gces, GraphicControl(0, 9, 0));
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    // Two graphic control blocks precede one frame. The first one (delay 7, flags 1) governs the
    // frame, and the second stays in its extension list.
    Load(image, SmallFile(gces));
    TGIFSubImage* f = image.Images()[0];
    ASSERT_EQ(f->Extensions().Count(), 2);
    ASSERT_NE(f->GraphicControlExtension(), nullptr);
    EXPECT_EQ(f->GraphicControlExtension()->Delay(), 7);
    EXPECT_TRUE(f->Transparent());
    // Both are written back.
    TGIFImage again;
    Warnings w2;
    w2.Attach(again);
    Load(again, Save(image));
    EXPECT_EQ(again.Images()[0]->Extensions().Count(), 2);
    // Deleting the governing block clears the frame's transparency.
    f->Extensions().Delete(0);
    // The remaining second block is not promoted, so once the first is deleted the frame has no
    // governing block and loses its transparency.
    EXPECT_EQ(f->GraphicControlExtension(), nullptr);
    EXPECT_FALSE(f->Transparent());
}

// Builds an application extension: introducer 0x21 and label 0xFF, the given header size byte, the
// identifier bytes, each data block prefixed with its length, and a zero terminator.
std::vector<uint8_t> AppBlock(uint8_t size, const std::string& ident, std::vector<std::vector<uint8_t>> blocks) {
    std::vector<uint8_t> v;
    v.reserve(3 + ident.size());
    v.push_back(0x21);
    v.push_back(0xFF);
    v.push_back(size);
    for (char c : ident) v.push_back(static_cast<uint8_t>(c));
    for (const auto& b : blocks) {
        v.push_back(static_cast<uint8_t>(b.size()));
        Append(v, b);
    }
    v.push_back(0);
    return v;
}

TEST(GifExtensions, ApplicationBlocksByIdentifierAndSize) {
    // NETSCAPE2.0 and ANIMEXTS1.0 are both read as loop blocks. The test expects 5 loops from the
    // sub-block {1, 5, 0} and a buffer size of 16 from the one holding 0x10.
    auto exts = AppBlock(11, "NETSCAPE2.0", {{1, 5, 0}, {2, 0x10, 0, 0, 0}});
    Append(exts, AppBlock(11, "ANIMEXTS1.0", {{1, 7, 0}}));
    // An identifier the reader does not know is kept as an unknown application block with every
    // data sub-block.
    Append(exts, AppBlock(11, "ACMEDATA1.0", {{1, 2, 3}, {'x', 'y'}}));
    // Header size 10 with a 10-character identifier; it is read as an unknown block, not refused.
    Append(exts, AppBlock(10, "SHORTID1.0", {{4, 4}}));
    TGIFImage image;
    Load(image, SmallFile(exts));
    auto& list = image.Images()[0]->Extensions();
    ASSERT_EQ(list.Count(), 4);
    auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(list.Extensions(0));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->Loops(), 5);
    EXPECT_EQ(loop->BufferSize(), 16u);
    auto* anim = dynamic_cast<TGIFAppExtNSLoop*>(list.Extensions(1));
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->Loops(), 7);
    auto* acme = dynamic_cast<TGIFUnknownAppExtension*>(list.Extensions(2));
    ASSERT_NE(acme, nullptr);
    ASSERT_EQ(acme->Blocks().size(), 2u);
    EXPECT_EQ(acme->Blocks()[1].Data, (std::vector<uint8_t>{'x', 'y'}));
    auto* shortId = dynamic_cast<TGIFUnknownAppExtension*>(list.Extensions(3));
    ASSERT_NE(shortId, nullptr) << "size 10 is read as an unknown application block";

    // Everything survives a save and a reload.
    TGIFImage again;
    Load(again, Save(image));
    ASSERT_EQ(again.Images()[0]->Extensions().Count(), 4);
    auto* acme2 = dynamic_cast<TGIFUnknownAppExtension*>(again.Images()[0]->Extensions().Extensions(2));
    ASSERT_NE(acme2, nullptr);
    EXPECT_EQ(acme2->Identifier(), "ACMEDATA1.0");
    EXPECT_EQ(acme2->Blocks()[0].Data, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(GifExtensions, ApplicationBlockSizeBelowTenIsAnError) {
    // A header size of 9 is below 10, so the load fails with an error rather than a warning.
    ExpectGifError(SmallFile(AppBlock(9, "ABCDEFGHI", {})), kMsgAppBlockSize);
}

TEST(GifExtensions, UnknownLabelIsAnError) {
    // An extension label the reader does not know (0x33) fails the load instead of warning.
    ExpectGifError(SmallFile({0x21, 0x33, 0}), kMsgUnknownExtension);
}

TEST(GifExtensions, CommentAndTextKeepTheirBytes) {
    std::vector<uint8_t> exts = {0x21, 0xFE};
    // The comment's one sub-block holds a zero byte after "line\nx". The bytes after that zero are
    // not part of the text.
    Append(exts, SubBlocks({'l', 'i', 'n', 'e', '\n', 'x', 0, 'h', 'i', 'd'}));
    // A plain text extension; the test expects grid width 30 and cell height 8 from its header
    // bytes, and the text from its sub-block.
    std::vector<uint8_t> text = {0x21, 0x01, 12, 1, 0, 2, 0, 30, 0, 8, 0, 6, 8, 1, 0};
    Append(text, SubBlocks({'a', 'b'}));
    Append(exts, text);
    TGIFImage image;
    Load(image, SmallFile(exts));
    auto* comment = dynamic_cast<TGIFCommentExtension*>(image.Images()[0]->Extensions().Extensions(0));
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->Text(), "line\nx") << "each sub-block up to its first zero byte";
    // Lines splits the comment text at its newline.
    EXPECT_EQ(comment->Lines(), (std::vector<std::string>{"line", "x"}));
    auto* plain = dynamic_cast<TGIFTextExtension*>(image.Images()[0]->Extensions().Extensions(1));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GridWidth(), 30);
    EXPECT_EQ(plain->CellHeight(), 8);
    EXPECT_EQ(plain->Text(), "ab");
    TGIFImage again;
    Load(again, Save(image));
    auto* c2 = dynamic_cast<TGIFCommentExtension*>(again.Images()[0]->Extensions().Extensions(0));
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->Text(), "line\nx");
}

TEST(GifExtensions, AssignCopiesThroughTheStoredForm) {
    // Flags 0x09 give disposal 2 and the transparent flag in the assertions below, together with
    // delay 42 and transparent index 3.
    auto exts = GraphicControl(0x09, 42, 3);
    Append(exts, AppBlock(11, "NETSCAPE2.0", {{1, 9, 0}}));
    TGIFImage image;
    Load(image, SmallFile(exts));
    TGIFImage other;
    Load(other, SmallFile());
    TGIFSubImage* target = other.Images()[0];
    auto gce = std::make_unique<TGIFGraphicControlExtension>(*target);
    // Assign copies a block of the same kind even when it belongs to another image's frame.
    gce->Assign(*image.Images()[0]->Extensions().Extensions(0));
    EXPECT_EQ(gce->Delay(), 42);
    EXPECT_EQ(gce->Disposal(), 2);
    EXPECT_TRUE(gce->Transparent());
    EXPECT_EQ(gce->TransparentColorIndex(), 3);
    target->Extensions().Add(std::move(gce));
    // Adding the filled-in block to the target frame's list makes that frame transparent.
    EXPECT_TRUE(target->Transparent());
    TGIFAppExtNSLoop loop(*target);
    loop.Assign(*image.Images()[0]->Extensions().Extensions(1));
    EXPECT_EQ(loop.Loops(), 9);
    // Assigning a graphic control block to a loop block throws, because the stored label does not
    // match.
    EXPECT_THROW(loop.Assign(*image.Images()[0]->Extensions().Extensions(0)), GIFException)
        << "a block of another kind does not match the label";
}

TEST(GifHeader, AssignFromHeaderOrColourMap) {
    TGIFImage image;
    Load(image, SmallFile());
    image.Header().SetAspectRatio(7);
    TGIFImage copy;
    // Assigning from a header copies its screen size, aspect ratio and the 4-entry map.
    copy.Header().Assign(image.Header());
    EXPECT_EQ(copy.Header().Width(), 2);
    EXPECT_EQ(copy.Header().AspectRatio(), 7);
    EXPECT_EQ(copy.Header().ColorMap().Count(), 4);
    TGIFColorMap map;
    map.Add({1, 2, 3});
    // Assigning from a bare colour map resets the width and aspect ratio to 0 and takes the map.
    // The background colour then reads as {1,2,3}, the map's only entry.
    copy.Header().Assign(map);
    EXPECT_EQ(copy.Header().Width(), 0);
    EXPECT_EQ(copy.Header().AspectRatio(), 0);
    ASSERT_EQ(copy.Header().ColorMap().Count(), 1);
    EXPECT_EQ(copy.Header().BackgroundColor(), (TGIFColor{1, 2, 3}));
}

TEST(GifFrames, ExtensionOnlyBlocksAtTheEndAreKept) {
    std::vector<uint8_t> v = SmallFile();
    v.pop_back();
    // The 0x3B trailer is removed, then a comment block saying "end" is added after the last
    // frame, followed by a new trailer.
    v.insert(v.end(), {0x21, 0xFE, 3, 'e', 'n', 'd', 0, 0x3B});
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    Load(image, v);
    EXPECT_TRUE(warnings.messages.empty());
    // The trailing comment gets a second, empty frame of its own. No warning is raised, and the
    // save writes the same 8 bytes back at the end.
    ASSERT_EQ(image.Images().Count(), 2);
    EXPECT_TRUE(image.Images()[1]->Empty());
    EXPECT_EQ(image.Images()[1]->Extensions().Count(), 1);
    const auto saved = Save(image);
    EXPECT_EQ(std::vector<uint8_t>(saved.end() - 8, saved.end()),
              (std::vector<uint8_t>{0x21, 0xFE, 3, 'e', 'n', 'd', 0, 0x3B}));
}

TEST(GifFrames, BoundsGrowTheLogicalScreen) {
    std::vector<uint8_t> v = Header(2, 2, 4);
    // A 2x2 frame at (3,1) on a 2x2 screen.
    Append(v, Descriptor(3, 1, 2, 2));
    Append(v, SmallFrameData());
    v.push_back(0x3B);
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    Load(image, v);
    // The screen grows to hold the frame: width 3 + 2 = 5 and height 1 + 2 = 3. The warnings come
    // in the order width, height, then exceeds-screen.
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(warnings.messages,
              (std::vector<std::string>{kMsgWidthTooSmall, kMsgHeightTooSmall, kMsgExceedsScreen}));
}

TEST(GifFrames, PixelAccessChecksCoordinates) {
    TGIFImage image;
    Load(image, SmallFile());
    TGIFSubImage* f = image.Images()[0];
    EXPECT_EQ(f->Pixel(0, 0), 1);
    // A 2x2 frame has valid x and y of 0 and 1, so x = 2 or y = −1 throws.
    EXPECT_THROW(f->Pixel(2, 0), GIFException);
    EXPECT_THROW(f->Pixel(0, -1), GIFException);
    TGIFSubImage empty(&image);
    try {
        // A frame that has never been loaded holds no pixel data, and asking for it raises the
        // image-empty error.
        empty.Data();
        FAIL();
    } catch (const GIFException& e) {
        EXPECT_STREQ(e.what(), kMsgImageEmpty);
    }
}

TEST(GifLimits, HugeFramesAndScreensAreRefusedQuickly) {
    // A frame claiming 65535 x 65535 pixels in a file of a few dozen bytes.
    std::vector<uint8_t> v = Header(1, 1, 4);
    // A 65535 x 65535 frame is refused with the size error before any of its tiny data is decoded.
    Append(v, Descriptor(0, 0, 65535, 65535));
    Append(v, SmallFrameData());
    v.push_back(0x3B);
    ExpectGifError(v, kMsgImageTooLarge);
    // A logical screen of that size.
    std::vector<uint8_t> s = SmallFile();
    // Bytes 6–9 are the screen's width and height; setting each to 65535 is refused just the same.
    s[6] = s[7] = s[8] = s[9] = 0xFF;
    ExpectGifError(s, kMsgImageTooLarge);
    // A small frame placed so far out that the screen would grow beyond the limit.
    std::vector<uint8_t> far = Header(1, 1, 4);
    // The frame itself is 2x2, but at (60000, 60000) the screen would have to grow to 60002 each
    // way, which is refused.
    Append(far, Descriptor(60000, 60000, 2, 2));
    Append(far, SmallFrameData());
    far.push_back(0x3B);
    ExpectGifError(far, kMsgImageTooLarge);
}

TEST(GifLimits, ManyLargeFramesExhaustThePixelBudget) {
    // 4096 x 4096 frames of 16M pixels each, each with almost no data: at most 16 fit the budget.
    std::vector<uint8_t> v = Header(4096, 4096, 4);
    for (int i = 0; i < 20; ++i) {
        Append(v, Descriptor(0, 0, 4096, 4096));
        // Minimum code size 2, then one sub-block of length 1 and a zero terminator. The byte 0x2C
        // holds 4 in its low three bits and 5 in the next three: clear, then end.
        v.insert(v.end(), {2, 1, 0x2C, 0});  // clear, end
    }
    v.push_back(0x3B);
    // Frames are counted against a total pixel budget, so the run of 20 large frames fails even
    // though no single frame is refused.
    ExpectGifError(v, kMsgImageTooLarge);
}

TEST(GifColorMap, OperationsAndErrors) {
    TGIFColorMap map;
    // An empty map uses 0 bits per pixel, and reading any entry of it throws.
    EXPECT_EQ(map.BitsPerPixel(), 0);
    EXPECT_THROW(map.Color(0), GIFException);
    EXPECT_EQ(map.Add({1, 1, 1}), 0);
    // The first Add returns index 0 and reserves 16 entries; one entry needs 1 bit per pixel.
    EXPECT_EQ(map.Capacity(), 16);
    EXPECT_EQ(map.BitsPerPixel(), 1);
    EXPECT_EQ(map.Add({2, 2, 2}), 1);
    // AddIfMissing returns the index of a colour already held instead of adding it again.
    EXPECT_EQ(map.AddIfMissing({1, 1, 1}), 0);
    EXPECT_EQ(map.IndexOf({9, 9, 9}), -1);
    EXPECT_EQ(map.Color(7), (TGIFColor{1, 1, 1})) << "out of range reads entry 0";
    // Index 2 equals the count, so writing there throws, just as deleting past the end does.
    EXPECT_THROW(map.SetColor(2, {}), GIFException);
    EXPECT_THROW(map.Delete(5), GIFException);
    // Adds 15 more colours for 17 in all. 17 entries need 5 bits, since 2^4 = 16 is too few, and
    // capacity doubles to 32.
    for (int i = 2; i < 17; ++i) map.Add({static_cast<uint8_t>(i), 0, 0});
    EXPECT_EQ(map.Capacity(), 32);
    EXPECT_EQ(map.BitsPerPixel(), 5);
    while (map.Count() < 256) map.Add({});
    EXPECT_EQ(map.Capacity(), 256);
    try {
        // 256 entries is the limit; one more raises the colour-table overflow error.
        map.Add({});
        FAIL();
    } catch (const GIFException& e) {
        EXPECT_STREQ(e.what(), kMsgColorTableOverflow);
    }
    map.Delete(0);
    // Delete shifts the later entries down, so old entry 1 becomes entry 0.
    EXPECT_EQ(map.Colors()[0], (TGIFColor{2, 2, 2}));
}

TEST(GifColorMap, LookupOrderQuadsAndTheStoredTable) {
    // An entry held twice is found from the end, or from the start once sorted by use.
    TGIFColorMap map;
    for (const TGIFColor c : {TGIFColor{1, 2, 3}, TGIFColor{4, 5, 6}, TGIFColor{1, 2, 3}}) map.Add(c);
    // Unsorted, the search runs from the end, so the duplicate {1,2,3} is found at 2. Once sorted,
    // the search runs from the start and finds 0.
    EXPECT_EQ(map.IndexOf({1, 2, 3}), 2);
    map.SetSorted(true);
    EXPECT_EQ(map.IndexOf({1, 2, 3}), 0);
    map.Add({7, 7, 7});
    EXPECT_FALSE(map.Sorted()) << "adding clears the sorted flag";
    // Quads are blue, green, red, reserved.
    const uint8_t quads[] = {30, 20, 10, 99, 60, 50, 40, 99, 90, 80, 70, 99};
    // LoadFromQuads replaces the whole map with the given 3 quads, dropping what was there before.
    map.LoadFromQuads(quads, 3);
    EXPECT_EQ(map.Colors(), (std::vector<TGIFColor>{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}));
    // Three entries are stored as four, the last one black; an empty table stores nothing.
    TMemoryStream stream;
    map.SaveToStream(stream);
    EXPECT_EQ(std::vector<uint8_t>(stream.Bytes().begin(), stream.Bytes().end()),
              (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0}));
    stream.SetPosition(0);
    TGIFColorMap read;
    // Reading 4 entries back also takes the black padding entry, so the count is 4.
    read.LoadFromStream(stream, 4);
    EXPECT_EQ(read.Count(), 4);
    EXPECT_EQ(read.Colors()[2], (TGIFColor{70, 80, 90}));
    TMemoryStream none;
    TGIFColorMap().SaveToStream(none);
    // An empty map writes no bytes, not even padding.
    EXPECT_EQ(none.Size(), 0);
}

TEST(GifColorMap, PalettesLoadUpTo256EntriesAndAreMadeFromTheEntries) {
    TGIFImage image;
    image.Header().ColorMap().Add({9, 9, 9});
    image.Header().ColorMap().SetSorted(true);
    TGIFPalette palette;
    for (int i = 0; i < 300; ++i) palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), 7});
    TGIFColorMap& map = image.Header().ColorMap();
    // Only the first 256 of the 300 palette entries are taken. Entry 255 is {255, 255/2 = 127, 7},
    // and loading clears the sorted flag set earlier.
    map.LoadFromPalette(palette);
    ASSERT_EQ(map.Count(), 256);
    EXPECT_EQ(map.Capacity(), 256);
    EXPECT_EQ(map.Colors()[255], (TGIFColor{255, 127, 7}));
    EXPECT_FALSE(map.Sorted());
    EXPECT_EQ(map.MakePalette(), TGIFPalette(palette.begin(), palette.begin() + 256));
    // A later load replaces the map rather than appending, so 2 entries remain.
    map.LoadFromPalette({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.MakePalette(), (TGIFPalette{{1, 2, 3}, {4, 5, 6}}));
    // Without a device context that holds a DIB section there is no table to load.
    map.LoadFromDIBTable(nullptr);
    // A null device context leaves the map empty.
    EXPECT_TRUE(map.Empty());
}

TEST(GifRobustness, EveryTruncationLoadsOrFailsCleanly) {
    const std::vector<uint8_t> whole = ReadFileBytes(FixturePath("im-anim.gif"));
    TGIFImage complete;
    Load(complete, whole);
    const int frames = complete.Images().Count();
    ASSERT_GT(frames, 1);
    // Every proper prefix of the file is loaded, from 0 bytes up to one byte short. Each must
    // either throw GIFException or load no more frames than the whole file. The warning collector
    // stops partial data from throwing on mere warnings.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        TGIFImage image;
        Warnings warnings;
        warnings.Attach(image);
        try {
            Load(image, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
        } catch (const GIFException&) {
            continue;
        }
        EXPECT_LE(image.Images().Count(), frames) << "a cut file holds no frames the whole one lacks, at " << n;
    }
}

}  // namespace
}  // namespace mosaro

namespace mosaro {
namespace {

using namespace giftest;

// Flattens an image into one line per frame and one per extension, with the class name and each
// block's key fields, so two loads can be compared block by block.
std::vector<std::string> Outline(TGIFImage& image) {
    std::vector<std::string> out;
    for (int i = 0; i < image.Images().Count(); ++i) {
        TGIFSubImage* f = image.Images()[i];
        std::ostringstream frame;
        frame << "frame " << f->Width() << 'x' << f->Height();
        out.push_back(frame.str());
        for (int e = 0; e < f->Extensions().Count(); ++e) {
            TGIFExtension* ext = f->Extensions().Extensions(e);
            std::ostringstream line;
            line << ext->ClassName();
            if (auto* c = dynamic_cast<TGIFCommentExtension*>(ext)) line << ' ' << c->Text();
            if (auto* t = dynamic_cast<TGIFTextExtension*>(ext)) line << ' ' << t->Text();
            if (auto* a = dynamic_cast<TGIFApplicationExtension*>(ext)) line << ' ' << a->Identifier();
            if (auto* g = dynamic_cast<TGIFGraphicControlExtension*>(ext))
                line << ' ' << g->Delay() << ' ' << int{g->Packed()};
            out.push_back(line.str());
        }
    }
    return out;
}

// Each file is loaded, saved and reloaded. The block outline, aspect ratio and global map sorted
// flag must match, and no warning may be raised.
TEST(GifRoundTrip, ToolMadeFilesKeepTheirBlocks) {
    for (const char* name : {"gb-extensions.gif", "im-anim.gif", "gs-anim-O2.gif"}) {
        TGIFImage image;
        Warnings warnings;
        warnings.Attach(image);
        Load(image, ReadFileBytes(FixturePath(name)));
        const auto saved = Save(image);
        TGIFImage again;
        // The reload shares the same warning handler, so its warnings go into the same list.
        again.OnWarning = image.OnWarning;
        Load(again, saved);
        EXPECT_EQ(Outline(again), Outline(image)) << name;
        EXPECT_EQ(again.Header().AspectRatio(), image.Header().AspectRatio()) << name;
        EXPECT_EQ(again.Header().ColorMap().Sorted(), image.Header().ColorMap().Sorted()) << name;
        // front() is evaluated only when the expectation fails, that is, when the list has an
        // entry.
        EXPECT_TRUE(warnings.messages.empty()) << name << ": " << warnings.messages.front();
        // Saving what was loaded from our own output changes nothing more.
        EXPECT_EQ(Save(again), saved) << name;
    }
}

}  // namespace
}  // namespace mosaro
