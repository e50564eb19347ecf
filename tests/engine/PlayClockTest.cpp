/*
 * Gtest cases that drive the play board's clock through the fixture's timers, firing them by hand
 * and recording what the board reports through its tick, lose, win and placement handlers. They
 * cover the counting clock, the time-trial countdown and its single loss, wins found by a tick,
 * pause, the solve-all question and animation, and the one-piece solver. Most cases set a tick
 * handler before they check the clock. Several let a handler destroy the board, and the test then
 * expects the board to be null once the firing returns.
 */
#include <gtest/gtest.h>

#include "PlayBoardFixture.h"

namespace mosaro::playtest {
namespace {

using PlayClock = PlayFixture;

TEST_F(PlayClock, CountsUpEverySecond) {
    std::vector<int> seen;
    board->SetOnTicks([&](void*, int& t) { seen.push_back(t); });
    ASSERT_TRUE(Clock().Enabled());
    // Starting from 0, each fire adds one and reports the new count, so three fires report 1, 2,
    // 3.
    for (int i = 0; i < 3; ++i) Clock().Fire();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(board->Ticks(), 3);
}

TEST_F(PlayClock, TimeTrialLosesOnceAtZero) {
    struct Case {
        int start;
        std::vector<int> reported;
    };
    // Starting at 3, six fires report 2, 1 and 0, then 0 again with the loss. The clock is then
    // off, and the last two fires report nothing. A start of -5 reports 0 and loses on the first
    // fire.
    for (const Case& k : {Case{3, {2, 1, 0, 0}}, Case{-5, {0}}}) {
        // Each start value is tried on a board set up again by Make.
        Make();
        std::vector<int> seen;
        int losses = 0;
        board->SetTimeTrialMode(true);
        board->SetTicks(k.start);
        board->SetOnLose([&](void*) { ++losses; });
        board->SetOnTicks([&](void*, int& t) { seen.push_back(t); });
        for (int i = 0; i < 6; ++i) Clock().Fire();
        EXPECT_EQ(seen, k.reported) << k.start;
        // The loss is reported exactly once, however many fires follow it.
        EXPECT_EQ(losses, 1) << k.start;
        EXPECT_FALSE(Clock().Enabled());
    }
}

// In a time trial the tick itself finds a win made meanwhile: it stops the clock and reports the
// win with the clock as sender instead of the time, also when the countdown has just run out.
TEST_F(PlayClock, TimeTrialTickReportsAWinInsteadOfTheTime) {
    for (const int left : {3, 0}) {
        Make();
        std::vector<int> seen;
        std::vector<void*> wins;
        int losses = 0;
        board->SetTimeTrialMode(true);
        board->SetTicks(left);
        board->SetOnLose([&](void*) { ++losses; });
        board->SetOnTicks([&](void*, int& t) { seen.push_back(t); });
        board->OnWin = [&](void* sender) { wins.push_back(sender); };
        ASSERT_TRUE(Clock().Enabled());
        // Every piece of the 3 by 3 board at its home plus 50 on both axes, and joined, makes a
        // board that counts as won, as the solved-board case also shows.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                P(r, c).X = P(r, c).HomeX + 50;
                P(r, c).Y = P(r, c).HomeY + 50;
                P(r, c).Joined = 1;
            }
        // A single fire must find this won state, with 3 seconds left and with none.
        Clock().Fire();
        EXPECT_EQ(wins, (std::vector<void*>{static_cast<TPlayTimer*>(&Clock())})) << left;
        EXPECT_TRUE(seen.empty()) << left;
        EXPECT_EQ(losses, 0) << left;
        // The count is left as it was: it is neither counted down nor reported.
        EXPECT_EQ(board->Ticks(), left) << left;
        EXPECT_FALSE(Clock().Enabled()) << left;
    }
}

// The loss handler destroys the board, and the fire must return with the board gone and nothing
// else done to it.
TEST_F(PlayClock, ALossHandlerMayEndTheBoard) {
    board->SetTimeTrialMode(true);
    board->SetTicks(0);
    board->SetOnLose([&](void*) { board.reset(); });
    board->SetOnTicks([](void*, int&) {});
    Clock().Fire();
    EXPECT_EQ(board, nullptr);
}

TEST_F(PlayClock, ASolvedBoardKeepsItsClockStopped) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            P(r, c).X = P(r, c).HomeX + 50;
            P(r, c).Y = P(r, c).HomeY + 50;
            P(r, c).Joined = 1;
        }
    // In the other cases the clock runs once the tick handler is set; on a board already won it
    // stays off.
    board->SetOnTicks([](void*, int&) {});
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_TRUE(board->Won());
}

TEST_F(PlayClock, PauseHidesThePiecesAndHoldsTheTimers) {
    board->SetOnTicks([](void*, int&) {});
    board->Redraw(true);
    board->TogglePause();
    EXPECT_TRUE(board->GamePaused());
    EXPECT_FALSE(Clock().Enabled());
    // While paused, both the board's own display and the host image show only the background.
    EXPECT_TRUE(SamePixels(board->Display(), board->Background()));
    EXPECT_TRUE(SamePixels(port.host, board->Background()));
    // Arrow keys do nothing during the pause: the first piece stays at x 10.
    board->KeyNudge(kKeyLeft);
    EXPECT_EQ(P(0, 0).X, 10);
    board->TogglePause();
    EXPECT_TRUE(Clock().Enabled());
    EXPECT_TRUE(IsReference(board->Display()));
    // A clock switched off stays off through a pause.
    board->SetEnabledTimer(false);
    board->TogglePause();
    board->TogglePause();
    EXPECT_FALSE(Clock().Enabled());
}

TEST_F(PlayClock, SolveAllAnsweredNoChangesNothing) {
    port.answer = false;
    // Answering no leaves the board not solving and makes no animation timer.
    board->SolveAll(1);
    EXPECT_EQ(port.questions, (std::vector<std::string>{"Solve all pieces?"}));
    EXPECT_FALSE(board->SolvingAll());
    EXPECT_EQ(board->AnimTimer(), nullptr);
    // A call with 2 makes no animation timer either.
    board->SolveAll(2);
    EXPECT_EQ(board->AnimTimer(), nullptr);
}

TEST_F(PlayClock, TheClockHoldsWhileTheQuestionIsOpen) {
    board->SetTimeTrialMode(true);
    board->SetTicks(0);
    int losses = 0;
    board->SetOnLose([&](void*) { ++losses; });
    board->SetOnTicks([](void*, int&) {});
    // The fake port fires the clock while the question is open. At 0 in a time trial that fire
    // would lose, yet no loss comes.
    port.duringQuestion = [&] { Clock().Fire(); };
    board->SolveAll(1);
    EXPECT_EQ(losses, 0);
    // Solving still starts once the question is answered.
    EXPECT_TRUE(board->SolvingAll());
}

TEST_F(PlayClock, SolveAllBringsEveryPieceHomeAndWinsOnce) {
    int wins = 0;
    board->OnWin = [&](void* sender) {
        EXPECT_EQ(sender, board.get());
        // The count of pieces not in place is true when the win is reported.
        EXPECT_EQ(board->PiecesLeft(), 0);
        ++wins;
    };
    // A turned piece shows that solving also turns pieces upright.
    P(1, 1).Rotation = 3;
    board->SetOnTicks([](void*, int&) {});
    board->SolveAll(0);
    ASSERT_NE(Anim(), nullptr);
    // Solve-all animates on a timer with interval 20, twice that of the one-piece solver.
    EXPECT_EQ(Anim()->interval, 20u);
    int ticks = 0;
    while (Anim() != nullptr && ticks < 100) {
        Anim()->Fire();
        ++ticks;
    }
    // The farthest piece is about 200 pixels from home: 15 a tick, then one tick to see the win.
    EXPECT_LE(ticks, 200 / 15 + 3);
    // The animation ends with one win, one entry in the port's released list and the clock
    // stopped.
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(port.released.size(), 1u);
    EXPECT_FALSE(Clock().Enabled());
    EXPECT_TRUE(board->GameOver());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Each piece ends at its home position shifted by the board's offset.
            EXPECT_EQ(P(r, c).X, P(r, c).HomeX + board->OffsetX());
            EXPECT_EQ(P(r, c).Y, P(r, c).HomeY + board->OffsetY());
            EXPECT_EQ(P(r, c).Rotation, 0);
            EXPECT_EQ(P(r, c).Joined, 1);
        }
    EXPECT_TRUE(IsReference(port.host));
    // A finished game is not solved again.
    board->SolveAll(0);
    EXPECT_EQ(board->AnimTimer(), nullptr);
    EXPECT_FALSE(board->SolvingAll());
}

TEST_F(PlayClock, AWinHandlerMayEndTheBoardFromTheAnimation) {
    board->OnWin = [&](void*) { board.reset(); };
    board->SolveAll(0);
    // The board is checked before each fire, so no timer fires after the board is gone; each fire
    // goes to the timer made most recently.
    for (int i = 0; i < 100 && board; ++i) port.made.back()->Fire();
    EXPECT_EQ(board, nullptr);
}

TEST_F(PlayClock, OnePieceSolverJoinsTheLastPressedPiece) {
    // The solver runs with magnet 5 and with magnet 0, and it must join the piece both times.
    for (const uint8_t magnet : {uint8_t{5}, uint8_t{0}}) {
        Make();
        board->SetMosaroMagnet(magnet);
        P(0, 1).Rotation = 2;
        P(0, 1).X = 300;
        P(0, 1).Y = 220;
        int col, row;
        // A middle press on piece (0, 0) makes it the last pressed piece; col reports the column
        // that was hit.
        board->PiecesMouseDown(nullptr, true, P(0, 0).X + 2, P(0, 0).Y + 2, TPlayButton::Middle, col, row);
        ASSERT_EQ(col, 0);
        std::vector<std::pair<int, int>> placed;
        void* placedBy = nullptr;
        board->OnPiecesInRightPlace = [&](void* sender, int c, int r) {
            placedBy = sender;
            placed.push_back({c, r});
        };
        board->OnePieceSolve();
        ASSERT_TRUE(board->SolvingOne());
        // The one-piece animation runs on interval 10.
        EXPECT_EQ(Anim()->interval, 10u);
        EXPECT_EQ(P(0, 0).Rotation, 2);  // its first neighbour's
        int ticks = 0;
        while (Anim() != nullptr && ticks < 200) {
            Anim()->Fire();
            ++ticks;
        }
        EXPECT_LT(ticks, 200);
        EXPECT_EQ(placed, (std::vector<std::pair<int, int>>{{0, 0}}));
        EXPECT_EQ(placedBy, board.get());
        // Of the 9 pieces, 7 still count as not in place: the joined pair no longer counts.
        EXPECT_EQ(board->PiecesLeft(), 7);
        // The expected spot comes from the fixture's FitTo for the pair (0, 0) and (0, 1).
        const TPoint fit = FitTo(0, 0, 0, 1);
        EXPECT_EQ(P(0, 0).X, fit.X);
        EXPECT_EQ(P(0, 0).Y, fit.Y);
        // Once joined, asking again does nothing and makes no timer.
        const std::size_t made = port.made.size();
        board->OnePieceSolve();
        EXPECT_FALSE(board->SolvingOne());
        EXPECT_EQ(port.made.size(), made);
    }
}

}  // namespace
}  // namespace mosaro::playtest
