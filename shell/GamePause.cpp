#include "shell/GamePause.h"

#include "engine/SpriteDraw.h"

namespace mosaro {

TGamePause::TGamePause(const TComponentPtr<TSpriteDraw>& Board, TStyle Style, IGameMusic* Music)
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
    // Only the game this guard paused is resumed: one the command started in its place is left
    // as the command left it.
    const bool sameGame = board_ && board_.get() == game_;
    if (wasRunning_ && sameGame && board_->Board().GamePaused()) {
        board_->Board().TogglePause();
        if (style_ == psSilent) board_->Board().SetSilentPause(false);
    }
    // A game the player had paused keeps its music paused with it; a game the command started
    // or ended, and one an enclosing command paused silently for its own length (a page whose
    // link ran this command), have their music back.
    const bool playerPaused =
        !wasRunning_ && sameGame && board_->Board().GamePaused() && !board_->Board().SilentPause();
    if (music_ && !playerPaused) music_->ResumeMusic();
}

}  // namespace mosaro
