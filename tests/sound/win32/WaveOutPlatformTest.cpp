#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <filesystem>
#include <string>

#include "classlib/Streams.h"
#include "sound/WaveFile.h"
#include "sound/WaveMixer.h"
#include "sound/WaveMixerEngine.h"
#include "sound/WavePlatform.h"
#include "sound/win32/WindowsPlatform.h"
#include "tests/support/WavBuilder.h"

namespace mosaro {
namespace {

// Without an audio server there is no output device, and starting the mixer says so. Where a
// device exists the session starts and can be closed again.
TEST(WaveOutPlatform, StartingWithoutADeviceReportsIt) {
    if (waveOutGetNumDevs() == 0) {
        try {
            TWaveMixer mixer;
            FAIL() << "a mixer started without an output device";
        } catch (const EWaveMixerError& e) {
            EXPECT_STREQ(e.what(), "No wave output devices available");
        }
        EXPECT_EQ(TWaveMixer::Current(), nullptr);
    } else {
        TWaveMixer mixer;
        EXPECT_TRUE(WaveMixerIsSession(mixer.Session()));
    }
}

TEST(WaveOutPlatform, CallbackClassCanBeRegisteredTwice) {
    WindowsWavePlatform().RegisterCallbackClass();
    WindowsWavePlatform().RegisterCallbackClass();
    WNDCLASSA wc{};
    EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "WaveMixer32", &wc));
}

TEST(WaveOutPlatform, MissingSettingsGiveTheirDefaults) {
    IWavePlatform& p = WindowsWavePlatform();
    EXPECT_EQ(p.SettingInt("general", "WaveOutDevice", -1), -1);
    EXPECT_EQ(p.SettingInt("default", "WaveBlocks", 3), 3);
}

TEST(WaveOutPlatform, WaveFilesAreReadThroughTheMultimediaFileFunctions) {
    const auto bytes = testing::PcmWave(1, 11025, 8, std::vector<uint8_t>(333, 7));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mosaro-sound-test.wav";
    WriteFileBytes(path, bytes);
    const std::vector<uint8_t> read = WindowsWavePlatform().ReadWaveFile(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(ReadWave(read).Samples.size(), 333u);
    try {
        WindowsWavePlatform().ReadWaveFile(path.string());
        FAIL();
    } catch (const EWaveMixerError& e) {
        EXPECT_EQ(std::string(e.what()), "Failed to open wave file " + path.string());
    }
}

TEST(WaveOutPlatform, AMissingResourceIsNamedInTheError) {
    try {
        WindowsWavePlatform().ReadWaveResource(GetModuleHandleA(nullptr), "", 4711);
        FAIL();
    } catch (const EWaveMixerError& e) {
        EXPECT_STREQ(e.what(), "Failed to open \"WAVE\" resource 4711");
    }
}

}  // namespace
}  // namespace mosaro
