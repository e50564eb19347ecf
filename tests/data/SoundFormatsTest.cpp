/*
 * Tests the table that maps sound IDs to formats, and its chunk stream. A stream is a run of
 * chunks, each a tag and a size word. Pair chunks hold a sound ID and a format byte, and an end
 * chunk of size zero closes the stream. The reader rewinds first, replaces the table's entries and
 * skips any chunk it cannot use, by its size.
 */
#include "data/SoundFormats.h"

#include <gtest/gtest.h>

#include "classlib/Streams.h"
#include "tests/data/HexBytes.h"

using namespace mosaro;
using mosaro::testing::Hex;

namespace {

// Each pair chunk is 8 bytes of header and 8 of body (ID word, format byte, three zero bytes): 16
// + 16 + 8 = 40 bytes.
const std::string kTwoPairs =
    "A1 AD 00 00  08 00 00 00  2A 00 00 00  03  00 00 00"  // sound 42: WMA
    "A1 AD 00 00  08 00 00 00  07 00 01 00  01  00 00 00"  // sound 0x10007: WAV
    "A0 AD 00 00  00 00 00 00";

std::vector<uint8_t> Saved(const TSoundIDFormatAssoc& table) {
    TMemoryStream stream;
    table.SaveToStream(stream);
    return stream.TakeData();
}

void LoadBytes(TSoundIDFormatAssoc& table, const std::vector<uint8_t>& bytes) {
    TMemoryStream stream(bytes);
    // Starting at the end would make a reader that did not rewind fail at once.
    stream.SetPosition(static_cast<int64_t>(bytes.size()));  // the reader rewinds first
    table.LoadFromStream(stream);
}

}  // namespace

TEST(SoundFormats, EmptyTableIsEightBytes) {
    TSoundIDFormatAssoc table;
    EXPECT_EQ(Saved(table), Hex("A0 AD 00 00 00 00 00 00"));
    LoadBytes(table, Hex("A0 AD 00 00 00 00 00 00"));
    EXPECT_EQ(table.Count(), 0);
}

TEST(SoundFormats, GoldenTableRoundTrips) {
    TSoundIDFormatAssoc table;
    LoadBytes(table, Hex(kTwoPairs));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.GetItem(0)->SoundID, 42u);
    EXPECT_EQ(table.GetItem(0)->Format, kSoundFormatWMA);
    EXPECT_EQ(table.FormatOf(0x10007), kSoundFormatWAV);
    // An ID with no pair gives kSoundFormatNone.
    EXPECT_EQ(table.FormatOf(5), kSoundFormatNone);
    EXPECT_EQ(Saved(table), Hex(kTwoPairs));
}

TEST(SoundFormats, ReadingReplacesTheList) {
    TSoundIDFormatAssoc table;
    table.Add(1, kSoundFormatMP3);
    LoadBytes(table, Hex(kTwoPairs));
    EXPECT_EQ(table.Count(), 2);
    // Entry 1, added before the load, is gone: reading replaces the list, unlike the script
    // streams, which append.
    EXPECT_EQ(table.FormatOf(1), kSoundFormatNone);
}

TEST(SoundFormats, FirstPairWinsAndOutOfRangeIsNil) {
    TSoundIDFormatAssoc table;
    table.Add(9, kSoundFormatMIDI);
    table.Add(9, kSoundFormatMP3);
    // With duplicate IDs, FormatOf returns the first pair added.
    EXPECT_EQ(table.FormatOf(9), kSoundFormatMIDI);
    // Out-of-range indexes, past the end or negative, return null rather than raising.
    EXPECT_EQ(table.GetItem(2), nullptr);
    EXPECT_EQ(table.GetItem(-1), nullptr);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
}

TEST(SoundFormats, OddChunksAreSkippedBySize) {
    TSoundIDFormatAssoc table;
    // The first chunk's size of 12 leaves 4 bytes past the pair, which are skipped, and the FF
    // bytes after its format byte are ignored.
    LoadBytes(table, Hex("A1 AD 00 00  0C 00 00 00  05 00 00 00  04  FF FF FF  EE EE EE EE"  // 4 extra bytes
                         "A1 AD 00 00  04 00 00 00  06 00 00 00"  // too short for a pair: passed over
                         "33 33 00 00  02 00 00 00  99 99"        // unknown chunk
                         "A1 AD 00 00  08 00 00 00  07 00 00 00  02  00 00 00"
                         "A0 AD 00 00  00 00 00 00"));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.FormatOf(5), kSoundFormatMP3);
    EXPECT_EQ(table.FormatOf(6), kSoundFormatNone);
    EXPECT_EQ(table.FormatOf(7), kSoundFormatMIDI);
}

TEST(SoundFormats, TruncatedOrOversizedStreamsAreReadErrors) {
    const auto golden = Hex(kTwoPairs);
    // Every prefix shorter than the full 40 bytes must raise EReadError.
    for (std::size_t n = 0; n < golden.size(); ++n) {
        TSoundIDFormatAssoc table;
        EXPECT_THROW(LoadBytes(table, {golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)}), EReadError)
            << "prefix " << n;
    }
    TSoundIDFormatAssoc table;
    // A pair chunk and an unknown chunk whose size words run far past the data must raise
    // EReadError too.
    EXPECT_THROW(LoadBytes(table, Hex("A1 AD 00 00  FF FF FF FF  01 00 00 00  01 00 00 00  A0 AD 00 00 00 00 00 00")),
                 EReadError);
    EXPECT_THROW(LoadBytes(table, Hex("55 55 00 00  F0 FF FF FF  A0 AD 00 00 00 00 00 00")), EReadError);
}

TEST(SoundFormats, SlotNames) {
    EXPECT_STREQ(SoundSlotNames[0], "Background Music");
    EXPECT_STREQ(SoundSlotNames[3], "Show/Hide Solution");
    EXPECT_STREQ(SoundSlotNames[9], "Pieces Clicked");
}
