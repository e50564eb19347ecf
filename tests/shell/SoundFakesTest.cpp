// The sound fakes behind tests/shell/SoundFakes.h, in a file of their own (see there), with a check
// that the wave fake stands in for the system's platform.
#include <gtest/gtest.h>

#include "tests/shell/SoundFakes.h"
#include "tests/support/FakeMediaPlatform.h"
#include "tests/support/FakeWavePlatform.h"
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
    const auto dir = std::filesystem::temp_directory_path() / "mosaro-shell-fakes";
    // The platforms the program installed (the system's on Windows, the headless ones natively).
    IWavePlatform* const systemWave = &WavePlatform();
    IMediaPlatform* const systemMedia = &MediaPlatform();
    {
        ShellSoundFakes fakes(0, dir);
        EXPECT_EQ(WavePlatform().DeviceCount(), 0);
        EXPECT_EQ(MediaPlatform().MakeTempFileName().rfind(dir.string(), 0), 0u);
    }
    EXPECT_EQ(&WavePlatform(), systemWave);
    EXPECT_EQ(&MediaPlatform(), systemMedia);
}

}  // namespace mosaro::testing
