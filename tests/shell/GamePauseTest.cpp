// The pause around a command: the running game is paused (silently unless asked otherwise) and
// resumed after, also when the command fails; a game that was already paused, a command that keeps
// it paused, and a game that the command replaced are left as they are. The music pauses first and
// resumes last.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Numbers.h"
#include "classlib/Random.h"
#include "classlib/Timer.h"
#include "engine/SpriteCreator.h"
#include "engine/SpriteDraw.h"
#include "shell/GamePause.h"

namespace mosaro {
namespace {

class RecordingMusic : public IGameMusic {
public:
    void PauseMusic() override { calls.push_back("pause"); }
    void ResumeMusic() override { calls.push_back("resume"); }
    std::vector<std::string> calls;
};

class GamePauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetBounds(0, 0, 200, 150);
        board = NewBoard();
    }
    void TearDown() override {
        board.reset();
        Application().OnIdle = nullptr;
        while (Application().PostedCallCount() > 0) Application().RunPostedCall();
    }

    // A running play area of 2 x 2 pieces on the host.
    TComponentPtr<TSpriteDraw> NewBoard() {
        const int c = RoundInt(15.0 * 2.0), k = RoundInt(4.0 * 2.0);
        TBitmap pic;
        pic.SetPixelFormat(pf24bit);
        pic.SetSize(2 * c - 2 * k, 2 * c - 2 * k);
        TMosaroSpriteCreator creator(pic);
        creator.Scale = 2.0f;
        creator.CellSize = c;
        creator.KnobSize = k;
        creator.PiecesX = creator.PiecesY = 2;
        creator.PiecesCount = 4;
        creator.PictureRect = {0, 0, pic.Width(), pic.Height()};
        creator.WorkPicture.Assign(pic);
        creator.BoardRect = {0, 0, 200, 150};
        ScopedRandSeed seed(5);
        creator.CutPieces();
        return MakeComponent<TSpriteDraw>(host, creator, TSpriteDrawParam{});
    }
    bool Paused() const { return board->Board().GamePaused(); }
    bool Silent() const { return board->Board().SilentPause(); }

    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    TImage32 host;
    TComponentPtr<TSpriteDraw> board;
    RecordingMusic music;
};

TEST_F(GamePauseTest, ARunningGameIsPausedSilentlyForTheCommandAndResumedAfter) {
    ASSERT_FALSE(Paused());
    {
        TGamePause pause(board);
        EXPECT_TRUE(pause.WasRunning());
        EXPECT_TRUE(Paused());
        EXPECT_TRUE(Silent());
    }
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Silent());
}

TEST_F(GamePauseTest, TheShownPauseLeavesTheSilentFlagAlone) {
    {
        TGamePause pause(board, TGamePause::psShown);
        EXPECT_TRUE(Paused());
        EXPECT_FALSE(Silent());
    }
    EXPECT_FALSE(Paused());
}

TEST_F(GamePauseTest, AGamePausedBeforeTheCommandStaysPaused) {
    board->Board().TogglePause();
    {
        TGamePause pause(board, music);
        EXPECT_FALSE(pause.WasRunning());
        EXPECT_FALSE(Silent());
    }
    EXPECT_TRUE(Paused());
    // Its music stays paused with it.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"pause"}));
}

TEST_F(GamePauseTest, StayPausedKeepsTheGameAndTheMusicPaused) {
    {
        TGamePause pause(board, music);
        pause.StayPaused();
    }
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Silent());
    EXPECT_EQ(music.calls, (std::vector<std::string>{"pause"}));
}

TEST_F(GamePauseTest, ACommandThatFailsLeavesTheGameAsItWas) {
    const auto failingCommand = [this] {
        TGamePause pause(board, music);
        throw std::runtime_error("failed");
    };
    EXPECT_THROW(failingCommand(), std::runtime_error);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Silent());
    // A game the player had paused stays paused.
    board->Board().TogglePause();
    EXPECT_THROW(failingCommand(), std::runtime_error);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(music.calls, (std::vector<std::string>{"pause", "resume", "pause"}));
}

TEST_F(GamePauseTest, AnEarlyResumeIsTheOnlyOne) {
    {
        TGamePause pause(board, music);
        pause.Resume();
        EXPECT_FALSE(Paused());
        board->Board().TogglePause();  // the player pauses again before the command ends
    }
    EXPECT_TRUE(Paused());
    EXPECT_EQ(music.calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(GamePauseTest, AGameTheCommandReplacedOrEndedIsLeftAlone) {
    board->Board().TogglePause();  // paused by the player: the new game's music plays all the same
    {
        TGamePause pause(board, music);
        board = NewBoard();  // the command started another game
    }
    EXPECT_FALSE(Paused());
    {
        TGamePause pause(board, music);
        board.reset();  // the command ended the game
    }
    EXPECT_FALSE(board);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST_F(GamePauseTest, AGameTheCommandStartedPausedStaysPaused) {
    {
        TGamePause pause(board);
        board = NewBoard();  // the command started another game, paused
        board->Board().TogglePause();
    }
    EXPECT_TRUE(Paused());
}

// A command run from inside another's pause (a page's link while the page keeps the game still)
// leaves the game to the outer pause, but its music plays again: only the player's own pause keeps
// the music off.
TEST_F(GamePauseTest, ACommandInsideAnotherCommandsPauseGivesTheMusicBack) {
    {
        TGamePause page(board);
        {
            TGamePause inner(board, music);
            EXPECT_FALSE(inner.WasRunning());
        }
        EXPECT_TRUE(Paused());
        EXPECT_EQ(music.calls, (std::vector<std::string>{"pause", "resume"}));
    }
    EXPECT_FALSE(Paused());
}

TEST_F(GamePauseTest, WithoutAGameOnlyTheMusicPauses) {
    board.reset();
    {
        TGamePause pause(board, music);
        EXPECT_FALSE(pause.WasRunning());
    }
    EXPECT_EQ(music.calls, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
}  // namespace mosaro
