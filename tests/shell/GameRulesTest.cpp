// The game's small rules: time text, score levels and the command line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/GameRules.h"

using namespace mosaro;

namespace {

TEST(GameRulesTest, TicksAreShownAsHoursMinutesSeconds) {
    EXPECT_EQ(FormatTicks(0), "00:00:00");
    EXPECT_EQ(FormatTicks(3725), "01:02:05");
    EXPECT_EQ(FormatTicks(360000), "100:00:00");
}

TEST(GameRulesTest, RangesFileScoresUnderTheirLevel) {
    EXPECT_EQ(ClassifyScoreRange(25, 50), uint8_t{0});
    EXPECT_EQ(ClassifyScoreRange(0, 24), uint8_t{3});
    EXPECT_EQ(ClassifyScoreRange(51, 100), uint8_t{1});
    EXPECT_EQ(ClassifyScoreRange(101, 150), uint8_t{2});
    // The range 20 to 30 straddles the 0–24 and 25–50 levels, so it gets no level.
    EXPECT_EQ(ClassifyScoreRange(20, 30), std::nullopt);
}

TEST(GameRulesTest, CommandLineSplitsOnBlanksAndQuotes) {
    // The program's own path is dropped; quotes keep "a b" in one word, and a backslash before the
    // closing quote stays in the word.
    EXPECT_EQ(SplitCommandLine(R"("C:\a b\mosaro.exe" "C:\pages\" x -T)"),
              (std::vector<std::string>{R"(C:\pages\)", "x", "-T"}));
    EXPECT_TRUE(SplitCommandLine("prog").empty());
    // Only an upper-case -T asks for the delete.
    EXPECT_TRUE(DeleteProjectAtClose({"a", "-T"}));
    EXPECT_FALSE(DeleteProjectAtClose({"a", "-t"}));
}

}  // namespace
