// The game's sounds: the project's sounds as players on one wave mixer, the sound of each game
// event, and the background music that pauses and resumes with the game.
#include <windows.h>
#include <mmsystem.h>

#include <exception>

#include "classlib/Streams.h"
#include "data/SoundFormats.h"
#include "shell/MainForm.h"

namespace mosaro {
namespace {

// Event slots of the sounds played here.
constexpr int kSlotMusic = 0;
constexpr int kSlotInPlace = 7;
constexpr int kSlotTurned = 8;
constexpr int kSlotClicked = 9;

TSoundFormat PlayerFormat(uint8_t code) {
    switch (code) {
        case kSoundFormatWAV: return sfWAV;
        case kSoundFormatMIDI: return sfMIDI;
        case kSoundFormatWMA: return sfWMA;
        case kSoundFormatMP3: return sfMP3;
        default: return sfUnknown;
    }
}

}  // namespace

void TfrmMain::LoadSounds() {
    // The players go before the mixer their waves came from.
    FMediaPlayerCollect.reset();
    WaveMixer1.reset();
    FMediaPlayerCollect = std::make_unique<TCSMediaPlayerCollection>();
    FMediaPlayerCollect->SetParent(this);
    // Without a wave output device the game goes on and its WAV sounds stay silent.
    WaveMixer1 = CreateActiveWaveMixer();
    if (WaveMixer1) FMediaPlayerCollect->SetWaveMixer(WaveMixer1.get());
    if (!Project) return;
    for (const TWaveData& sound : Project->Sounds) {
        // Every sound gets its player, so that a sound's place in the project is its player's.
        TCSMediaPlayer* player = FMediaPlayerCollect->Add();
        try {
            const TSoundFormat format = PlayerFormat(Project->SoundFormats.FormatOf(sound.ID));
            if (format != sfUnknown) player->SetSoundFormat(format);
            TMemoryStream stream(sound.Stream);
            player->LoadFromStream(stream);
        } catch (const std::exception&) {
            // A sound that does not load stays silent; the game does not depend on it.
            player->SetSoundFormat(sfUnknown);
        }
    }
}

int TfrmMain::FindEventSound(int Slot) const {
    if (!Project) return -1;
    for (const TSoundEventSlot& slot : Project->SoundSlots) {
        if (slot.SlotID != static_cast<uint32_t>(Slot)) continue;
        // Only the slot's first sound is played.
        if (slot.SoundIDs.empty()) return -1;
        const uint32_t id = slot.SoundIDs.front();
        for (std::size_t i = 0; i < Project->Sounds.size(); ++i)
            if (Project->Sounds[i].ID == id) return static_cast<int>(i);
        return -1;
    }
    return -1;
}

void TfrmMain::PlayEventSound(int Slot) {
    if (!HasSounds) return;
    const int index = FindEventSound(Slot);
    if (index >= 0) PlaySoundIndex(index);
}

void TfrmMain::PlaySoundIndex(int Index) {
    if (!SoundOn || !FMediaPlayerCollect) return;
    TCSMediaPlayer* player = FMediaPlayerCollect->Players(Index);
    if (!player) return;
    try {
        player->Open();
        player->Play();
    } catch (const std::exception&) {
        // A sound the device refuses is not played; the game goes on without it.
    }
}

void TfrmMain::ResumeMusic() {
    if (!HasSounds || !FMediaPlayerCollect) return;
    const int index = FindEventSound(kSlotMusic);
    TCSMediaPlayer* player = FMediaPlayerCollect->Players(index);
    if (!player) return;
    player->SetContinue(true);
    try {
        player->Open();
    } catch (const std::exception&) {
        return;  // the music's device is not to be had
    }
    PlaySoundIndex(index);
}

void TfrmMain::PauseMusic() {
    if (!FMediaPlayerCollect) return;
    try {
        if (HasSounds)
            if (TCSMediaPlayer* music = FMediaPlayerCollect->Players(FindEventSound(kSlotMusic))) music->Stop();
    } catch (const std::exception&) {
        // A device that does not stop is closed below.
    }
    for (int i = 0; i < FMediaPlayerCollect->Count(); ++i) {
        TCSMediaPlayer* player = FMediaPlayerCollect->Players(i);
        if (player->SoundFormat() != sfMIDI) continue;
        try {
            player->Close();
        } catch (const std::exception&) {
            // The player counts as closed whatever the device answered.
        }
    }
}

void TfrmMain::StopSimpleSound() { PlaySoundA(nullptr, nullptr, SND_ASYNC); }

void TfrmMain::PiecesClick(TObject*, int, int) { PlayEventSound(kSlotClicked); }

void TfrmMain::PiecesRotate(TObject*, int, int) { PlayEventSound(kSlotTurned); }

void TfrmMain::PiecesInRightPlace(TObject*, int, int) {
    PlayEventSound(kSlotInPlace);
    if (!Board) return;
    SetStatus(0, std::to_string(Board->Board().PiecesLeft()));
    SetStatus(1, std::to_string(Board->Board().PiecesTotal()));
}

}  // namespace mosaro
