// TGameSounds: the game's sounds, owned by the main window. The project's sounds become players
// on one wave mixer (one player per sound, in project order); game events play the first sound
// of their event slot, and the background music pauses and resumes with the game.
#pragma once

#include <memory>

#include "shell/GamePause.h"
#include "sound/CSMediaPlayer.h"

namespace mosaro {

class TMosaroProject2;
class TWaveMixer;
class TWinControl;

// The project's sound-event slots the game plays.
enum TSoundSlot : int {
    ssMusic = 0,
    ssQuit = 4,
    ssLose = 5,
    ssWin = 6,
    ssInPlace = 7,
    ssTurned = 8,
    ssClicked = 9,
};

class TGameSounds : public IGameMusic {
public:
    // Project: the window's project, read at every call (nil: no sounds). Host: the window the
    // players belong to.
    TGameSounds(const TComponentPtr<TMosaroProject2>& Project, TWinControl& Host);
    ~TGameSounds() override;
    TGameSounds(const TGameSounds&) = delete;
    TGameSounds& operator=(const TGameSounds&) = delete;

    // New players for the project's sounds on a new mixer (none when the wave device cannot be
    // had: WAV sounds are then silent).
    void Load();
    // The player of the first sound of event slot Slot, -1 when none.
    int FindEventSound(int Slot) const;
    void PlayEventSound(int Slot);
    void PlaySoundIndex(int Index);
    // Stops the music where it is and lets go of the sound devices (an open device keeps the
    // machine busy even silent): the media players are closed, the wave mixer's device too when
    // nothing plays on it. Playing a sound takes the device again.
    void PauseMusic() override;
    // Plays the music on from where it was paused.
    void ResumeMusic() override;
    void StopSimpleSound();
    // The player's switch: off pauses the music and stops simple sounds, on resumes the music.
    void SetSoundOn(bool Value);

    // The player's switch, and whether the project has sounds at all.
    bool SoundOn = true;
    bool HasSounds = false;
    TComponentPtr<TWaveMixer> WaveMixer1;
    TComponentPtr<TCSMediaPlayerCollection> FMediaPlayerCollect;

private:
    // Takes the wave mixer's device again for a WAV sound; false when it cannot be had.
    bool WakeWaveMixer(const TCSMediaPlayer& player);
    void ReleaseIdleWaveMixer();

    const TComponentPtr<TMosaroProject2>& project_;
    TWinControl& host_;
    // Where the music was paused (milliseconds into a media file), 0 for its start.
    int64_t musicPosition_ = 0;
};

}  // namespace mosaro
