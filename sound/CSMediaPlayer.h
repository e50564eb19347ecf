// The project's sound players. A TCSMediaPlayer holds one sound: WAV data plays through the
// shared wave mixer on its least recently used channel; MIDI, MP3 and WMA data is written to a
// temporary file that a hidden media player opens and plays. TCSMediaPlayerCollection owns the
// players of one project and hands them a common parent window and mixer.
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Events.h"
#include "classlib/Lists.h"
#include "classlib/Persistent.h"
#include "sound/MediaPlayer.h"

namespace mosaro {

class TStream;
class TWaveMixer;
class TWinControl;
struct TMixWave;

enum TSoundFormat : uint8_t { sfUnknown, sfWAV, sfMIDI, sfMP3, sfWMA };

class TCSMediaPlayer : public TComponent {
public:
    explicit TCSMediaPlayer(TComponent* owner = nullptr);
    // Closes the media player, then deletes the temporary file.
    ~TCSMediaPlayer() override;
    std::string ClassName() const override { return "TCSMediaPlayer"; }

    bool isOpen() const { return isOpen_; }
    bool isPlaying() const;
    TNotifyEvent OnFinished;

    TSimpleMediaPlayer* Player() const { return player_; }
    TWaveMixer* WaveMixer() const { return waveMixer_; }
    // Ignored when nil; the mixer's OnFinished becomes this player's handler.
    void SetWaveMixer(TWaveMixer* value);
    TMixWave* Wave() const { return wave_; }
    TSoundFormat SoundFormat() const { return soundFormat_; }
    // Activates the mixer when one is set.
    void SetSoundFormat(TSoundFormat value);
    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* value);
    const std::string& TempFile() const { return tempFile_; }
    const std::string& Filename() const { return filename_; }
    // Loads the file when it exists.
    void SetFilename(const std::string& value);
    bool Continue() const { return continue_; }
    void SetContinue(bool value) { continue_ = value; }
    // The media player's position and length for MIDI, MP3 and WMA; 0 otherwise.
    int64_t Position() const;
    int64_t Length() const;

    void LoadFromFile(const std::string& name);
    // Replaces the sound with the whole of Stream, read as SoundFormat says. A WAV sound loaded
    // while no mixer is set is not loaded.
    void LoadFromStream(TStream& stream);
    // Opens the media player (MIDI, MP3 and WMA) once it exists and has a parent window.
    void Open();
    void Play();
    void Stop();
    void Close();

protected:
    // Writes Stream into a new temporary file named with extension Ext, which becomes Player's
    // file and TempFile.
    void SaveToTempFile(TSimpleMediaPlayer& player, TStream& stream, const std::string& ext);

private:
    bool IsMedia() const { return soundFormat_ == sfMIDI || soundFormat_ == sfMP3 || soundFormat_ == sfWMA; }
    void PlayWave();
    void PlayerNotify(TObject* sender);
    void FreeWave();
    void FreePlayer();
    void DeleteTempFile();

    bool isOpen_ = false;
    TSimpleMediaPlayer* player_ = nullptr;
    TWaveMixer* waveMixer_ = nullptr;
    TMixWave* wave_ = nullptr;
    TSoundFormat soundFormat_ = sfUnknown;
    TWinControl* parent_ = nullptr;
    std::string tempFile_;
    std::string filename_;
    bool continue_ = false;
    bool isPlaying_ = false;
    bool playRequested_ = false;
};

class TCSMediaPlayerCollection : public TComponent {
public:
    explicit TCSMediaPlayerCollection(TComponent* owner = nullptr);
    ~TCSMediaPlayerCollection() override;
    std::string ClassName() const override { return "TCSMediaPlayerCollection"; }

    int Count() const { return players_.Count(); }
    // The player at Index, nil when Index is out of range.
    TCSMediaPlayer* Players(int index) const;
    // A new player owned by the collection, with its parent and mixer.
    TCSMediaPlayer* Add();
    // Frees every player.
    void Clear();

    TWaveMixer* WaveMixer() const { return waveMixer_; }
    // Ignored when nil; passed to every player.
    void SetWaveMixer(TWaveMixer* value);
    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* value);

private:
    TList<TCSMediaPlayer> players_;
    TWaveMixer* waveMixer_ = nullptr;
    TWinControl* parent_ = nullptr;
};

}  // namespace mosaro
