#include "shell/GameSounds.h"

#include <exception>

#include "classlib/Streams.h"
#include "data/Project.h"
#include "data/SoundFormats.h"
#include "shell/ShellPlatform.h"
#include "sound/WaveMixer.h"

namespace mosaro {
namespace {

TSoundFormat PlayerFormat(uint8_t code) {
    switch (code) {
        case kSoundFormatWAV: return sfWAV;
        case kSoundFormatMIDI: return sfMIDI;
        case kSoundFormatWMA: return sfWMA;
        case kSoundFormatMP3: return sfMP3;
        default: return sfUnknown;
    }
}

// A new mixer with its output device activated; nil when no wave output device can be had (the
// game then plays no WAV sounds).
TComponentPtr<TWaveMixer> CreateActiveWaveMixer() {
    try {
        auto mixer = MakeComponent<TWaveMixer>();
        mixer->SetActivated(true);
        return mixer;
    } catch (const std::exception&) {
        // "No wave output devices available" and any other failure to get the device.
        return nullptr;
    }
}

}  // namespace

TGameSounds::TGameSounds(const TComponentPtr<TMosaroProject2>& Project, TWinControl& Host)
    : project_(Project), host_(Host) {}

TGameSounds::~TGameSounds() {
    // The players go before the mixer their waves came from.
    FMediaPlayerCollect.reset();
    WaveMixer1.reset();
}

void TGameSounds::Load() {
    FMediaPlayerCollect.reset();
    WaveMixer1.reset();
    FMediaPlayerCollect = MakeComponent<TCSMediaPlayerCollection>();
    FMediaPlayerCollect->SetParent(&host_);
    // An open output device costs the machine work all the time, even silent: a project without
    // sounds gets none.
    if (!project_ || project_->Sounds.empty()) return;
    // Without a wave output device the game goes on and its WAV sounds stay silent.
    WaveMixer1 = CreateActiveWaveMixer();
    if (WaveMixer1) FMediaPlayerCollect->SetWaveMixer(WaveMixer1.get());
    const TMosaroProject2& project = *project_;
    for (const TWaveData& sound : project.Sounds) {
        // Every sound gets its player, so that a sound's place in the project is its player's.
        TCSMediaPlayer* player = FMediaPlayerCollect->Add();
        try {
            const TSoundFormat format = PlayerFormat(project.SoundFormats.FormatOf(sound.ID));
            if (format != sfUnknown) player->SetSoundFormat(format);
            TMemoryStream stream(sound.Stream);
            player->LoadFromStream(stream);
        } catch (const std::exception&) {
            // A sound that does not load stays silent; the game does not depend on it.
            player->SetSoundFormat(sfUnknown);
        }
    }
}

int TGameSounds::FindEventSound(int Slot) const {
    if (!project_) return -1;
    const TMosaroProject2& project = *project_;
    for (const TSoundEventSlot& slot : project.SoundSlots) {
        if (slot.SlotID != static_cast<uint32_t>(Slot)) continue;
        // Only the slot's first sound is played.
        if (slot.SoundIDs.empty()) return -1;
        const uint32_t id = slot.SoundIDs.front();
        for (std::size_t i = 0; i < project.Sounds.size(); ++i)
            if (project.Sounds[i].ID == id) return static_cast<int>(i);
        return -1;
    }
    return -1;
}

void TGameSounds::PlayEventSound(int Slot) {
    if (!HasSounds) return;
    const int index = FindEventSound(Slot);
    if (index >= 0) PlaySoundIndex(index);
}

void TGameSounds::PlaySoundIndex(int Index) {
    if (!SoundOn || !FMediaPlayerCollect) return;
    TCSMediaPlayer* player = FMediaPlayerCollect->Players(Index);
    if (!player || !WakeWaveMixer(*player)) return;
    try {
        player->Open();
        player->Play();
    } catch (const std::exception&) {
        // A sound the device refuses is not played; the game goes on without it.
    }
}

void TGameSounds::ResumeMusic() {
    if (!HasSounds || !FMediaPlayerCollect) return;
    const int index = FindEventSound(ssMusic);
    TCSMediaPlayer* player = FMediaPlayerCollect->Players(index);
    if (!player) return;
    player->SetContinue(true);
    try {
        player->Open();
        // The media player was closed by the pause: the music goes on where it stopped.
        if (musicPosition_ > 0 && player->isOpen() && player->Player()) player->Player()->Seek(musicPosition_);
    } catch (const std::exception&) {
        return;  // the music's device is not to be had
    }
    musicPosition_ = 0;
    PlaySoundIndex(index);
}

void TGameSounds::PauseMusic() {
    if (!FMediaPlayerCollect) return;
    try {
        if (HasSounds)
            if (TCSMediaPlayer* music = FMediaPlayerCollect->Players(FindEventSound(ssMusic))) {
                // Only an open player knows where it is; a second pause keeps the first one's place.
                if (music->Player() && music->Player()->IsOpen()) musicPosition_ = music->Position();
                music->Stop();
            }
    } catch (const std::exception&) {
        // A device that does not stop is closed below.
    }
    for (int i = 0; i < FMediaPlayerCollect->Count(); ++i) {
        TCSMediaPlayer* player = FMediaPlayerCollect->Players(i);
        const TSoundFormat format = player->SoundFormat();
        if (format != sfMIDI && format != sfMP3 && format != sfWMA) continue;
        try {
            player->Close();
        } catch (const std::exception&) {
            // The player counts as closed whatever the device answered.
        }
    }
    ReleaseIdleWaveMixer();
}

bool TGameSounds::WakeWaveMixer(const TCSMediaPlayer& player) {
    if (player.SoundFormat() != sfWAV || !WaveMixer1 || WaveMixer1->Activated()) return true;
    try {
        WaveMixer1->SetActivated(true);
        return true;
    } catch (const std::exception&) {
        return false;  // the device went to someone else meanwhile: the sound is not played
    }
}

void TGameSounds::ReleaseIdleWaveMixer() {
    // A sound still playing (the one of a lost game, say) is heard to its end.
    if (!WaveMixer1 || !WaveMixer1->Activated() || WaveMixer1->ChannelsPlaying() != 0) return;
    try {
        WaveMixer1->SetActivated(false);
    } catch (const std::exception&) {
        // The mixer stays as it was; it is only idle.
    }
}

void TGameSounds::StopSimpleSound() { ShellPlatform().StopSimpleSound(); }

void TGameSounds::SetSoundOn(bool Value) {
    SoundOn = Value;
    if (!SoundOn) {
        PauseMusic();
        StopSimpleSound();
    } else {
        ResumeMusic();
    }
}

}  // namespace mosaro
