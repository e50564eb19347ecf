// mosaro-dev hiscore: prints a high-score file, or adds an entry to one (creating it if needed).
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/HighScore.h"
#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {
namespace {

// Indexed by level number, so the order must match the LEVEL values in the usage text: 0 is easy
// and 3 is very easy.
const char* const kLevelNames[THighScore::kLevelCount] = {"easy", "normal", "hard", "very-easy"};

int Dump(const std::string& fileName) {
    THighScore table;
    table.LoadFromFile(fileName);
    for (int level = 0; level < THighScore::kLevelCount; ++level) {
        std::printf("%s %d\n", kLevelNames[level], table.Count(level));
        for (int i = 0; i < table.Count(level); ++i) {
            const THighScoreData e = table.GetScore(level, i);
            std::printf("  %d \"%s\" %d level %u\n", i, e.Name.c_str(), e.Time, static_cast<unsigned>(e.Level));
        }
    }
    return 0;
}

// args still holds "add" at index 0, so FILE is args[1], LEVEL args[2], NAME args[3] and SECONDS
// args[4]. A missing file starts an empty table, and saving it then creates the file.
int Add(const Args& args) {
    if (args.size() != 5) throw std::invalid_argument("usage: hiscore add FILE LEVEL NAME SECONDS");
    THighScore table;
    if (std::filesystem::exists(args[1])) table.LoadFromFile(args[1]);
    const long long level = ParseInt(args[2], "LEVEL");
    // Checked on the long long before the narrowing to uint8_t, so for example 256 is refused
    // instead of wrapping to 0.
    if (level < 0 || level >= THighScore::kLevelCount) throw std::invalid_argument("LEVEL must be 0 to 3");
    table.AddScore({args[3], static_cast<int32_t>(ParseInt(args[4], "SECONDS")), static_cast<uint8_t>(level)});
    table.SaveToFile(args[1]);
    return 0;
}

int Run(const Args& args) {
    // Picks the subcommand by its first word; anything else, including no arguments at all, gets
    // the combined usage as an error.
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    if (!args.empty() && args[0] == "add") return Add(args);
    throw std::invalid_argument("usage: hiscore dump FILE | hiscore add FILE LEVEL NAME SECONDS");
}

}  // namespace

MOSARO_DEV_COMMAND("hiscore", "hiscore dump FILE | hiscore add FILE LEVEL(0 easy,1 normal,2 hard,3 very easy) NAME SECONDS",
                   Run);

}  // namespace mosaro::dev
