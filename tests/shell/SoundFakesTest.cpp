// The sound fakes behind tests/shell/SoundFakes.h, in a file of their own (see there), with a check
// that they stand in for the system's sound platforms: the sound players' waves and music reach
// them, not the system, while they live.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Streams.h"
#include "sound/CSMediaPlayer.h"
#include "sound/WaveMixer.h"
#include "tests/shell/SoundFakes.h"
#include "tests/support/FakeMediaPlatform.h"
#include "tests/support/FakeWavePlatform.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WavBuilder.h"

namespace mosaro::testing {

struct ShellSoundFakes::Impl {
    explicit Impl(const std::filesystem::path& dir) : media(dir) {}
    FakeWavePlatform wave;
    FakeMediaPlatform media;
};

ShellSoundFakes::ShellSoundFakes(int WaveDevices, const std::filesystem::path& TempDir)
    : impl_(std::make_unique<Impl>(TempDir)) {
    impl_->wave.devices = WaveDevices;
}

ShellSoundFakes::~ShellSoundFakes() = default;

std::size_t ShellSoundFakes::WaveBlocksWritten() const {
    return impl_->wave.device ? impl_->wave.device->writes.size() : 0;
}

bool ShellSoundFakes::WaveDeviceOpen() const { return impl_->wave.device != nullptr; }

void ShellSoundFakes::SetMediaPosition(const std::string& File, int64_t Ms) {
    for (FakeMediaDevice* device : impl_->media.devices)
        if (device->fileName == File) device->position = Ms;
}

std::vector<std::string> ShellSoundFakes::MediaCommands(const std::string& File) const {
    std::vector<std::string> commands;
    for (const FakeMediaDevice* device : impl_->media.devices)
        if (device->fileName == File) commands.insert(commands.end(), device->commands.begin(), device->commands.end());
    return commands;
}

void ShellSoundFakes::ClearMediaCommands() {
    for (FakeMediaDevice* device : impl_->media.devices) device->commands.clear();
}

std::size_t ShellSoundFakes::MediaDevices() const { return impl_->media.devices.size(); }

std::vector<uint8_t> TestWave() { return PcmWave(1, 11025, 8, std::vector<uint8_t>(2000, 0x90)); }

TEST(ShellSoundFakes, StandInForTheSystemsSoundPlatforms) {
    const ScratchFolder dir("mosaro-shell-fakes-");
    // The platforms the program installed (the system's on Windows, the headless ones natively).
    IWavePlatform* const systemWave = &WavePlatform();
    IMediaPlatform* const systemMedia = &MediaPlatform();
    {
        ShellSoundFakes fakes(1, dir);
        EXPECT_NE(&WavePlatform(), systemWave);
        EXPECT_NE(&MediaPlatform(), systemMedia);
        // A wave sound plays through the mixer on the stand-in's device; music plays from a
        // temporary file in the stand-in's folder on its media device.
        TWinControl parent;
        TWaveMixer mixer;
        TCSMediaPlayer wave, music;
        const std::vector<uint8_t> mp3 = {0xFF, 0xFB, 0x90, 0x00, 1, 2, 3, 4};
        for (const auto& [player, format, bytes] :
             {std::tuple{&wave, sfWAV, TestWave()}, std::tuple{&music, sfMP3, mp3}}) {
            player->SetParent(&parent);
            player->SetWaveMixer(&mixer);
            player->SetSoundFormat(format);
            TMemoryStream stream(bytes);
            player->LoadFromStream(stream);
            player->Open();
            player->Play();
        }
        EXPECT_TRUE(fakes.WaveDeviceOpen());
        EXPECT_GT(fakes.WaveBlocksWritten(), 0u);
        EXPECT_EQ(fakes.MediaDevices(), 1u);
        EXPECT_EQ(music.TempFile().rfind(dir.path().string(), 0), 0u) << music.TempFile();
        const std::vector<std::string> commands = fakes.MediaCommands(music.TempFile());
        EXPECT_NE(std::find(commands.begin(), commands.end(), "play"), commands.end());
    }
    EXPECT_EQ(&WavePlatform(), systemWave);
    EXPECT_EQ(&MediaPlatform(), systemMedia);
}

}  // namespace mosaro::testing
