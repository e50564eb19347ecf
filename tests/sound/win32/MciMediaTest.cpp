#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Streams.h"
#include "sound/CSMediaPlayer.h"
#include "sound/MediaPlayer.h"
#include "tests/support/win32/PumpUntil.h"

namespace mosaro {
namespace {

// A format-0 MIDI file: one track that plays middle C for a quarter note, then ends.
std::vector<uint8_t> TinyMidi() {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60,          // format 0, one track, 96 ticks
            'M', 'T', 'r', 'k', 0, 0, 0, 12,                              // the track's 12 bytes
            0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
}

// The multimedia control interface opens, plays, stops and closes the file without waiting for
// the music (the test machine may have no synthesizer: then the open fails with the device's text).
TEST(MciMediaPlatform, AMidiFileOpensPlaysAndStopsWithoutWaitingForTheMusic) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mosaro-mci-test.mid";
    WriteFileBytes(path, TinyMidi());
    {
        TSimpleMediaPlayer player;
        player.SetWait(false);
        player.SetFileName(path.string());
        EXPECT_EQ(player.Mode(), mpNotReady);
        try {
            player.Open();
        } catch (const EMCIDeviceError& e) {
            EXPECT_STRNE(e.what(), "");
            EXPECT_FALSE(player.IsOpen());
            std::filesystem::remove(path);
            GTEST_SKIP() << "no MIDI device: " << e.what();
        }
        EXPECT_TRUE(player.IsOpen());
        EXPECT_NE(player.Mode(), mpNotReady);
        player.SetNotify(true);
        player.Play();
        player.Stop();
        player.Rewind();
        // Back at the start of a file that lasts one quarter note (500 ms at the default tempo).
        EXPECT_EQ(player.Position(), 0);
        EXPECT_GT(player.Length(), 0);
        player.SetWait(true);
        player.Close();
        EXPECT_EQ(player.Mode(), mpNotReady);
    }
    EXPECT_TRUE(std::filesystem::remove(path));  // nothing holds the file any more
}

TEST(MciMediaPlatform, APlayerOwnsItsTemporaryFileUntilItIsFreed) {
    TWinControl parent;
    std::string temp;
    {
        TCSMediaPlayerCollection collection;
        collection.SetParent(&parent);
        TCSMediaPlayer* player = collection.Add();
        player->SetSoundFormat(sfMIDI);
        TMemoryStream stream(TinyMidi());
        player->LoadFromStream(stream);
        temp = player->TempFile();
        EXPECT_EQ(std::filesystem::path(temp).extension(), ".mid");
        EXPECT_EQ(std::filesystem::path(temp).filename().string().substr(0, 3), "pzz");
        EXPECT_EQ(ReadFileBytes(temp), TinyMidi());
        try {
            player->Open();
            player->SetContinue(true);
            player->Play();
            player->Stop();
        } catch (const EMCIDeviceError&) {
            EXPECT_FALSE(player->isOpen());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(temp));
}

// MP3 and WMA play through the system's media framework (under Wine its GStreamer decoders) to the
// wave output device. A sound player plays the fixture to its end, says so once, and plays it
// again from the start when asked. (MIDI needs a synthesizer, which the tests' prefix has none of:
// see the README.)
struct TMediaCase {
    const char* File;
    TSoundFormat Format;
    const char* Extension;
};

class MediaPlayerPlays : public ::testing::TestWithParam<TMediaCase> {};

// Waits for Done with a bound of about half a minute: the first play of a program starts Wine's
// media framework, which may first scan GStreamer's plugins.
bool PumpUntilPlayed(const std::function<bool()>& done) {
    for (int i = 0; i < 6; ++i)
        if (testing::PumpUntil(done)) return true;
    return false;
}

// A player in a collection of its own, loaded with the case's fixture.
struct LoadedPlayer {
    explicit LoadedPlayer(const TMediaCase& c) {
        collection.SetParent(&parent);
        player = collection.Add();
        player->SetSoundFormat(c.Format);
        TMemoryStream stream(ReadFileBytes(std::string(MOSARO_FIXTURES_DIR) + "/sound/" + c.File));
        player->LoadFromStream(stream);
    }
    TWinControl parent;
    TCSMediaPlayerCollection collection;
    TCSMediaPlayer* player = nullptr;
};

TEST_P(MediaPlayerPlays, ToItsEndAndAgain) {
    const TMediaCase& c = GetParam();
    LoadedPlayer loaded(c);
    TCSMediaPlayer* player = loaded.player;
    EXPECT_EQ(std::filesystem::path(player->TempFile()).extension(), c.Extension);
    int finished = 0;
    player->OnFinished = [&](TObject* sender) {
        EXPECT_EQ(sender, player);
        ++finished;
    };
    player->Open();
    ASSERT_TRUE(player->isOpen());
    EXPECT_GT(player->Length(), 250);  // milliseconds: the tone lasts about 300
    for (int round = 1; round <= 2; ++round) {
        player->Play();
        ASSERT_TRUE(PumpUntilPlayed([&] { return finished == round; }))
            << c.File << " did not finish (round " << round << ", position " << player->Position() << " of "
            << player->Length() << ")";
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->Position(), player->Length());  // at the end: the next play starts over
    }
    player->Close();
    EXPECT_EQ(finished, 2);
}

// A paused game closes its music and opens it again later: the music goes on from the place it
// was moved to, and plays from there to its end.
TEST_P(MediaPlayerPlays, FromThePlaceItWasMovedTo) {
    const TMediaCase& c = GetParam();
    LoadedPlayer loaded(c);
    TCSMediaPlayer* player = loaded.player;
    int finished = 0;
    player->OnFinished = [&](TObject*) { ++finished; };
    player->Open();
    ASSERT_TRUE(player->isOpen());
    player->Player()->Seek(150);
    EXPECT_NEAR(static_cast<double>(player->Position()), 150.0, 30.0);
    player->Play();
    ASSERT_TRUE(PumpUntilPlayed([&] { return finished == 1; })) << c.File << " did not finish";
    EXPECT_EQ(player->Position(), player->Length());
    player->Close();
}

INSTANTIATE_TEST_SUITE_P(Compressed, MediaPlayerPlays,
                         ::testing::Values(TMediaCase{"tone.mp3", sfMP3, ".mp3"}, TMediaCase{"tone.wma", sfWMA, ".wma"}),
                         [](const ::testing::TestParamInfo<TMediaCase>& info) {
                             return std::string(info.param.Extension + 1);
                         });

}  // namespace
}  // namespace mosaro
