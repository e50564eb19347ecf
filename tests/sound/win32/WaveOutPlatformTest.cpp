#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Streams.h"
#include "sound/WaveFile.h"
#include "sound/WaveMixer.h"
#include "sound/WaveMixerEngine.h"
#include "sound/WavePlatform.h"
#include "sound/win32/WindowsPlatform.h"
#include "tests/support/WavBuilder.h"
#include "tests/support/win32/PumpUntil.h"

namespace mosaro {
namespace {

// The Windows platform with its answers watched: the blocks the device is given and gives back,
// the devices opened and closed, and (when HideDevices is set) no output device at all.
class TWatchedWavePlatform final : public IWavePlatform {
public:
    TWatchedWavePlatform() : real_(WindowsWavePlatform()), previous_(SetWavePlatform(this)) {}
    ~TWatchedWavePlatform() override { SetWavePlatform(previous_); }

    int DeviceCount() override { return HideDevices ? 0 : real_.DeviceCount(); }
    bool DeviceCaps(int device, TWaveOutCaps& caps) override { return real_.DeviceCaps(device, caps); }
    int SettingInt(const std::string& section, const std::string& key, int defaultValue) override {
        return real_.SettingInt(section, key, defaultValue);
    }
    uint32_t Milliseconds() override { return real_.Milliseconds(); }
    void RegisterCallbackClass() override { real_.RegisterCallbackClass(); }
    uint32_t QueryFormat(int device, const TPcmFormat& format) override { return real_.QueryFormat(device, format); }
    std::unique_ptr<IWaveDevice> Open(int device, const TPcmFormat& format, std::span<uint8_t> blocks,
                                      std::function<void()> onBlockDone) override {
        auto opened = real_.Open(device, format, blocks, [this, onBlockDone = std::move(onBlockDone)] {
            ++DoneNotices;
            onBlockDone();
        });
        ++Opens;
        return std::make_unique<TWatchedDevice>(*this, std::move(opened));
    }
    void SilenceSimpleSound() override { real_.SilenceSimpleSound(); }
    void PostWaveDone(uintptr_t window, int channel, TMixWave* wave) override {
        real_.PostWaveDone(window, channel, wave);
    }
    std::vector<uint8_t> ReadWaveFile(const std::string& name) override { return real_.ReadWaveFile(name); }
    std::vector<uint8_t> ReadWaveResource(void* instance, const std::string& name, unsigned id) override {
        return real_.ReadWaveResource(instance, name, id);
    }

    bool HideDevices = false;
    int Opens = 0, Closes = 0, Writes = 0, DoneNotices = 0;
    std::size_t BytesWritten = 0;

private:
    class TWatchedDevice final : public IWaveDevice {
    public:
        TWatchedDevice(TWatchedWavePlatform& owner, std::unique_ptr<IWaveDevice> device)
            : owner_(owner), device_(std::move(device)) {}
        ~TWatchedDevice() override {
            device_.reset();
            ++owner_.Closes;
        }
        uint32_t Write(int index, std::size_t length) override {
            const uint32_t result = device_->Write(index, length);
            if (result == 0) {
                ++owner_.Writes;
                owner_.BytesWritten += length;
            }
            return result;
        }
        bool IsDone(int index) const override { return device_->IsDone(index); }
        void Reset() override { device_->Reset(); }
        void Pause() override { device_->Pause(); }
        void Restart() override { device_->Restart(); }
        int64_t Position() override { return device_->Position(); }

    private:
        TWatchedWavePlatform& owner_;
        std::unique_ptr<IWaveDevice> device_;
    };

    IWavePlatform& real_;
    IWavePlatform* previous_;
};

// The done messages a notify window was sent: wParam the channel, lParam the wave.
std::vector<std::pair<WPARAM, LPARAM>> doneMessages;

LRESULT CALLBACK NotifyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kWaveDoneMessage) {
        doneMessages.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateNotifyWindow() {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = NotifyWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "MosaroWaveTestNotify";
        return RegisterClassA(&wc) != 0;
    }();
    if (!registered) return nullptr;
    return CreateWindowExA(0, "MosaroWaveTestNotify", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// A fifth of a second of a 440 Hz tone, 8-bit mono at 11025 Hz (the mixer's default format).
std::vector<uint8_t> ShortTone() {
    std::vector<uint8_t> samples(2205);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint8_t>(128 + 100 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / 11025));
    return testing::PcmWave(1, 11025, 8, samples);
}

// The tests' Wine prefix gives Wine ALSA's null device (scripts/wine-alsa.conf), so the wave
// output device exists here as on a player's machine.
void RequireAWaveDevice() {
    ASSERT_GE(waveOutGetNumDevs(), 1u) << "no wave output device: run in the tests' Wine prefix (scripts/wine-prefix), "
                                          "with ALSA_CONFIG_PATH naming scripts/wine-alsa.conf";
}

// A wave plays on a channel through the real device: the mixer's blocks go to the device and come
// back, the notify window gets the wave's done message, the mixer its OnFinished, and the session
// closes the device again (a new mixer can take it at once).
TEST(WaveOutPlatform, AShortWavePlaysThroughTheDeviceAndReportsItsEnd) {
    RequireAWaveDevice();
    const HWND notify = CreateNotifyWindow();
    ASSERT_NE(notify, nullptr);
    doneMessages.clear();
    TWatchedWavePlatform platform;
    {
        TWaveMixer mixer;
        int finished = 0;
        mixer.OnFinished = [&](TPersistent*) { ++finished; };
        mixer.SetActivated(true);
        EXPECT_EQ(platform.Opens, 1);
        TMemoryStream stream(ShortTone());
        TMixWave* wave = mixer.LoadFromStream(stream);
        ASSERT_EQ(wave->Samples.size(), 2205u);

        mixer.Play(0, wave, 0, kMixUseLRUChannel | kMixHighPriority, reinterpret_cast<uintptr_t>(notify));
        EXPECT_NE(mixer.ChannelsPlaying(), 0u);
        EXPECT_GE(platform.Writes, 1);
        ASSERT_TRUE(testing::PumpUntil([&] { return finished > 0 && !doneMessages.empty(); }))
            << platform.Writes << " blocks written, " << platform.DoneNotices << " done notices, " << finished
            << " finished, " << doneMessages.size() << " done messages";

        // Every block written came back, and together they held the whole wave.
        EXPECT_GE(platform.DoneNotices, platform.Writes);
        EXPECT_GE(platform.BytesWritten, wave->Samples.size());
        ASSERT_EQ(doneMessages.size(), 1u);
        EXPECT_EQ(doneMessages[0].first, 0u);  // the first empty channel
        EXPECT_EQ(doneMessages[0].second, reinterpret_cast<LPARAM>(wave));
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(mixer.ChannelsPlaying(), 0u);
    }
    EXPECT_EQ(platform.Closes, platform.Opens);
    EXPECT_EQ(TWaveMixer::Current(), nullptr);

    TWaveMixer again;
    again.SetActivated(true);
    EXPECT_EQ(platform.Opens, 2);
    again.SetActivated(false);
    EXPECT_EQ(platform.Closes, 2);
    DestroyWindow(notify);
}

// Without an output device (the seam says there is none) starting the mixer says so, and nothing
// of a session is left.
TEST(WaveOutPlatform, StartingWithoutADeviceReportsIt) {
    TWatchedWavePlatform platform;
    platform.HideDevices = true;
    try {
        TWaveMixer mixer;
        FAIL() << "a mixer started without an output device";
    } catch (const EWaveMixerError& e) {
        EXPECT_STREQ(e.what(), "No wave output devices available");
    }
    EXPECT_EQ(TWaveMixer::Current(), nullptr);
    EXPECT_EQ(platform.Opens, 0);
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
