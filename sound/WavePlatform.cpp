/*
 * Holds the wave platform that was installed last, and keeps a built-in headless platform that is
 * used whenever none is installed. WavePlatform() reads the installed pointer on every call, so
 * SetWavePlatform takes effect at once, and installing nullptr returns to the headless platform.
 * The headless platform reports no devices and answers every setting with its default. It accepts
 * no format, fails every open and has no resources, but it still reads wave files from disk.
 */
#include "sound/WavePlatform.h"

#include <chrono>

#include "classlib/Streams.h"
#include "sound/WaveMixerErrors.h"

namespace mosaro {

namespace {

// The platform that SetWavePlatform installed last, or nullptr for the headless one; it is not
// owned here.
IWavePlatform* installed = nullptr;

class NoDevicePlatform final : public IWavePlatform {
public:
    int DeviceCount() override { return 0; }
    bool DeviceCaps(int, TWaveOutCaps&) override { return false; }
    int SettingInt(const std::string&, const std::string&, int defaultValue) override { return defaultValue; }
    uint32_t Milliseconds() override {
        // The steady clock's milliseconds are cut to 32 bits, so the value wraps at 2^32, as the
        // interface asks.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    void RegisterCallbackClass() override {}
    // This is a nonzero result, so the headless platform accepts no format at all.
    uint32_t QueryFormat(int, const TPcmFormat&) override { return 2; }
    std::unique_ptr<IWaveDevice> Open(int device, const TPcmFormat&, std::span<uint8_t>, std::function<void()>) override {
        throw EWaveMixerError("Failed to open waveform output device #2");
    }
    void SilenceSimpleSound() override {}
    void PostWaveDone(uintptr_t, int, TMixWave*) override {}
    std::vector<uint8_t> ReadWaveFile(const std::string& name) override {
        try {
            return ReadFileBytes(name);
        } catch (const EStreamError&) {
            throw EWaveMixerError("Failed to open wave file " + name);
        }
    }
    std::vector<uint8_t> ReadWaveResource(void*, const std::string& name, unsigned id) override {
        // Resources cannot be read without a platform; the message shows the number when Id is not
        // 0, and the name otherwise.
        throw EWaveMixerError("Failed to open \"WAVE\" resource " + (id != 0 ? std::to_string(id) : name));
    }
};

}  // namespace

IWavePlatform& HeadlessWavePlatform() {
    // This function-local static is built on first use and lives until the program exits.
    static NoDevicePlatform platform;
    return platform;
}

IWavePlatform& WavePlatform() { return installed ? *installed : HeadlessWavePlatform(); }

IWavePlatform* SetWavePlatform(IWavePlatform* platform) {
    IWavePlatform* previous = installed;
    installed = platform;
    return previous;
}

}  // namespace mosaro
