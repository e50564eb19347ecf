// What the wave mixer needs from the platform: output devices, the settings file, a millisecond
// clock, posting completion messages, and reading wave files and resources.
//
// Windows: waveOut, "WAVEMIXER.INI" and a hidden callback window, installed by
// InstallSoundWindowsPlatform (win32/). Headless: HeadlessWavePlatform() (no output devices),
// in use until a program installs another. Tests install a platform of their own (a fake device
// driven by explicit "block done" calls).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sound/WaveFile.h"

namespace mosaro {

struct TMixWave;

// The device's capability bit for a synchronous (blocking) driver.
inline constexpr uint32_t kWaveCapsSync = 0x10;
// The default output device.
inline constexpr int kWaveMapper = -1;
// The mixer's output blocks: six buffers of up to 4096 bytes each.
inline constexpr int kMixBlockCount = 6;
inline constexpr std::size_t kMixBlockBytes = 4096;

struct TWaveOutCaps {
    std::string ProductName;
    uint16_t Channels = 1;
    uint32_t Support = 0;
};

// An open output device. Blocks are the engine's buffers, named by index 0..5; the device reports
// a finished block by calling the done handler it was opened with, possibly late or more than once
// (after a reset), so the engine asks IsDone before it takes a block back.
class IWaveDevice {
public:
    virtual ~IWaveDevice() = default;  // closes the device; every block comes back
    // Queues the first Length bytes of block Index; returns 0 or the device's error number.
    virtual uint32_t Write(int index, std::size_t length) = 0;
    virtual bool IsDone(int index) const = 0;
    // Stops playing and returns every queued block as done; the reported position restarts at 0.
    virtual void Reset() = 0;
    virtual void Pause() = 0;
    virtual void Restart() = 0;
    // Bytes played since the device was opened or last reset.
    virtual int64_t Position() = 0;
};

class IWavePlatform {
public:
    virtual ~IWavePlatform() = default;

    virtual int DeviceCount() = 0;
    // False when the capabilities cannot be read.
    virtual bool DeviceCaps(int device, TWaveOutCaps& caps) = 0;
    // A private-profile integer from the settings file.
    virtual int SettingInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    // Milliseconds of a free-running clock that wraps at 2^32.
    virtual uint32_t Milliseconds() = 0;

    // Readies what the callback window needs; raises EWaveMixerError on failure.
    virtual void RegisterCallbackClass() = 0;
    // 0 when the device accepts Format, else the device's error number.
    virtual uint32_t QueryFormat(int device, const TPcmFormat& format) = 0;
    // Opens the device and its callback window over the six block buffers; raises EWaveMixerError.
    virtual std::unique_ptr<IWaveDevice> Open(int device, const TPcmFormat& format, std::span<uint8_t> blocks,
                                              std::function<void()> onBlockDone) = 0;
    // Stops whatever the platform's simple-sound player is playing.
    virtual void SilenceSimpleSound() = 0;
    // Tells Window that a play of Wave on Channel has finished.
    virtual void PostWaveDone(uintptr_t window, int channel, TMixWave* wave) = 0;

    // The bytes of a wave file or of a "WAVE" resource (by name, or by number when Id is not 0);
    // both raise EWaveMixerError with the loader's messages.
    virtual std::vector<uint8_t> ReadWaveFile(const std::string& name) = 0;
    virtual std::vector<uint8_t> ReadWaveResource(void* instance, const std::string& name, unsigned id) = 0;
};

// The platform in use: the one installed last, else the headless one.
IWavePlatform& WavePlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
IWavePlatform* SetWavePlatform(IWavePlatform* platform);
// Without a sound system: no output devices, files read from disk, no settings file.
IWavePlatform& HeadlessWavePlatform();

}  // namespace mosaro
