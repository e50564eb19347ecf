// The LZW decoder on hand-packed code streams, and both encoders through the decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gif/GifLzw.h"
#include "tests/gif/GifTestUtil.h"

namespace mosaro {
namespace {

using namespace giftest;

// A one-frame file whose pixel data is MinCodeSize followed by Codes in sub-blocks.
std::vector<uint8_t> FrameFile(int width, int height, int minCodeSize, const std::vector<uint8_t>& codes,
                               bool terminated = true, uint8_t packed = 0) {
    // The colour count is capped at 256, because a minimum code size above 8 would ask for more
    // colours than a colour table holds; a minimum code size of 2 gives 4 colours.
    std::vector<uint8_t> v = Header(width, height, 1 << std::min(minCodeSize, 8));
    Append(v, Descriptor(0, 0, width, height, packed));
    v.push_back(static_cast<uint8_t>(minCodeSize));
    Append(v, SubBlocks(codes, 255, terminated));
    // An unterminated file gets no trailer either, so the data ends inside the frame's pixel data.
    if (terminated) v.push_back(0x3B);
    return v;
}

// One decoder case: the codes are packed least significant bit first, each at the width given
// beside it, and the expected pixels are those of a Width by 1 frame.
struct CodeCase {
    const char* name;
    int width;
    std::vector<std::pair<int, int>> codes;  // (code, bits)
    std::vector<uint8_t> pixels;
};

class CraftedCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(CraftedCodes, DecodeToExpectedPixels) {
    const CodeCase& c = GetParam();
    BitPacker packer;
    // Each code carries its own width, so a case shows exactly where the decoder must widen its
    // codes, such as the 4-bit end code once the table reaches entry 8.
    for (auto [code, bits] : c.codes) packer.Put(code, bits);
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    // Every case is one row high, with minimum code size 2, so the clear code is 4 and the end
    // code is 5.
    Load(image, FrameFile(c.width, 1, 2, packer.Finish()));
    ASSERT_EQ(image.Images().Count(), 1);
    const auto data = image.Images()[0]->PixelData();
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), c.pixels);
    // The message is only streamed when the expectation fails, so front() is only reached when
    // there is a message to show.
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
}

// Minimum code size 2: clear 4, end 5, first table entry 6, codes of 3 bits until entry 8.
INSTANTIATE_TEST_SUITE_P(
    Lzw, CraftedCodes,
    testing::Values(CodeCase{"WithClear", 4, {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 4}}, {1, 2, 1, 2}},
                    CodeCase{"WithoutInitialClear", 4, {{1, 3}, {2, 3}, {6, 3}, {5, 4}}, {1, 2, 1, 2}},
                    CodeCase{"CodeEqualsNextFree", 3, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, {1, 1, 1}},
                    CodeCase{"EndCodeLeavesRestCleared", 5, {{4, 3}, {3, 3}, {3, 3}, {5, 3}}, {3, 3, 0, 0, 0}},
                    CodeCase{"ClearInTheMiddle", 4, {{4, 3}, {2, 3}, {4, 3}, {3, 3}, {1, 3}, {2, 3}, {5, 3}},
                             {2, 3, 1, 2}},
                    // An empty frame as some encoders write it: nothing but "clear, end".
                    CodeCase{"ClearThenEndIsAnEmptyFrame", 3, {{4, 3}, {5, 3}}, {0, 0, 0}},
                    CodeCase{"EndAloneIsAnEmptyFrame", 3, {{5, 3}}, {0, 0, 0}},
                    CodeCase{"ClearsThenEndIsAnEmptyFrame", 2, {{4, 3}, {4, 3}, {5, 3}}, {0, 0}}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// A two-frame picture whose second frame is "clear, end": it loads as an empty frame (the
// transparent index where the frame is transparent) and saves again.
std::vector<uint8_t> ClearEndPicture() {
    // A 3 by 2 screen with 4 colours; both frames cover all of it.
    std::vector<uint8_t> v = Header(3, 2, 4);
    Append(v, Descriptor(0, 0, 3, 2));
    v.push_back(2);
    BitPacker first;
    // Trace: after the clear, literal 1 adds no entry, literal 2 adds entry 6 and literal 3 adds
    // entry 7. The next free code is then 8, which needs 4 bits.
    for (int code : {4, 1, 2, 3}) first.Put(code, 3);
    // Each literal from here adds one more entry (8, 9, 10), and the end code follows at 4 bits.
    // The pixels are 1, 2, 3, 1, 2, 3.
    for (int code : {1, 2, 3, 5}) first.Put(code, 4);  // the table reached 8 entries
    Append(v, SubBlocks(first.Finish()));
    // Sets the transparent flag (bit 0 of the packed field) with transparent index 2, which is
    // what the empty second frame is filled with.
    Append(v, GraphicControl(0x01, 10, 2));
    Append(v, Descriptor(0, 0, 3, 2));
    v.push_back(2);
    BitPacker empty;
    // Clear and end at the starting width of 3 bits: a frame with no pixel codes at all.
    empty.Put(4, 3);
    empty.Put(5, 3);
    Append(v, SubBlocks(empty.Finish()));
    v.push_back(0x3B);
    return v;
}

TEST(GifDecoder, ClearEndFrameLoadsEmptyAndSavesAgain) {
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    Load(image, ClearEndPicture());
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    ASSERT_EQ(image.Images().Count(), 2);
    const auto empty = image.Images()[1]->PixelData();
    EXPECT_EQ(std::vector<uint8_t>(empty.begin(), empty.end()), std::vector<uint8_t>(6, 2));

    // Saving and reloading must keep the empty frame as a frame of transparent pixels, not drop
    // it, and must leave the first frame unchanged.
    const std::vector<uint8_t> saved = Save(image);
    TGIFImage again;
    Load(again, saved);
    ASSERT_EQ(again.Images().Count(), 2);
    const auto first = again.Images()[0]->PixelData();
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.end()), (std::vector<uint8_t>{1, 2, 3, 1, 2, 3}));
    const auto second = again.Images()[1]->PixelData();
    EXPECT_EQ(std::vector<uint8_t>(second.begin(), second.end()), std::vector<uint8_t>(6, 2));
}

TEST(GifDecoder, CircularTableEntryIsAnError) {
    // Code 7 beyond the next free code makes entry 7 point at itself.
    BitPacker p;
    // The second 7 refers to an entry that the decoder has not filled from earlier codes, so
    // resolving it leads back to itself.
    for (int code : {4, 1, 7, 7}) p.Put(code, 3);
    // The two codes before this one each added an entry, bringing the next free code to 8, so the
    // remaining codes are packed at 4 bits.
    p.Put(7, 4);
    p.Put(5, 4);
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    try {
        Load(image, FrameFile(20, 1, 2, p.Finish()));
        // Reached only when Load returns without throwing.
        FAIL() << "no exception";
    } catch (const GIFException& e) {
        // Compares the message text rather than the pointer, so the constant only needs to match
        // in content.
        EXPECT_STREQ(e.what(), kMsgCircularEntry);
    }
}

// Writes Count literal codes after a clear, with the widths the decoder expects, then the end code.
std::vector<uint8_t> LiteralStream(int minCodeSize, int count, std::vector<uint8_t>& pixels) {
    BitPacker p;
    // For a minimum code size of 8, clear is 256 and end is 257.
    const int clear = 1 << minCodeSize;
    // Mirrors the decoder's state after a clear: width minCodeSize + 1, a widening threshold of
    // twice the clear code, and the first free entry at clear + 2.
    int size = minCodeSize + 1, max = 2 * clear, next = clear + 2;
    p.Put(clear, size);
    for (int i = 0; i < count; ++i) {
        // Steps through the literals in strides of 7. With clear 256, i = 37 gives 259 % 256 = 3,
        // so every value stays below the clear code.
        const int value = (i * 7) % clear;
        p.Put(value, size);
        pixels.push_back(static_cast<uint8_t>(value));
        // The first literal after a clear adds no entry. Past 4096 entries the table is full and
        // stops growing.
        if (i > 0 && next < 4096) {
            ++next;
            // The width grows each time next reaches the threshold, but not past 12 bits. For size
            // 8 it goes 9 to 12 at 512, 1024 and 2048; at 4096 the threshold is 4096, which fails
            // the max <= 4095 test, so the width stays at 12.
            if (next >= max && max <= 4095) {
                max *= 2;
                ++size;
            }
        }
    }
    // The end code is written at whatever width the stream has reached.
    p.Put(clear + 1, size);
    return p.Finish();
}

TEST(GifDecoder, KeepsReadingTwelveBitCodesAfterTheTableIsFull) {
    std::vector<uint8_t> pixels;
    // With 6000 literals at minimum code size 8, next reaches 4096 at i = 3838, so the last 2161
    // literals are read as 12-bit codes from a full table.
    const auto codes = LiteralStream(8, 6000, pixels);
    TGIFImage image;
    Load(image, FrameFile(6000, 1, 8, codes));
    const auto data = image.Images()[0]->PixelData();
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), pixels);
}

TEST(GifDecoder, MinimumCodeSizeAboveTwelveIsRefusedAndSkipped) {
    for (int minCodeSize : {13, 255}) {
        std::vector<uint8_t> v = Header(4, 1, 4);
        Append(v, Descriptor(0, 0, 4, 1));
        v.push_back(static_cast<uint8_t>(minCodeSize));
        // Bytes that the refused frame must skip without decoding them.
        Append(v, SubBlocks({0xFF, 0xFF, 0xFF, 0xFF}));
        // A valid frame after the bad one shows that the loader resumes at the right place in the
        // stream.
        Append(v, Descriptor(0, 0, 4, 1));  // a good frame after the bad one
        v.push_back(2);
        BitPacker p;
        // Clear, then literal 1 three times; the third 1 adds entry 7, so the fourth 1 and the end
        // code are packed at 4 bits, giving four pixels of 1.
        for (int code : {4, 1, 1, 1}) p.Put(code, 3);
        p.Put(1, 4);
        p.Put(5, 4);
        Append(v, SubBlocks(p.Finish()));
        v.push_back(0x3B);
        TGIFImage image;
        Warnings warnings;
        warnings.Attach(image);
        Load(image, v);
        // Exactly one warning per file, and it is the invalid-data one.
        EXPECT_EQ(warnings.messages, std::vector<std::string>{kMsgInvalidData}) << minCodeSize;
        ASSERT_EQ(image.Images().Count(), 1) << "the bad frame has no pixels and is dropped";
        // The last pixel of the four-pixel row, which only a fully decoded frame would set to 1.
        EXPECT_EQ(image.Images()[0]->Pixel(3, 0), 1);
    }
}

TEST(GifDecoder, MinimumCodeSizeTwelveDecodesThirteenBitLiterals) {
    // Clear 4096, end 4097: the table can take no entry, so every code is a 13-bit literal, and
    // a code beyond the end code repeats the last first character.
    BitPacker p;
    p.Put(4096, 13);
    // 4100 decodes to two pixels, the previous code's string 7 followed by its first character 7,
    // so five codes fill the six pixels.
    for (int code : {7, 200, 7, 4100, 3}) p.Put(code, 13);
    p.Put(4097, 13);
    // 256 colours, because the header caps the table at 8 bits even though the code size is 12.
    std::vector<uint8_t> v = Header(6, 1, 256);
    Append(v, Descriptor(0, 0, 6, 1));
    v.push_back(12);
    Append(v, SubBlocks(p.Finish()));
    v.push_back(0x3B);
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    Load(image, v);
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    ASSERT_EQ(image.Images().Count(), 1);
    const auto data = image.Images()[0]->PixelData();
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), (std::vector<uint8_t>{7, 200, 7, 7, 7, 3}));
}

TEST(GifDecoder, MinimumCodeSizeTwelveSurvivesCodesOutsideEveryTable) {
    // Only codes that name no entry: the decoder stays inside its tables and ends at the data's end.
    BitPacker p;
    // Forty 13-bit codes from 8191 down to 8152, none of them a clear, end or literal code.
    for (int i = 0; i < 40; ++i) p.Put(8191 - i, 13);
    std::vector<uint8_t> v = Header(8, 8, 256);
    Append(v, Descriptor(0, 0, 8, 8));
    v.push_back(12);
    Append(v, SubBlocks(p.Finish()));
    v.push_back(0x3B);
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    Load(image, v);
    ASSERT_EQ(image.Images().Count(), 1);
    // Whatever was decoded, the frame still has all 8 × 8 pixels.
    EXPECT_EQ(image.Images()[0]->PixelData().size(), 64u);
}

TEST(GifDecoder, TruncatedDataKeepsWhatWasDecoded) {
    BitPacker p;
    p.Put(4, 3);
    // The first 2 adds no entry, and the second and third add entries 6 and 7, so the next free
    // code reaches 8 and the last three 2s take 4 bits.
    for (int i = 0; i < 6; ++i) p.Put(2, i < 3 ? 3 : 4);  // six literal 2s; widths follow the table
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    // 5 by 3 is 15 pixels, but only 6 are encoded, and the data stops with neither an end code nor
    // a block terminator.
    Load(image, FrameFile(5, 3, 2, p.Finish(), /*terminated=*/false));
    ASSERT_EQ(image.Images().Count(), 1);
    const auto data = image.Images()[0]->PixelData();
    // The 9 pixels that were never decoded stay 0.
    std::vector<uint8_t> expected(15, 0);
    std::fill(expected.begin(), expected.begin() + 6, 2);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), expected);
    // Only asks that an underrun warning is among the messages, whatever else was reported.
    EXPECT_NE(std::find(warnings.messages.begin(), warnings.messages.end(), kMsgBitUnderrun),
              warnings.messages.end());
}

TEST(GifDecoder, EndlessClearCodesStopAtTheEndOfData) {
    BitPacker p;
    // 300 bits of clears with no end code: the decoder must stop when the bits run out instead of
    // waiting for an end code.
    for (int i = 0; i < 100; ++i) p.Put(4, 3);
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    Load(image, FrameFile(4, 4, 2, p.Finish()));
    ASSERT_EQ(image.Images().Count(), 1);
    for (uint8_t px : image.Images()[0]->PixelData()) EXPECT_EQ(px, 0);
    // Running out of data is reported exactly once.
    EXPECT_EQ(warnings.messages, std::vector<std::string>{kMsgBitUnderrun});
}

TEST(GifDecoder, InterlacedRowsLandInTheirPlaces) {
    // Rows are stored in the order 0, 2, 1 for a height of 3; each row is one value.
    BitPacker p;
    p.Put(4, 3);
    // For height 3 the interlace passes give row 0 (pass 1), no row in pass 2, row 2 (pass 3) and
    // row 1 (pass 4).
    const int stored[3] = {0, 2, 1};
    int size = 3, next = 6, max = 8;
    bool first = true;
    for (int row : stored)
        for (int x = 0; x < 2; ++x) {
            // Stored row r gets value r + 1, so after reordering row 0 holds 1, row 1 holds 2 and
            // row 2 holds 3.
            p.Put(row + 1, size);
            // Tracks the decoder's table in the same way as LiteralStream: the second and third
            // literals bring next to 8, so the fourth literal onward is 4 bits wide.
            if (!first && ++next >= max) {
                max *= 2;
                ++size;
            }
            first = false;
        }
    p.Put(5, size);
    TGIFImage image;
    // Packed value 0x40 is the interlace flag of the image descriptor.
    Load(image, FrameFile(2, 3, 2, p.Finish(), true, 0x40));
    const auto data = image.Images()[0]->PixelData();
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), (std::vector<uint8_t>{1, 1, 2, 2, 3, 3}));
}

// ---- encoders ----

enum class Pattern { Random, Runs, Flat };

std::vector<uint8_t> MakePixels(int width, int height, int colors, Pattern pattern, unsigned seed) {
    std::mt19937 rng(seed);
    // The size is multiplied as size_t, so a large frame does not overflow an int.
    std::vector<uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    uint8_t run = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
        switch (pattern) {
            // Uniform enough over 0 to colours - 1 to exercise every literal.
            case Pattern::Random: px[i] = static_cast<uint8_t>(rng() % static_cast<unsigned>(colors)); break;
            case Pattern::Runs:
                // On about one pixel in 23, the run switches to a new value; it starts at 0.
                if (rng() % 23 == 0) run = static_cast<uint8_t>(rng() % static_cast<unsigned>(colors));
                px[i] = run;
                break;
            // Uses the highest index allowed at this code size.
            case Pattern::Flat: px[i] = static_cast<uint8_t>(colors - 1); break;
        }
    }
    return px;
}

// Encodes, then decodes through a one-frame file.
std::vector<uint8_t> RoundTrip(TGIFEncoder& encoder, const std::vector<uint8_t>& px, int width, int height,
                               int bits, bool interlaced) {
    TMemoryStream lzw;
    // The arguments are height before width. The encoder writes the minimum code size byte and the
    // sub-blocks, so its output follows the descriptor as it stands.
    encoder.Encode(lzw, bits, 1 << bits, px.data(), interlaced, height, width);
    std::vector<uint8_t> v = Header(width, height, 1 << bits);
    // The decoder only reorders rows when it sees the interlace flag here.
    Append(v, Descriptor(0, 0, width, height, interlaced ? 0x40 : 0));
    Append(v, lzw.TakeData());
    v.push_back(0x3B);
    TGIFImage image;
    Warnings warnings;
    warnings.Attach(image);
    Load(image, v);
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    // An empty result makes the caller's comparison fail instead of indexing a missing frame.
    if (image.Images().Count() != 1) return {};
    const auto data = image.Images()[0]->PixelData();
    return {data.begin(), data.end()};
}

// 8 code sizes × 5 sizes × 3 patterns × 2 orders, each checked with both encoders. The 4100-pixel
// row is longer than the 4096-entry code table.
TEST(GifEncoders, RoundTripEveryCodeSizeAndPattern) {
    struct Size {
        int w, h;
    };
    for (int bits = 1; bits <= 8; ++bits)
        for (Size s : {Size{1, 1}, Size{3, 1}, Size{17, 13}, Size{300, 61}, Size{4100, 3}})
            for (Pattern pattern : {Pattern::Random, Pattern::Runs, Pattern::Flat})
                for (bool interlaced : {false, true}) {
                    // The seed depends on bits and width, so each combination gets different
                    // pixels that are the same on every run.
                    const auto px = MakePixels(s.w, s.h, 1 << bits, pattern, static_cast<unsigned>(bits * 31 + s.w));
                    TLZWEncoder lzw(nullptr);
                    TRLEEncoder rle(nullptr);
                    EXPECT_EQ(RoundTrip(lzw, px, s.w, s.h, bits, interlaced), px)
                        << "LZW bits " << bits << " " << s.w << "x" << s.h << " interlaced " << interlaced;
                    EXPECT_EQ(RoundTrip(rle, px, s.w, s.h, bits, interlaced), px)
                        << "RLE bits " << bits << " " << s.w << "x" << s.h << " interlaced " << interlaced;
                }
}

// Heights 1 to 9 leave some interlace passes empty or partly filled.
TEST(GifEncoders, InterlacedFramesOfEverySmallHeightKeepAllRows) {
    for (int h = 1; h <= 9; ++h) {
        const auto px = MakePixels(5, h, 16, Pattern::Random, static_cast<unsigned>(h));
        TLZWEncoder lzw(nullptr);
        TRLEEncoder rle(nullptr);
        EXPECT_EQ(RoundTrip(lzw, px, 5, h, 4, true), px) << "height " << h;
        EXPECT_EQ(RoundTrip(rle, px, 5, h, 4, true), px) << "height " << h;
    }
}

TEST(GifEncoders, LongRunsAcrossTableLimits) {
    // Runs of one value far longer than the repeat table, separated by single other pixels.
    for (int bits : {1, 2, 3, 8}) {
        std::vector<uint8_t> px;
        for (int len : {2, 3, 6, 10, 45, 46, 4093, 10000, 200000}) {
            px.insert(px.end(), static_cast<std::size_t>(len), 1);
            px.push_back(0);
        }
        const int width = 1000;
        // The pixel runs total 214205, plus 9 single zeros makes 214214, so the height is 215 and
        // the rest of the last row is padded with 0 to 215000 pixels.
        const int height = static_cast<int>((px.size() + width - 1) / width);
        px.resize(static_cast<std::size_t>(width) * height, 0);
        TRLEEncoder rle(nullptr);
        TLZWEncoder lzw(nullptr);
        EXPECT_EQ(RoundTrip(rle, px, width, height, bits, false), px) << bits;
        EXPECT_EQ(RoundTrip(lzw, px, width, height, bits, false), px) << bits;
    }
}

TEST(GifEncoders, OneByOneTwoColoursUsesMinimumCodeSizeTwo) {
    const uint8_t px = 1;
    TMemoryStream out;
    // One bit and two colours, for a 1 by 1 frame; the height and width come last.
    TLZWEncoder(nullptr).Encode(out, 1, 2, &px, false, 1, 1);
    ASSERT_GT(out.Size(), 0);
    // The first byte written is the minimum code size, which is 2 here even though one bit would
    // cover the colours.
    EXPECT_EQ(out.Memory()[0], 2);
}

TEST(GifEncoders, PixelOutsideTheColourCountIsAnError) {
    const std::vector<uint8_t> px = {0, 1, 2, 3, 4};
    for (int which = 0; which < 2; ++which) {
        TMemoryStream out;
        std::unique_ptr<TGIFEncoder> enc;
        if (which == 0)
            enc = std::make_unique<TLZWEncoder>(nullptr);
        else
            enc = std::make_unique<TRLEEncoder>(nullptr);
        try {
            // Four colours allow indices 0 to 3, so the fifth pixel, 4, lies outside the table;
            // the arguments are height 1 and width 5.
            enc->Encode(out, 2, 4, px.data(), false, 1, 5);
            FAIL() << "no exception";
        } catch (const GIFException& e) {
            EXPECT_STREQ(e.what(), kMsgColorNotInTable);
        }
    }
}

TEST(GifHashTable, ProbesReachEverySlot) {
    // Keys whose home slots all lie on one cycle of a doubling probe (the slots 2^i mod 8009, 4004
    // of them): a probe confined to that cycle could never place more than 4004 of them.
    std::vector<bool> onCycle(THashTable::kSize, false);
    // Walks the powers of 2 modulo kSize and marks each slot they reach.
    for (int s = 1, i = 0; i < THashTable::kSize; ++i, s = s * 2 % THashTable::kSize) onCycle[s] = true;
    std::vector<uint32_t> keys;
    // Keys are at most 20 bits, like a 12-bit prefix joined with an 8-bit character. It takes
    // kSize - 1 of them, so exactly one slot stays free.
    for (uint32_t key = 0; key < (1u << 20) && keys.size() < THashTable::kSize - 1; ++key)
        if (onCycle[((key >> 4) ^ key) % THashTable::kSize]) keys.push_back(key);
    ASSERT_EQ(keys.size(), THashTable::kSize - 1u);
    THashTable table;
    // Values are kept below 4096, the range of codes.
    for (std::size_t i = 0; i < keys.size(); ++i) table.Insert(keys[i], static_cast<int>(i % 4096));
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(table.Lookup(keys[i]), static_cast<int>(i % 4096));
    // The lookup must end at the single free slot and report -1.
    EXPECT_EQ(table.Lookup((1u << 20) - 1), -1) << "a missing key ends at the one free slot";
}

TEST(GifHashTable, ProbesAcrossTheEndOfTheTableFindTheLinearSlot) {
    // Keys sharing one home slot near the end fill slots home, home + 1, ... and wrap to slot 0;
    // each is found, and a missing key gets the first free slot after them, as a one-by-one
    // probe gives.
    for (int home : {8000, 8004, 8008})
        for (int count : {1, 7, 8, 9, 12, 20}) {
            std::vector<uint32_t> keys;
            // Collects one key more than is inserted; that extra key is the one looked up while
            // missing.
            for (uint32_t key = 0; key < (1u << 20) - 1 && static_cast<int>(keys.size()) <= count; ++key)
                if (THashTable::Hash(key) == home) keys.push_back(key);
            ASSERT_GT(static_cast<int>(keys.size()), count);
            THashTable table;
            for (int i = 0; i < count; ++i) table.Insert(keys[static_cast<std::size_t>(i)], 100 + i);
            for (int i = 0; i < count; ++i) {
                int slot = -1;
                // Probe returns the stored value, or -1, and fills in the slot where the search
                // stopped.
                ASSERT_EQ(table.Probe(keys[static_cast<std::size_t>(i)], home, slot), 100 + i) << home << " " << count;
            }
            int slot = -1;
            ASSERT_EQ(table.Probe(keys[static_cast<std::size_t>(count)], home, slot), -1);
            // For example, home 8008 with 20 keys gives (8008 + 20) % 8009 = 19, after wrapping to
            // slot 0.
            EXPECT_EQ(slot, (home + count) % THashTable::kSize) << home << " " << count;
        }
}

TEST(GifHashTable, SlotFromPrefixPartEqualsTheHashOfTheKey) {
    // Covers every 12-bit prefix with every character, about a million keys in total.
    for (int prefix = 0; prefix < 4096; ++prefix)
        for (int c = 0; c < 256; ++c) {
            // The key is built as the prefix shifted above an 8-bit character.
            const uint32_t key = (static_cast<uint32_t>(prefix) << 8) | static_cast<uint32_t>(c);
            ASSERT_EQ(THashTable::HashWith(THashTable::PrefixPart(prefix), prefix, static_cast<uint8_t>(c)),
                      static_cast<int>((((key >> 4) ^ key)) % 8009u))
                << prefix << " " << c;
        }
}

TEST(GifRowOrder, InterlaceCoversEveryRowOnce) {
    for (int h = 0; h <= 40; ++h) {
        auto rows = GIFRowOrder(h, true);
        ASSERT_EQ(static_cast<int>(rows.size()), h);
        std::sort(rows.begin(), rows.end());
        for (int i = 0; i < h; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)], i);
    }
    // Pass 1 takes rows 0 and 8, pass 2 row 4, pass 3 rows 2 and 6, and pass 4 the odd rows.
    EXPECT_EQ(GIFRowOrder(10, true), (std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
}

TEST(GifIntegerSqrt, MatchesTheFloorOfTheRoot) {
    for (int64_t x = 0; x < 100000; ++x) {
        const int64_t r = GIFIntegerSqrt(x);
        // Together with the next check, this requires r*r <= x < (r+1)*(r+1), so r is the floor of
        // the square root.
        EXPECT_LE(r * r, x) << x;
        EXPECT_GT((r + 1) * (r + 1), x) << x;
    }
}

}  // namespace
}  // namespace mosaro
