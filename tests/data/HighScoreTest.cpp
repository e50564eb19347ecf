/*
 * Checks the high-score table's binary form and its ranking rules. Scores are added and ranked per
 * level, written into the table's in-memory image, and read back from hand-assembled bytes. Every
 * round trip goes through Image(): Written serializes and copies the image, and Parse clears it,
 * fills it with fixture bytes and reads them. The file checks use a scratch folder so SaveToFile
 * and LoadFromFile work on real paths. Damaged bytes must raise EReadError and a missing file must
 * raise EFOpenError.
 */
#include "data/HighScore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "tests/data/HexBytes.h"
#include "tests/support/ScratchFolder.h"

namespace mosaro {
namespace {

using testing::Hex;

// Builds an entry in the field order name, time, level. The level is the raw number, so below Easy
// entries compare equal to level 0, Hard to 2 and Very Easy to 3.
THighScoreData Entry(std::string name, int32_t time, uint8_t level) { return {std::move(name), time, level}; }

// Runs WriteScores and returns a copy of the image's bytes, which the checks compare with
// hand-assembled fixtures.
std::vector<uint8_t> Written(THighScore& table) {
    table.WriteScores();
    return std::vector<uint8_t>(table.Image().Bytes().begin(), table.Image().Bytes().end());
}

// Clears the image first so the fixture bytes are not added after whatever an earlier write or
// load left there. Then it writes them and lets ReadScores parse them.
void Parse(THighScore& table, const std::vector<uint8_t>& bytes) {
    table.Image().Clear();
    table.Image().WriteBuffer(bytes);
    table.ReadScores();
}

// Hand-assembled: an Easy list with "Ann" 42 s, a foreign chunk 4400 of 3 bytes, a Very Easy
// list with "Bo" 7 s and "" 9 s, the end tag.
const char* const kGolden =
    "48 47 53 43"
    "E1 10  10 00 00 00  01 00 00 00  03 00 00 00 41 6E 6E  2A 00 00 00  00"
    "30 11  03 00 00 00  AA BB CC"
    "E4 10  18 00 00 00  02 00 00 00  02 00 00 00 42 6F  07 00 00 00  03"
    "                                 00 00 00 00        09 00 00 00  03"
    "E0 10";

// An empty table serializes to just the magic and the end tag. On every level, an empty list
// admits any time at position 0, and reading index 0 gives the placeholder entry with time -1.
TEST(HighScore, EmptyTableWritesMagicAndEndTag) {
    THighScore table;
    EXPECT_EQ(Written(table), Hex("48 47 53 43 E0 10"));
    // Seeded with 7 so the check proves IsHighScore writes the position instead of leaving it.
    int position = 7;
    for (int level = 0; level < THighScore::kLevelCount; ++level) {
        EXPECT_TRUE(table.IsHighScore(123456, position, level));
        EXPECT_EQ(position, 0);
    }
    EXPECT_EQ(table.GetEasyScore(0), (THighScoreData{"", -1, 0}));
}

// Ten Hard times 10, 20, ..., 100 fill the first ten places, and lower times rank higher. A time
// of 100 would go after the equal tenth, to position 10, so it does not qualify and the position
// becomes -1. 99 lands at 9, 10 goes after the existing 10 to position 1, and a negative time
// still ranks first.
TEST(HighScore, RankingAmongTheFirstTen) {
    THighScore table;
    for (int t = 10; t <= 100; t += 10) table.AddScore(Entry(std::to_string(t), t, hlHard));
    struct Case {
        int32_t time;
        bool qualifies;
        int position;
    };
    for (const Case c : {Case{100, false, -1}, Case{99, true, 9}, Case{5, true, 0}, Case{10, true, 1},
                         Case{-7, true, 0}}) {
        // Seeded with 42 so every case, the failing one included, must overwrite it.
        int position = 42;
        EXPECT_EQ(table.IsHardHighScore(c.time, position), c.qualifies) << c.time;
        EXPECT_EQ(position, c.position) << c.time;
    }
    int position = 0;
    EXPECT_TRUE(table.IsEasyHighScore(100, position));  // other levels are independent
}

// Ties keep insertion order: the second time of 30 goes after the first one, at index 3. The list
// is not cut at ten, so an eleventh and a twelfth entry stay. Indexes outside 0..Count-1 give the
// placeholder time -1.
TEST(HighScore, AddScoreGoesAfterEqualTimesAndKeepsAnEleventh) {
    THighScore table;
    for (int t = 10; t <= 100; t += 10) table.AddScore(Entry("p", t, hlNormal));
    table.AddScore(Entry("late", 30, hlNormal));
    EXPECT_EQ(table.GetNormalScore(2).Name, "p");
    EXPECT_EQ(table.GetNormalScore(3).Name, "late");
    EXPECT_EQ(table.Count(hlNormal), 11);
    table.AddScore(Entry("slowest", 1000, hlNormal));
    EXPECT_EQ(table.GetNormalScore(11).Name, "slowest");
    table.AddScore(Entry("nowhere", 1, 4));  // not a level
    EXPECT_EQ(table.Count(hlNormal), 12);

    THighScore reread;
    // Re-reading the written bytes keeps all twelve entries, so the format stores the whole list
    // and not just the first ten.
    Parse(reread, Written(table));
    EXPECT_EQ(reread.Count(hlNormal), 12);
    EXPECT_EQ(reread.GetNormalScore(11).Name, "slowest");
    EXPECT_EQ(reread.GetNormalScore(-1).Time, -1);
    EXPECT_EQ(reread.GetNormalScore(12).Time, -1);
}

// The golden bytes mix two known lists, an unknown chunk and the end tag. Each chunk's four-byte
// length counts what follows it. For the Easy list that is 16: the 4-byte count, the 4-byte name
// length, 3 name bytes, the 4-byte time and the level byte. The unknown chunk is stepped over by
// its length of 3.
TEST(HighScore, GoldenFileLoadsSkipsForeignChunksAndResavesWithoutThem) {
    THighScore table;
    Parse(table, Hex(kGolden));
    EXPECT_EQ(table.GetEasyScore(0), Entry("Ann", 42, 0));
    EXPECT_EQ(table.Count(hlEasy), 1);
    EXPECT_EQ(table.Count(hlNormal), 0);
    EXPECT_EQ(table.GetVeryEasyScore(0), Entry("Bo", 7, 3));
    EXPECT_EQ(table.GetVeryEasyScore(1), Entry("", 9, 3));
    // The table keeps no foreign chunk, so the re-save is the golden bytes without it.
    EXPECT_EQ(Written(table), Hex("48 47 53 43"
                                  "E1 10  10 00 00 00  01 00 00 00  03 00 00 00 41 6E 6E  2A 00 00 00  00"
                                  "E4 10  18 00 00 00  02 00 00 00  02 00 00 00 42 6F  07 00 00 00  03"
                                  "                                 00 00 00 00        09 00 00 00  03"
                                  "E0 10"));
}

// A different last magic byte makes ReadScores return without raising and without touching the
// lists already in memory.
TEST(HighScore, WrongMagicLeavesTheListsAlone) {
    THighScore table;
    table.AddScore(Entry("keep", 5, hlEasy));
    Parse(table, Hex("48 47 53 44 E0 10"));
    EXPECT_EQ(table.GetEasyScore(0).Name, "keep");
}

// An Easy chunk of length 4 that holds only a zero count empties the Easy list. The Hard list has
// no chunk in the bytes and keeps its entry.
TEST(HighScore, ChunkReplacesItsListOnly) {
    THighScore table;
    table.AddScore(Entry("old", 5, hlEasy));
    table.AddScore(Entry("other", 6, hlHard));
    Parse(table, Hex("48 47 53 43  E1 10 04 00 00 00 00 00 00 00  E0 10"));
    EXPECT_EQ(table.Count(hlEasy), 0);
    EXPECT_EQ(table.GetHardScore(0).Name, "other");
}

// Every prefix of the golden bytes, from the bare magic up to one byte short, must raise
// EReadError. So must counts, name lengths and skip lengths that point past the end.
TEST(HighScore, DamagedFilesRaiseTheReadErrorWithoutOverreading) {
    const std::vector<uint8_t> golden = Hex(kGolden);
    for (std::size_t cut = 4; cut < golden.size(); ++cut) {
        THighScore table;
        EXPECT_THROW(Parse(table, std::vector<uint8_t>(golden.begin(), golden.begin() + static_cast<long>(cut))),
                     EReadError)
            << cut;
    }
    struct Case {
        const char* name;
        const char* bytes;
    };
    for (const Case c : {
             Case{"huge count", "48 47 53 43 E2 10 00 00 00 00 FF FF FF FF 00 00 00 00 01 00 00 00 00"},
             Case{"huge name", "48 47 53 43 E2 10 00 00 00 00 01 00 00 00 FF FF FF 7F 41"},
             Case{"huge skip", "48 47 53 43 00 00 FF FF FF FF E0 10"},
             Case{"no end tag", "48 47 53 43"},
         }) {
        THighScore table;
        EXPECT_THROW(Parse(table, Hex(c.bytes)), EReadError) << c.name;
    }
    // What was read before the damage stays.
    THighScore table;
    // A Hard chunk with a count of 2 whose second entry is cut short. The first entry, Z with time
    // 3, is already in the list when the error is raised.
    EXPECT_THROW(Parse(table, Hex("48 47 53 43 E3 10 0A 00 00 00 02 00 00 00"
                                  "01 00 00 00 5A 03 00 00 00 02  01 00")),
                 EReadError);
    EXPECT_EQ(table.GetHardScore(0), Entry("Z", 3, 2));
}

// Gives each file check its own scratch folder, created with the given name prefix.
class HighScoreFile : public ::testing::Test {
protected:
    testing::ScratchFolder dir_{"mosaro-hs-"};
};

TEST_F(HighScoreFile, SaveAndLoadRoundTrip) {
    const auto path = dir_ / "highscorefile.dat";
    THighScore table;
    table.AddScore(Entry("Ann", 42, hlEasy));
    table.AddScore(Entry("Cy", 300, hlHard));
    table.SaveToFile(path);
    EXPECT_EQ(ReadFileBytes(path), Written(table));

    THighScore loaded;
    loaded.LoadFromFile(path);
    loaded.LoadFromFile(path);  // a second load reads the file once more, not twice
    // After two loads the image holds exactly the file's size, so each load replaces the image
    // contents instead of appending to them.
    EXPECT_EQ(loaded.Image().Size(), static_cast<int64_t>(ReadFileBytes(path).size()));
    EXPECT_EQ(loaded.GetEasyScore(0), Entry("Ann", 42, 0));
    EXPECT_EQ(loaded.GetHardScore(0), Entry("Cy", 300, 2));
    EXPECT_EQ(loaded.Count(hlEasy), 1);
}

TEST_F(HighScoreFile, MissingFileRaisesTheOpenError) {
    THighScore table;
    EXPECT_THROW(table.LoadFromFile(dir_ / "none.dat"), EFOpenError);
}

// A save aimed at a folder that does not exist throws, and the earlier file at the other path
// keeps its bytes.
TEST_F(HighScoreFile, FailedSaveKeepsTheOldFile) {
    const auto path = dir_ / "highscorefile.dat";
    WriteFileBytes(path, Hex("48 47 53 43 E0 10"));
    THighScore table;
    table.AddScore(Entry("Ann", 42, hlEasy));
    // A directory where the temporary file would go cannot be written to: the save fails.
    EXPECT_ANY_THROW(table.SaveToFile(dir_ / "missing-dir" / "highscorefile.dat"));
    EXPECT_EQ(ReadFileBytes(path), Hex("48 47 53 43 E0 10"));
}

}  // namespace
}  // namespace mosaro
