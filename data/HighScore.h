// The high-score table: one list of (name, time, level) entries per difficulty level, and the
// image of the high-score file "highscorefile.dat" kept in memory.
//
// File layout (little-endian): "HGSC"; for each non-empty list, in the order Easy, Normal, Hard,
// Very Easy, a chunk {u16 tag 4321..4324, u32 size, u32 count, count entries}; then the end tag
// u16 4320 with no size. An entry is {u32 name length n, n characters, i32 Time, u8 Level}; a
// chunk's size is the byte length behind it, 4 + the sum of (9 + n) over its entries. Chunks with
// other tags are passed over by their size.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "classlib/Streams.h"

namespace mosaro {

// The difficulty levels as the table numbers them.
enum THighScoreLevel : uint8_t { hlEasy = 0, hlNormal = 1, hlHard = 2, hlVeryEasy = 3 };

struct THighScoreData {
    std::string Name;
    int32_t Time = -1;  // seconds; -1 marks an empty entry
    uint8_t Level = 0;

    bool operator==(const THighScoreData&) const = default;
};

class THighScore {
public:
    static constexpr int kLevelCount = 4;
    // Only the first ten entries of a list take part in the ranking.
    static constexpr int kRankedEntries = 10;
    static constexpr uint16_t kEndTag = 4320;
    static constexpr uint16_t kFirstLevelTag = 4321;  // + level

    THighScore() = default;

    // A copy of entry Index of that level's list; the empty entry when there is none.
    THighScoreData GetScore(int level, int index) const;
    THighScoreData GetEasyScore(int index) const { return GetScore(hlEasy, index); }
    THighScoreData GetNormalScore(int index) const { return GetScore(hlNormal, index); }
    THighScoreData GetHardScore(int index) const { return GetScore(hlHard, index); }
    THighScoreData GetVeryEasyScore(int index) const { return GetScore(hlVeryEasy, index); }
    // The number of entries in a level's list (0 for a level outside 0..3).
    int Count(int level) const;

    // Whether Time earns a place among the first ten of Level's list; Position is that place,
    // or -1. A time equal to a stored one does not beat it.
    bool IsHighScore(int32_t time, int& position, int level) const;
    bool IsEasyHighScore(int32_t time, int& position) const { return IsHighScore(time, position, hlEasy); }
    bool IsNormalHighScore(int32_t time, int& position) const { return IsHighScore(time, position, hlNormal); }
    bool IsHardHighScore(int32_t time, int& position) const { return IsHighScore(time, position, hlHard); }
    bool IsVeryEasyHighScore(int32_t time, int& position) const { return IsHighScore(time, position, hlVeryEasy); }

    // Inserts a copy of Entry into the list of Entry.Level, after every entry with a time not
    // above it; a level outside 0..3 inserts nothing. Lists are not cut to ten.
    void AddScore(const THighScoreData& entry);
    void Clear();

    // Rebuilds the file image from the lists.
    void WriteScores();
    // Parses the file image. A wrong magic leaves the lists as they were; a file that ends
    // before its end tag raises EReadError, and the lists read up to there keep their new content.
    void ReadScores();

    // Writes the rebuilt file image; the old file is replaced only once the new one is complete.
    void SaveToFile(const std::filesystem::path& fileName);
    // Replaces the file image with the file's content and parses it (EFOpenError when the file
    // cannot be opened).
    void LoadFromFile(const std::filesystem::path& fileName);

    TMemoryStream& Image() { return image_; }

private:
    static bool Beats(int32_t time, const THighScoreData& stored) { return stored.Time > time || stored.Time == -1; }

    std::array<std::vector<THighScoreData>, kLevelCount> lists_;
    TMemoryStream image_;
};

}  // namespace mosaro
