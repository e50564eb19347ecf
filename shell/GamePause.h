// TGamePause: pauses the running game for the length of a command and resumes it afterwards.
//
// The pause is silent by default (the play area keeps what it shows; the command's own window
// covers it). The game is resumed when the guard goes out of scope, only when it was running
// before and is still the game played and paused then: a command that fails, with a message or
// an exception, leaves the game as it was before the command, and a game the command started in
// its place is not touched. Only a command that calls StayPaused leaves it paused. With a music
// player, the music is paused first and resumed after the game, unless the player had paused the
// game (a silent pause is a command's, not the player's).
#pragma once

#include <memory>

#include "classlib/Persistent.h"

namespace mosaro {

class TSpriteDraw;

// What pauses and resumes the background music.
class IGameMusic {
public:
    virtual ~IGameMusic() = default;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};

class TGamePause {
public:
    enum TStyle { psSilent, psShown };
    // Board: the window's play area, read again when the command ends (the command may have
    // replaced or ended the game).
    explicit TGamePause(const TComponentPtr<TSpriteDraw>& Board, TStyle Style = psSilent,
                        IGameMusic* Music = nullptr);
    TGamePause(const TComponentPtr<TSpriteDraw>& Board, IGameMusic& Music)
        : TGamePause(Board, psSilent, &Music) {}
    ~TGamePause();
    TGamePause(const TGamePause&) = delete;
    TGamePause& operator=(const TGamePause&) = delete;

    // Whether the game was running when the command began.
    bool WasRunning() const { return wasRunning_; }
    // The game and the music stay paused when the command ends.
    void StayPaused() { done_ = true; }
    // Resumes now instead of at the end of the scope.
    void Resume();

private:
    const TComponentPtr<TSpriteDraw>& board_;
    TStyle style_;
    IGameMusic* music_;
    const TSpriteDraw* game_;  // the play area the command began with
    bool wasRunning_ = false;
    bool done_ = false;
};

}  // namespace mosaro
