/*
 * Loads, plays and frees the project's sounds. LoadFromStream first tears down whatever sound was
 * held. Then, by SoundFormat, it either hands a memory copy of the stream to the wave mixer or
 * writes it to a temporary file that a new owned TSimpleMediaPlayer is given. Open must follow,
 * once a parent is set, before a media sound plays. Play, Stop and the player's notifications
 * share playRequested_, isPlaying_ and isOpen_, which let a looping sound restart itself when its
 * play ends. The collection makes players with its current parent and mixer and passes later
 * changes on to each of them.
 */
#include "sound/CSMediaPlayer.h"

#include "classlib/Controls.h"
#include "classlib/Streams.h"
#include "sound/WaveMixer.h"

namespace mosaro {

namespace {

// A fresh temporary name is tried this often when the name with the sound's extension is taken.
constexpr int kTempNameAttempts = 16;

// Swaps the extension after the last path separator, or appends one: "C:\tmp\pzz1A.tmp" with
// ".mid" gives "C:\tmp\pzz1A.mid", while "C:\a.b\pzz1A" gives "C:\a.b\pzz1A.mid" because its only
// dot lies before a slash.
std::string WithExtension(const std::string& name, const std::string& ext) {
    const auto slash = name.find_last_of("\\/:");
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ext;
    return name.substr(0, dot) + ext;
}

}  // namespace

// --- TCSMediaPlayer ----------------------------------------------------------------------------

TCSMediaPlayer::TCSMediaPlayer(TComponent* owner) : TComponent(owner) {}

TCSMediaPlayer::~TCSMediaPlayer() {
    // The media player lets go of the file before it is deleted.
    FreePlayer();
    DeleteTempFile();
}

void TCSMediaPlayer::SetFilename(const std::string& value) {
    filename_ = value;
    // A name that does not exist is still kept in Filename; nothing loads and the previous sound
    // stays.
    if (MediaPlatform().FileExists(value)) LoadFromFile(value);
}

void TCSMediaPlayer::LoadFromFile(const std::string& name) {
    TFileStream stream(name, fmOpenRead);
    LoadFromStream(stream);
}

void TCSMediaPlayer::LoadFromStream(TStream& stream) {
    // The old sound goes entirely before the new one loads, in the destructor's order: playback
    // stops, the wave returns to its mixer, and the media player is freed before its temporary
    // file is deleted.
    Stop();
    FreeWave();
    isOpen_ = false;
    FreePlayer();
    DeleteTempFile();
    // The whole stream is read from its start, whatever its position on entry.
    stream.SetPosition(0);
    switch (soundFormat_) {
    case sfWAV:
        if (waveMixer_) {
            TMemoryStream memory;
            memory.LoadFromStream(stream);
            wave_ = waveMixer_->LoadFromStream(memory);
        }
        break;
    case sfMIDI:
    case sfMP3:
    case sfWMA: {
        // A fresh player for each load; it is not opened here, so Open must be called after
        // loading.
        auto* player = new TSimpleMediaPlayer(this);  // owned by this component
        player_ = player;
        player->SetParent(parent_);
        player->SetNotify(true);
        player->SetWait(false);
        player->OnNotify = [this](TObject* sender) { PlayerNotify(sender); };
        player->Close();
        SaveToTempFile(*player, stream, soundFormat_ == sfMIDI ? ".mid" : soundFormat_ == sfMP3 ? ".mp3" : ".wma");
        break;
    }
    case sfUnknown:
        break;
    }
}

void TCSMediaPlayer::SaveToTempFile(TSimpleMediaPlayer& player, TStream& stream, const std::string& ext) {
    IMediaPlatform& platform = MediaPlatform();
    const int64_t start = stream.Position();
    // Each attempt writes the whole sound again from Start into a newly created temporary file. A
    // failed write removes that file and rethrows, ending the loop, while a taken target name only
    // costs the attempt, so EFCreateError comes after 16 taken names.
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        const std::string temp = platform.MakeTempFileName();
        try {
            TFileStream file(temp, fmCreate);
            stream.SetPosition(start);
            file.CopyAllFrom(stream);
            file.Flush();
        } catch (...) {
            platform.RemoveFile(temp);
            throw;
        }
        // A file of that name left behind by someone else is neither played nor deleted: the
        // written file gets a fresh name instead.
        const std::string named = WithExtension(temp, ext);
        if (platform.RenameFile(temp, named)) {
            player.SetFileName(named);
            tempFile_ = named;
            return;
        }
        platform.RemoveFile(temp);
    }
    throw EFCreateError("Cannot create a temporary file for the sound");
}

void TCSMediaPlayer::Open() {
    // Does nothing for WAV or unknown formats, before a load, when already open or without a
    // parent window, so it may be called repeatedly.
    if (!IsMedia() || !player_ || isOpen_ || !parent_) return;
    player_->Open();
    isOpen_ = true;
}

void TCSMediaPlayer::Play() {
    if (soundFormat_ == sfWAV) {
        PlayWave();
    } else if (IsMedia()) {
        Stop();
        if (isOpen_ && player_) {
            // Each play uses the notify request up, so it is asked for again to hear of this
            // play's end.
            player_->SetNotify(true);
            player_->Play();
        }
    }
    // Set after Stop, which clears it; it is set even when nothing could play, e.g. a media sound
    // not yet opened.
    playRequested_ = true;
}

void TCSMediaPlayer::PlayWave() {
    if (!wave_ || !waveMixer_) return;
    // Without a parent, or before its window handle exists, the mixer is given window 0.
    const uintptr_t window =
        parent_ && parent_->HandleAllocated() ? reinterpret_cast<uintptr_t>(parent_->Handle()) : 0;
    // With Continue the wave loops until stopped; otherwise it plays once.
    waveMixer_->Play(0, wave_, continue_ ? kMixLoopForever : 0, kMixUseLRUChannel | kMixHighPriority, window);
}

void TCSMediaPlayer::Stop() {
    // Clearing the request first keeps PlayerNotify from restarting a looping sound when the
    // interrupted play reports that it stopped.
    playRequested_ = false;
    if (soundFormat_ == sfWAV) {
        if (waveMixer_) waveMixer_->Stop();
    } else if (IsMedia()) {
        if (isOpen_ && player_) player_->Stop();
    }
    isPlaying_ = false;
}

void TCSMediaPlayer::Close() {
    Stop();
    if (soundFormat_ == sfWAV) {
        FreeWave();
    } else if (IsMedia() && player_) {
        // Closing waits for the device whatever Wait was, so isOpen_ turns false only once the
        // close has finished; the caller's Wait is restored even when Close raises.
        const bool wait = player_->Wait();
        player_->SetWait(true);
        try {
            player_->Close();
        } catch (...) {
            player_->SetWait(wait);
            isOpen_ = false;
            throw;
        }
        player_->SetWait(wait);
    }
    isOpen_ = false;
}

void TCSMediaPlayer::PlayerNotify(TObject* sender) {
    auto* player = dynamic_cast<TSimpleMediaPlayer*>(sender);
    if (!player) return;
    bool finished = false;
    switch (player->Mode()) {
    case mpNotReady:
        isOpen_ = false;
        break;
    case mpStopped:
        isPlaying_ = false;
        // A stop that Stop did not ask for, while Continue is set, rewinds and plays again;
        // OnFinished still fires after each pass, looped or not.
        if (playRequested_ && continue_) {
            player->Rewind();
            player->SetNotify(true);
            player->Play();
            isPlaying_ = true;
        }
        finished = true;
        break;
    case mpPlaying:
        isPlaying_ = true;
        break;
    case mpOpen:
        isOpen_ = true;
        break;
    default:
        break;
    }
    // Re-armed after every notification, whatever the mode, so the next play is reported too.
    player->SetNotify(true);
    if (finished && OnFinished) OnFinished(this);
}

bool TCSMediaPlayer::isPlaying() const {
    // For WAV, whether the mixer reports any channel playing.
    if (soundFormat_ == sfWAV && waveMixer_) return waveMixer_->ChannelsPlaying() != 0;
    return isPlaying_;
}

void TCSMediaPlayer::SetWaveMixer(TWaveMixer* value) {
    if (!value) return;
    waveMixer_ = value;
    waveMixer_->OnFinished = OnFinished;
}

void TCSMediaPlayer::SetParent(TWinControl* value) {
    parent_ = value;
    if (player_) player_->SetParent(value);
}

void TCSMediaPlayer::SetSoundFormat(TSoundFormat value) {
    soundFormat_ = value;
    // The mixer is activated whatever the format, WAV or not.
    if (waveMixer_) waveMixer_->SetActivated(true);
}

int64_t TCSMediaPlayer::Position() const { return IsMedia() && player_ ? player_->Position() : 0; }

int64_t TCSMediaPlayer::Length() const { return IsMedia() && player_ ? player_->Length() : 0; }

void TCSMediaPlayer::FreeWave() {
    if (!wave_) return;
    // The wave goes back to the mixer that loaded it, and is never played again.
    TWaveMixer* owner = wave_->Owner ? wave_->Owner : waveMixer_;
    TMixWave* wave = wave_;
    wave_ = nullptr;
    if (owner) owner->FreeWave(wave);
}

void TCSMediaPlayer::FreePlayer() {
    // player_ is cleared before the free, so the member never points at a freed player.
    TSimpleMediaPlayer* player = player_;
    player_ = nullptr;
    FreeComponent(player);  // an owned component: it leaves this player's list as it goes
}

void TCSMediaPlayer::DeleteTempFile() {
    if (tempFile_.empty()) return;
    IMediaPlatform& platform = MediaPlatform();
    // A file already gone is not an error; the name is forgotten either way.
    if (platform.FileExists(tempFile_)) platform.RemoveFile(tempFile_);
    tempFile_.clear();
}

// --- TCSMediaPlayerCollection ------------------------------------------------------------------

TCSMediaPlayerCollection::TCSMediaPlayerCollection(TComponent* owner) : TComponent(owner) {}

TCSMediaPlayerCollection::~TCSMediaPlayerCollection() { Clear(); }

TCSMediaPlayer* TCSMediaPlayerCollection::Players(int index) const {
    return index >= 0 && index < players_.Count() ? players_[index] : nullptr;
}

TCSMediaPlayer* TCSMediaPlayerCollection::Add() {
    // Players added before a parent or mixer is set still get them later through SetParent and
    // SetWaveMixer.
    auto* player = new TCSMediaPlayer(this);  // owned by this component
    player->SetParent(parent_);
    player->SetWaveMixer(waveMixer_);
    players_.Add(player);
    return player;
}

void TCSMediaPlayerCollection::Clear() {
    // The list is emptied before any player is freed, so Count and Players never return a freed
    // player meanwhile.
    TList<TCSMediaPlayer> players = players_;
    players_.Clear();
    for (TCSMediaPlayer* player : players) FreeComponent(player);
}

void TCSMediaPlayerCollection::SetWaveMixer(TWaveMixer* value) {
    // Nil keeps the current mixer, while SetParent passes nil on.
    if (!value) return;
    waveMixer_ = value;
    for (TCSMediaPlayer* player : players_) player->SetWaveMixer(value);
}

void TCSMediaPlayerCollection::SetParent(TWinControl* value) {
    parent_ = value;
    for (TCSMediaPlayer* player : players_) player->SetParent(value);
}

}  // namespace mosaro
