#include "shell/GamePause.h"

#include "engine/SpriteDraw.h"

namespace mosaro {

TGamePause::TGamePause(const std::unique_ptr<TSpriteDraw>& Board, TStyle Style, IGameMusic* Music)
    : board_(Board), style_(Style), music_(Music), game_(Board.get()) {
    if (music_) music_->PauseMusic();
    if (!board_ || board_->Board().GamePaused()) return;
    if (style_ == psSilent) board_->Board().SetSilentPause(true);
    board_->Board().TogglePause();
    wasRunning_ = true;
}

TGamePause::~TGamePause() {
    // Also when a failed command unwinds: the game goes on as it was before the command.
    try {
        Resume();
    } catch (...) {
        // Nothing may leave a destructor; the game then stays paused, as the menu shows.
    }
}

void TGamePause::Resume() {
    if (done_) return;
    done_ = true;
    if (wasRunning_ && board_ && board_->Board().GamePaused()) {
        board_->Board().TogglePause();
        if (style_ == psSilent) board_->Board().SetSilentPause(false);
    }
    // A game the player had paused keeps its music paused with it; a game the command started
    // or ended has its music back.
    const bool stillPaused = !wasRunning_ && board_ && board_.get() == game_ && board_->Board().GamePaused();
    if (music_ && !stillPaused) music_->ResumeMusic();
}

}  // namespace mosaro
