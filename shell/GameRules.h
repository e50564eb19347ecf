// The game's small rules: time text, the difficulty level of a piece range, the scale a range is
// cut with, and the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mosaro {

// Seconds as "hh:mm:ss"; the hours are not limited to two digits.
std::string FormatTicks(int32_t seconds);

// The high-score table a piece range is filed under (0 Easy, 1 Normal, 2 Hard, 3 Very Easy), or
// none when the range matches no level.
std::optional<uint8_t> ClassifyScoreRange(int32_t minPieces, int32_t maxPieces);

// The piece scale and level a range is played with: (0..24) 5.0 Very Easy, (25..50) 4.0 Easy,
// (50..100) 3.0 Normal, a minimum above 100 2.0 Hard; any other range the project's scale with the
// level left as it was. ExactPairs: only the exact standard pairs count (a picture's own setting).
struct TRangeScale {
    float Scale = 0.0f;
    std::optional<uint8_t> Level;
};
TRangeScale ClassifyPlayRange(int32_t minPieces, int32_t maxPieces, float projectScale, bool exactPairs);

// The standard range of a level (0 Easy, 1 Normal, 2 Hard, 3 Very Easy).
void StandardRange(uint8_t level, int32_t& minPieces, int32_t& maxPieces);

// The program's arguments from its command line: characters up to ' ' separate them, double
// quotes group and are removed, a backslash is an ordinary character. The program name (the first
// argument) is dropped.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Whether the file named by the first argument is deleted at close: exactly two arguments, the
// second exactly "-T".
bool DeleteProjectAtClose(const std::vector<std::string>& args);

}  // namespace mosaro
