/*
 * Exercises TCSMediaPlayer and TCSMediaPlayerCollection against fake wave and media platforms. WAV
 * data loaded through a player becomes a wave held by the shared TWaveMixer, while MIDI, MP3 and
 * WMA data is written whole to a numbered temporary file in a scratch folder, which a fake media
 * device opens. The SoundPlayers fixture stores wave settings before each test builds its mixer.
 * Its Loaded helper always sets parent, mixer and format before loading, the order the tests rely
 * on. MediaSounds repeats the media tests for each file format, checking device commands, files
 * left in the folder and OnFinished notices.
 */
#include "sound/CSMediaPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Streams.h"
#include "sound/WaveMixer.h"
#include "tests/support/FakeMediaPlatform.h"
#include "tests/support/FakeWavePlatform.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WavBuilder.h"

namespace mosaro {
namespace {

using testing::FakeMediaDevice;
using testing::FakeMediaPlatform;
using testing::FakeWavePlatform;
using testing::PcmWave;

// Payload for the media-file tests; the temporary file must hold these bytes exactly, including
// the first three that Loaded positions the stream past.
const std::vector<uint8_t> kMusic = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 1, 2, 3};

class SoundPlayers : public ::testing::Test {
protected:
    // Each fixture gets its own scratch folder; tests compare media.Files() with exact lists, so
    // the folder must start empty.
    SoundPlayers() : media(testing::NewScratchFolder("mosaro-players-")) {}
    // The settings are stored before the mixer is constructed so they are in place when it starts;
    // 512 is the smallest block length the settings resolver keeps.
    void SetUp() override {
        wave.Set("default", "GoodWavePos", 1);
        wave.Set("default", "WaveBlockLen", 512);
        mixer = std::make_unique<TWaveMixer>();
    }
    // A player of Format loaded from Bytes (read from a stream that is not at its start).
    std::unique_ptr<TCSMediaPlayer> Loaded(TSoundFormat format, const std::vector<uint8_t>& bytes, bool withMixer = true) {
        auto player = std::make_unique<TCSMediaPlayer>();
        player->SetParent(&parent);
        // With withMixer false the player has no mixer, which for WAV data means nothing is
        // loaded.
        if (withMixer) player->SetWaveMixer(mixer.get());
        player->SetSoundFormat(format);
        TMemoryStream stream(bytes);
        // Starting three bytes in checks that a load reads the stream from its beginning, not from
        // its position.
        stream.SetPosition(3);
        player->LoadFromStream(stream);
        return player;
    }
    // Expects exactly one fake device; devices.at throws instead of reading past the vector if
    // there is none.
    FakeMediaDevice& Device(TCSMediaPlayer& player) {
        EXPECT_EQ(media.devices.size(), 1u);
        return *media.devices.at(0);
    }

    FakeWavePlatform wave;
    FakeMediaPlatform media;
    std::unique_ptr<TWaveMixer> mixer;
    // Parent control given to players; a media player only opens once one is set.
    TWinControl parent;
};

// --- WAV sounds go to the mixer ------------------------------------------------------------

TEST_F(SoundPlayers, AWavSoundPlaysOnTheLeastRecentlyUsedChannelAndLoopsWhenContinued) {
    auto looped = Loaded(sfWAV, PcmWave(1, 11025, 8, std::vector<uint8_t>(300, 200)));
    auto once = Loaded(sfWAV, PcmWave(1, 11025, 8, std::vector<uint8_t>(300, 100)));
    EXPECT_TRUE(mixer->Activated());  // choosing the format switches the mixer on
    // A WAV sound holds only a mixer wave: no media player, no temporary file, nothing written to
    // the folder.
    ASSERT_NE(looped->Wave(), nullptr);
    EXPECT_EQ(looped->Player(), nullptr);
    EXPECT_TRUE(looped->TempFile().empty());
    EXPECT_EQ(media.Files(), std::vector<std::string>{});

    looped->SetContinue(true);
    looped->Play();
    once->Play();
    EXPECT_EQ(mixer->ChannelsPlaying(), 3u);  // two channels: least recently used goes next
    EXPECT_TRUE(looped->isPlaying());
    // Each CompleteNext finishes one queued block on the fake wave device; forty are enough for
    // the 300-byte sound to run out.
    for (int i = 0; i < 40; ++i) wave.device->CompleteNext();
    EXPECT_EQ(mixer->ChannelsPlaying(), 1u);  // the looping sound never ends by itself
    // A mixer-played sound reports 0 for both Position and Length.
    EXPECT_EQ(looped->Position(), 0);
    EXPECT_EQ(looped->Length(), 0);

    int finished = 0;
    looped->OnFinished = [&](TObject*) { ++finished; };
    looped->SetWaveMixer(mixer.get());  // the mixer's end notice goes to this player's handler
    // Stopping leaves no channel playing and fires OnFinished exactly once.
    looped->Stop();
    EXPECT_EQ(mixer->ChannelsPlaying(), 0u);
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_EQ(finished, 1);
}

// Without a mixer the WAV bytes are dropped and the fake wave device is never opened.
TEST_F(SoundPlayers, AWavSoundWithoutAMixerIsNotLoadedAndDoesNotPlay) {
    auto player = Loaded(sfWAV, PcmWave(1, 11025, 8, std::vector<uint8_t>(300, 200)), false);
    EXPECT_EQ(player->Wave(), nullptr);
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(wave.opens, 0);
}

TEST_F(SoundPlayers, AClosedWavSoundGivesItsWaveBackAndNeverPlaysIt) {
    auto player = Loaded(sfWAV, PcmWave(1, 11025, 8, std::vector<uint8_t>(300, 200)));
    // Close hands the wave back, leaving the mixer's wave list empty.
    player->Close();
    EXPECT_EQ(player->Wave(), nullptr);
    EXPECT_EQ(mixer->Waves().Count(), 0);
    player->Play();
    EXPECT_EQ(mixer->ChannelsPlaying(), 0u);
    // Loading again replaces the wave instead of keeping two.
    TMemoryStream stream(PcmWave(1, 11025, 8, std::vector<uint8_t>(50, 9)));
    player->LoadFromStream(stream);
    // The stream is at its end after the first load, but each load reads from the beginning, so
    // the second still finds the wave and replaces the first.
    player->LoadFromStream(stream);
    EXPECT_EQ(mixer->Waves().Count(), 1);
}

// Forty bytes of 1 have no RIFF header, so the parser's EWaveMixerError comes out of
// LoadFromStream inside Loaded.
TEST_F(SoundPlayers, BadWavDataRaisesTheMixersError) {
    EXPECT_THROW(Loaded(sfWAV, std::vector<uint8_t>(40, 1)), EWaveMixerError);
}

// --- MIDI, MP3 and WMA sounds play from a temporary file ----------------------------------

struct MediaCase {
    TSoundFormat Format;
    const char* Extension;
};

class MediaSounds : public SoundPlayers, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(MediaSounds, AreWrittenToATemporaryFileThatGoesWithThePlayer) {
    auto player = Loaded(GetParam().Format, kMusic);
    ASSERT_NE(player->Player(), nullptr);
    EXPECT_EQ(player->Wave(), nullptr);
    // Temporary names count up from pzz0 in the scratch folder; with the folder empty the first
    // name is pzz0 plus the extension.
    const std::string expected = (media.Dir() / (std::string("pzz0") + GetParam().Extension)).string();
    EXPECT_EQ(player->TempFile(), expected);
    EXPECT_EQ(player->Player()->FileName(), expected);
    EXPECT_EQ(ReadFileBytes(expected), kMusic);  // the whole stream, not from its position
    EXPECT_EQ(media.Files(), std::vector<std::string>{std::string("pzz0") + GetParam().Extension});
    // The media control is created hidden.
    EXPECT_FALSE(player->Player()->Visible());

    player->Open();
    EXPECT_TRUE(player->isOpen());
    EXPECT_TRUE(Device(*player).isOpen);
    player.reset();  // the device lets go of the file before it is deleted
    // No refused delete was counted and the folder is empty, so the device was gone before the
    // file was removed.
    EXPECT_EQ(media.refusedDeletes, 0);
    EXPECT_EQ(media.Files(), std::vector<std::string>{});
    EXPECT_TRUE(media.devices.empty());
}

TEST_P(MediaSounds, PlayNotifiesAtTheEndAndLoopsOnlyWhenContinued) {
    auto player = Loaded(GetParam().Format, kMusic);
    int finished = 0;
    player->OnFinished = [&](TObject* sender) {
        EXPECT_EQ(sender, player.get());
        ++finished;
    };
    player->Play();  // not open yet: nothing plays
    FakeMediaDevice& device = Device(*player);
    EXPECT_EQ(device.commands, std::vector<std::string>{});

    player->Open();
    player->Play();
    // An open player's Play stops, plays and arms the end notice, in that order.
    EXPECT_EQ(device.commands, (std::vector<std::string>{"open", "stop", "play", "notify"}));
    EXPECT_EQ(player->Position(), 0);
    // The length comes from the device, unlike the mixer case, where it is 0.
    EXPECT_EQ(player->Length(), 5000);
    // End acts as the device finishing; OnFinished fires with the player as sender.
    device.End();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(device.mode, mpStopped);  // without Continue nothing starts again

    player->SetContinue(true);
    device.commands.clear();
    player->Play();  // a play after the end starts at the beginning
    // Because the last play ran to its end, a rewind comes before play.
    EXPECT_EQ(device.commands, (std::vector<std::string>{"stop", "rewind", "play", "notify"}));
    // With Continue set, each end notice fires OnFinished and then rewinds, plays and re-arms;
    // finished counts 2, 3, 4 after the first end.
    for (int pass = 2; pass <= 4; ++pass) {
        device.commands.clear();
        device.End();
        EXPECT_EQ(finished, pass);
        EXPECT_EQ(device.commands, (std::vector<std::string>{"rewind", "play", "notify"}));
        EXPECT_TRUE(player->isPlaying());
    }

    player->Stop();  // the request ends: the next stop notice restarts nothing
    EXPECT_FALSE(player->isPlaying());
    device.commands.clear();
    // Puts the device back into a playing, armed state so End can deliver one more notice after
    // Stop.
    device.mode = mpPlaying;
    device.armed = true;
    device.End();
    // The notice still reaches OnFinished, but with the request ended no rewind or play is sent.
    EXPECT_EQ(finished, 5);
    EXPECT_EQ(device.commands, std::vector<std::string>{});
}

TEST_P(MediaSounds, OpensOnlyWithAParentAndCloseWaits) {
    auto player = Loaded(GetParam().Format, kMusic);
    FakeMediaDevice& device = Device(*player);
    player->SetParent(nullptr);
    // With no parent, Open does nothing.
    player->Open();
    EXPECT_FALSE(player->isOpen());
    player->SetParent(&parent);
    // Setting the player's parent passes it on to its media control.
    EXPECT_EQ(player->Player()->Parent(), &parent);
    player->Open();
    player->Open();  // already open: nothing happens
    EXPECT_EQ(std::count(device.commands.begin(), device.commands.end(), "open"), 1);
    player->Close();
    EXPECT_FALSE(player->isOpen());
    // Close finishes with a waiting close command.
    EXPECT_EQ(device.commands.back(), "close wait");
    EXPECT_FALSE(player->Player()->Wait());  // the player's own setting is back
    player->Open();  // a closed sound opens again
    EXPECT_TRUE(player->isOpen());
}

TEST_P(MediaSounds, AnOpenFailurePassesToTheCaller) {
    auto player = Loaded(GetParam().Format, kMusic);
    // openError makes the fake device fail; the EMCIDeviceError reaches the caller and the player
    // stays closed.
    media.openError = "The specified device is not open or is not recognized by MCI.";
    EXPECT_THROW(player->Open(), EMCIDeviceError);
    EXPECT_FALSE(player->isOpen());
}

TEST_P(MediaSounds, LoadingAgainLeavesOneFile) {
    auto player = Loaded(GetParam().Format, kMusic);
    player->Open();
    TMemoryStream other(std::vector<uint8_t>{9, 8, 7});
    // Reloading an open player closes it, writes pzz1 and removes pzz0, so one file remains.
    player->LoadFromStream(other);
    EXPECT_FALSE(player->isOpen());
    EXPECT_EQ(media.Files(), std::vector<std::string>{std::string("pzz1") + GetParam().Extension});
    EXPECT_EQ(ReadFileBytes(player->TempFile()), (std::vector<uint8_t>{9, 8, 7}));
    player.reset();
    EXPECT_EQ(media.Files(), std::vector<std::string>{});
}

TEST_P(MediaSounds, AFileLeftUnderTheSoundsNameIsNeitherPlayedNorDeleted) {
    const auto stale = media.Dir() / (std::string("pzz0") + GetParam().Extension);
    WriteFileBytes(stale, std::vector<uint8_t>{1, 1, 1});
    // Because pzz0 already exists, the player picks pzz1; destroying the player removes only its
    // own file and leaves the existing one and its bytes alone.
    auto player = Loaded(GetParam().Format, kMusic);
    EXPECT_EQ(player->TempFile(), (media.Dir() / (std::string("pzz1") + GetParam().Extension)).string());
    EXPECT_EQ(ReadFileBytes(player->TempFile()), kMusic);
    player.reset();
    EXPECT_EQ(media.Files(), std::vector<std::string>{std::string("pzz0") + GetParam().Extension});
    EXPECT_EQ(ReadFileBytes(stale), (std::vector<uint8_t>{1, 1, 1}));
}

// Test names are the extension without its dot, e.g. ".mid" gives "mid".
INSTANTIATE_TEST_SUITE_P(Formats, MediaSounds,
                         ::testing::Values(MediaCase{sfMIDI, ".mid"}, MediaCase{sfMP3, ".mp3"}, MediaCase{sfWMA, ".wma"}),
                         [](const auto& info) { return std::string(info.param.Extension + 1); });

TEST_F(SoundPlayers, AnUnknownFormatLoadsNothing) {
    // With sfUnknown nothing is loaded, Open and Play do nothing, and no file is written.
    auto player = Loaded(sfUnknown, kMusic);
    EXPECT_EQ(player->Player(), nullptr);
    EXPECT_EQ(player->Wave(), nullptr);
    player->Open();
    player->Play();
    EXPECT_FALSE(player->isOpen());
    EXPECT_EQ(media.Files(), std::vector<std::string>{});
}

TEST_F(SoundPlayers, AFilenameLoadsTheFileWhenItExists) {
    auto player = std::make_unique<TCSMediaPlayer>();
    player->SetSoundFormat(sfMIDI);
    // A path that does not exist loads nothing; an existing file is recorded and copied into a
    // temporary file as a stream load would be.
    player->SetFilename((media.Dir() / "missing.mid").string());
    EXPECT_EQ(player->Player(), nullptr);
    const auto source = media.Dir() / "song.mid";
    WriteFileBytes(source, kMusic);
    player->SetFilename(source.string());
    EXPECT_EQ(player->Filename(), source.string());
    ASSERT_NE(player->Player(), nullptr);
    EXPECT_EQ(ReadFileBytes(player->TempFile()), kMusic);
}

// --- The collection ----------------------------------------------------------------------

TEST_F(SoundPlayers, TheCollectionOwnsItsPlayersAndSharesParentAndMixer) {
    auto collection = std::make_unique<TCSMediaPlayerCollection>();
    collection->SetParent(&parent);
    collection->SetWaveMixer(nullptr);  // ignored
    TCSMediaPlayer* a = collection->Add();
    TCSMediaPlayer* b = collection->Add();
    // Players returns null for any index outside 0 to Count-1.
    EXPECT_EQ(collection->Count(), 2);
    EXPECT_EQ(collection->Players(0), a);
    EXPECT_EQ(collection->Players(1), b);
    EXPECT_EQ(collection->Players(-1), nullptr);
    EXPECT_EQ(collection->Players(2), nullptr);
    // Add gives each new player the collection's parent and mixer, still none here.
    EXPECT_EQ(a->Parent(), &parent);
    EXPECT_EQ(a->WaveMixer(), nullptr);

    int fromA = 0, fromB = 0;
    a->OnFinished = [&](TObject*) { ++fromA; };
    b->OnFinished = [&](TObject*) { ++fromB; };
    // Each player is handed the mixer in turn and takes over its end handler, so b, set last,
    // keeps it.
    collection->SetWaveMixer(mixer.get());
    EXPECT_EQ(a->WaveMixer(), mixer.get());
    EXPECT_EQ(b->WaveMixer(), mixer.get());
    mixer->Stop();  // the mixer's handler is the last player's
    EXPECT_EQ(fromA, 0);
    EXPECT_EQ(fromB, 1);
    TCSMediaPlayer* c = collection->Add();
    EXPECT_EQ(c->WaveMixer(), mixer.get());

    b->SetSoundFormat(sfMIDI);
    TMemoryStream stream(kMusic);
    // The stream was not used before, so b writes one MIDI file.
    b->LoadFromStream(stream);
    EXPECT_EQ(media.Files().size(), 1u);
    // Clear destroys the players, and with b goes its temporary file.
    collection->Clear();
    EXPECT_EQ(collection->Count(), 0);
    EXPECT_EQ(collection->Players(0), nullptr);
    EXPECT_EQ(media.Files(), std::vector<std::string>{});

    TCSMediaPlayer* d = collection->Add();
    d->SetSoundFormat(sfWMA);
    // The stream is at its end, but loads read from the start, so d writes a WMA file that
    // destroying the collection removes.
    d->LoadFromStream(stream);
    collection.reset();
    EXPECT_EQ(media.Files(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mosaro
