// What a game that sits untouched keeps doing: with the clock running, one timer (the clock) and
// no idle handler; paused, nothing at all; resumed, the clock again.
#include <gtest/gtest.h>

#include "classlib/Application.h"
#include "data/ActionCodes.h"
#include "tests/shell/MainFormFixture.h"

using namespace mosaro;
using mosaro::testing::main_window::MainFormTest;

namespace {

TEST_F(MainFormTest, ASittingGameRunsOnlyItsClockAndAPausedOneNothing) {
    Create({WriteProject(0, 24).string()});
    ASSERT_TRUE(form->Game.Board);
    Application().ProcessMessages();
    // The first frame is drawn at the first idle moment.
    Application().Idle();
    EXPECT_FALSE(Application().OnIdle) << "after the first frame";
    EXPECT_EQ(clock.ScheduledCount(), 1u) << "the game's clock";
    clock.Advance(3000);
    EXPECT_EQ(form->Game.Board->Board().Ticks(), 3);
    EXPECT_FALSE(Application().OnIdle);
    EXPECT_EQ(clock.ScheduledCount(), 1u);

    ScriptHandler(nullptr, acPauseOnOff, TScriptParameter());
    ASSERT_TRUE(form->Game.Board->Board().GamePaused());
    Application().ProcessMessages();
    Application().Idle();
    EXPECT_FALSE(Application().OnIdle) << "paused";
    EXPECT_EQ(clock.ScheduledCount(), 0u) << "paused";
    clock.Advance(5000);
    EXPECT_EQ(form->Game.Board->Board().Ticks(), 3);

    ScriptHandler(nullptr, acPauseOnOff, TScriptParameter());
    EXPECT_EQ(clock.ScheduledCount(), 1u) << "resumed";
    clock.Advance(1000);
    EXPECT_EQ(form->Game.Board->Board().Ticks(), 4);
}

}  // namespace
