#include "shell/GamePause.h"

#include <exception>

#include "engine/SpriteDraw.h"

namespace mosaro {

TGamePause::TGamePause(const std::unique_ptr<TSpriteDraw>& Board, TStyle Style, IGameMusic* Music)
    : board_(Board), style_(Style), music_(Music), exceptions_(std::uncaught_exceptions()) {
    if (music_) music_->PauseMusic();
    if (!board_ || board_->Board().GamePaused()) return;
    if (style_ == psSilent) board_->Board().SetSilentPause(true);
    board_->TogglePause();
    wasRunning_ = true;
}

TGamePause::~TGamePause() {
    // Unwinding from a failed command: the game stays as the failure left it.
    if (std::uncaught_exceptions() == exceptions_) Resume();
}

void TGamePause::Resume() {
    if (done_) return;
    done_ = true;
    if (wasRunning_ && board_ && board_->Board().GamePaused()) {
        board_->TogglePause();
        if (style_ == psSilent) board_->Board().SetSilentPause(false);
    }
    if (music_) music_->ResumeMusic();
}

}  // namespace mosaro
