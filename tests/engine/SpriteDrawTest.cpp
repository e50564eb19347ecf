// The play area control on a host image: hooked mouse events, idle drawing, the clock on a
// manual timer clock, the confirmation box, and the host's handlers given back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Timer.h"
#include "engine/SpriteDraw.h"
#include "tests/support/TestPuzzle.h"

namespace mosaro {
namespace {

struct SpriteDrawTest : ::testing::Test {
    void SetUp() override {
        host.SetBounds(0, 0, 400, 300);
        // The host's own move and up handlers are installed before the play area exists, so they
        // are the ones it chains to and gives back when freed; each appends "move x,y" or "up x,y"
        // to calls.
        host.OnMouseMove = [this](TObject*, TShiftState, int x, int y, TCustomLayer*) {
            calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        };
        host.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int x, int y, TCustomLayer*) {
            calls.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        };
        testing::TestPuzzle puzzle;
        puzzle.Seed = 3;
        // Each pixel's colour depends on its position, so pieces cut from different places in the
        // picture look different on the composed frame.
        puzzle.Pixel = [](int x, int y) { return 0x604020u + static_cast<uint32_t>(x * 2 + y * 512); };
        // The play area keeps the host by reference and hooks its events. It therefore has to be
        // freed before the host, which the order of the members below ensures.
        play = std::make_unique<TSpriteDraw>(host, *testing::CutTestPuzzle(puzzle), TSpriteDrawParam{});
        testing::LayOutApart(play->Board());
        // The main window hands its image's presses to the play area.
        host.OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y,
                                  TCustomLayer*) {
            int col, row;
            // The column and row the press reports are not used here; clicks are checked through
            // OnPiecesClick instead.
            play->PiecesMouseDown(sender, shift, x, y, button, col, row);
        };
    }
    void TearDown() override {
        // Application() is shared by every test. Clearing its idle hook and running each posted
        // call stops a hook or a pending timer call left by one test from firing during the next.
        Application().OnIdle = nullptr;
        while (Application().PostedCallCount() > 0) Application().RunPostedCall();
    }

    // Members are built in declaration order and destroyed in reverse. The clock therefore
    // outlives the timer back end bound to it, and play is destroyed before host, while the host
    // whose handlers it restores still exists.
    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    TImage32 host;
    std::unique_ptr<TSpriteDraw> play;
    std::vector<std::string> calls;
};

TEST_F(SpriteDrawTest, DragsThroughTheHostsEventsAndChainsItsHandlers) {
    TPieceSprite& p = play->Board().Piece(1, 1);
    std::vector<std::string> events;
    play->OnPiecesClick = [&](TObject* s, int c, int r) {
        EXPECT_EQ(s, &host);
        events.push_back("click " + std::to_string(c) + std::to_string(r));
    };
    // The press lands 5 px right of and 6 px below the corner of piece (1,1), which grabs that
    // piece at that offset. The press alone installs the idle drawing hook.
    host.MouseDown(mbLeft, 0, p.X + 5, p.Y + 6);
    EXPECT_TRUE(static_cast<bool>(Application().OnIdle));
    host.MouseMove(ssLeft, 300, 400);
    // The idle pass draws the moving piece and asks to be called again.
    EXPECT_FALSE(Application().Idle());
    host.MouseUp(mbLeft, 0, 300, 400);
    // On release the piece's X is the drop point less the grab offset: 300 − 5 = 295.
    EXPECT_EQ(p.X, 295);
    EXPECT_EQ(p.Y, 295 - 6);
    // Releasing the piece also removes the idle hook, so nothing is drawn while no drag is under
    // way.
    EXPECT_FALSE(static_cast<bool>(Application().OnIdle));
    // The click carries the host as its sender, not the play area, with column 1 and row 1 joined
    // into "11".
    EXPECT_EQ(events, (std::vector<std::string>{"click 11"}));
    // The host's handlers ran once each, in event order, even though the play area also handled
    // the same move and up.
    EXPECT_EQ(calls, (std::vector<std::string>{"move 300,400", "up 300,400"}));
    // The host's bitmap shows the frame.
    EXPECT_TRUE(TBitmap32::Equal(&host.Bitmap(), &play->Board().Display()));
}

// The manual clock drives the play clock through the installed timer back end, one tick per 1000
// clock units: 3000 units give the counts 1, 2, 3.
TEST_F(SpriteDrawTest, TheClockTicksOnTheTimerBackEnd) {
    std::vector<int> ticks;
    TObject* sender = nullptr;
    // The tick count arrives by reference; this handler only records it and its sender.
    play->SetOnTicks([&](TObject* s, int& t) {
        sender = s;
        ticks.push_back(t);
    });
    clock.Advance(3000);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(sender, nullptr);
    play->TogglePause();
    clock.Advance(3000);
    // While paused, 3000 more units add no tick.
    EXPECT_EQ(ticks.size(), 3u);
    play->TogglePause();
    clock.Advance(1000);
    // After resuming, exactly one more tick follows 1000 units, so the paused time is not made up
    // afterwards.
    EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(SpriteDrawTest, SolveAllAsksAndRunsOnTheAnimationTimer) {
    std::vector<std::string> asked;
    int answer = mrNo;
    // For this scope every message dialog goes to this handler, which checks that it is a yes/no
    // confirmation and answers with the current value of answer.
    ScopedMessageDlgHandler dialogs([&](const std::string& msg, const std::string&, TMsgDlgType type,
                                        TMsgDlgButtons buttons) {
        EXPECT_EQ(type, mtConfirmation);
        EXPECT_EQ(buttons, mbYesNo);
        asked.push_back(msg);
        return answer;
    });
    // With the answer No, the question is asked once and no solve starts.
    play->SolveAll(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"Solve all pieces?"}));
    EXPECT_FALSE(play->Board().SolvingAll());
    int wins = 0;
    // OnWin passes the play area itself as its sender, whereas OnPiecesClick passes the host.
    play->OnWin = [&](TObject* s) {
        EXPECT_EQ(s, play.get());
        ++wins;
    };
    answer = mrYes;
    play->SolveAll(1);
    ASSERT_TRUE(play->Board().SolvingAll());
    // Advancing 800 units runs the animation timer until the board is solved. OnWin fires exactly
    // once, even if further ticks follow.
    clock.Advance(20 * 40);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(play->Board().GameOver());
    // The animation timer goes after the tick that ended it.
    EXPECT_GE(Application().PostedCallCount(), 1u);
}

TEST_F(SpriteDrawTest, FreeingThePlayAreaGivesTheHostItsHandlersBack) {
    // Setting a draw handler installs the idle hook without any drag, so the test can check that
    // freeing the play area removes the hook as well.
    play->SetOnPiecesDraw([](TObject*, void*) {});
    EXPECT_TRUE(static_cast<bool>(Application().OnIdle));
    play.reset();
    // Once the play area is freed, later host events reach only the host's own handlers, in order.
    EXPECT_FALSE(static_cast<bool>(Application().OnIdle));
    host.MouseMove(0, 7, 8);
    host.MouseUp(mbLeft, 0, 7, 8);
    EXPECT_EQ(calls, (std::vector<std::string>{"move 7,8", "up 7,8"}));
}

}  // namespace
}  // namespace mosaro
