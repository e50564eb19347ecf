/*
 * Small pure helpers the game shell calls for its rules: clock text from seconds, mapping a
 * piece-count range to a high-score table or to a cutting scale and level, the standard range of
 * each level, and splitting the raw command line into arguments. None keeps state; the level
 * numbers used by the three range functions agree with one another, 3 being the smallest range and
 * 2 the largest.
 */
#include "shell/GameRules.h"

#include <cstdio>

namespace mosaro {

std::string FormatTicks(int32_t seconds) {
    // Widened before dividing so that the hour count is computed in 64 bits.
    const int64_t s = seconds;
    char text[48];
    // The precision ".2" pads each field to at least two digits without cutting longer ones: 3725
    // gives "01:02:05", 100000 gives "27:46:40".
    std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld", static_cast<long long>(s / 3600),
                  static_cast<long long>((s / 60) % 60), static_cast<long long>(s % 60));
    return text;
}

// The tests run in order, so a range on a boundary takes the first level it fits: (50, 50) gives
// 0, not 1. A range that straddles two levels, such as (20, 30), fits none. A minimum above 100
// gives 2 whatever the maximum is.
std::optional<uint8_t> ClassifyScoreRange(int32_t minPieces, int32_t maxPieces) {
    if (minPieces >= 0 && maxPieces < 25) return uint8_t{3};
    if (minPieces >= 25 && maxPieces <= 50) return uint8_t{0};
    if (minPieces >= 50 && maxPieces <= 100) return uint8_t{1};
    if (minPieces > 100) return uint8_t{2};
    return std::nullopt;
}

TRangeScale ClassifyPlayRange(int32_t minPieces, int32_t maxPieces, float projectScale, bool exactPairs) {
    // With exact pairs, (50, 100) is no standard pair and falls through to the project's scale;
    // (101, 150) still reaches the Hard case below.
    if (exactPairs) {
        if (minPieces == 0 && maxPieces == 24) return {5.0f, uint8_t{3}};
        if (minPieces == 25 && maxPieces == 50) return {4.0f, uint8_t{0}};
        if (minPieces == 51 && maxPieces == 100) return {3.0f, uint8_t{1}};
    } else {
        if (minPieces >= 0 && maxPieces < 25) return {5.0f, uint8_t{3}};
        if (minPieces >= 25 && maxPieces <= 50) return {4.0f, uint8_t{0}};
        if (minPieces >= 50 && maxPieces <= 100) return {3.0f, uint8_t{1}};
    }
    // Any range that matched nothing above and starts below 101, such as (20, 30), keeps the
    // project's scale and leaves the level unset.
    if (minPieces < 101) return {projectScale, std::nullopt};
    return {2.0f, uint8_t{2}};
}

void StandardRange(uint8_t level, int32_t& minPieces, int32_t& maxPieces) {
    switch (level) {
        case 1: minPieces = 51, maxPieces = 100; break;
        case 2: minPieces = 101, maxPieces = 150; break;
        case 3: minPieces = 0, maxPieces = 24; break;
        // Level 0 and any unknown level value both give the Easy range.
        default: minPieces = 25, maxPieces = 50; break;
    }
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> args;
    std::size_t i = 0;
    const std::size_t n = commandLine.size();
    while (true) {
        while (i < n && static_cast<unsigned char>(commandLine[i]) <= ' ') ++i;
        if (i >= n) break;
        std::string arg;
        bool quoted = false;
        for (; i < n; ++i) {
            const char c = commandLine[i];
            // A quote only toggles grouping and is never copied: prog "a b"c d gives "a bc" and
            // "d", and "" on its own gives an empty argument.
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && static_cast<unsigned char>(c) <= ' ') {
                break;
            } else {
                arg += c;
            }
        }
        args.push_back(std::move(arg));
    }
    // The program name is dropped only after splitting, so it may be quoted too.
    if (!args.empty()) args.erase(args.begin());
    return args;
}

// The comparison is case-sensitive, so "-t" does not count.
bool DeleteProjectAtClose(const std::vector<std::string>& args) { return args.size() == 2 && args[1] == "-T"; }

}  // namespace mosaro
