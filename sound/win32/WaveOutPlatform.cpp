// The wave mixer on Windows: waveOut devices, "WAVEMIXER.INI", the hidden "WaveMixer32" window
// that receives the device's done messages, and multimedia file and resource input.
#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <string>
#include <vector>

#include "sound/MixerSettings.h"
#include "sound/WaveMixerErrors.h"
#include "sound/WavePlatform.h"
#include "sound/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

// The class that RegisterCallbackClass registers; each device's hidden window is created from it,
// so RegisterCallbackClass has to run before any Open.
constexpr const char* kCallbackClass = "WaveMixer32";
// PostWaveDone reuses this same message number, posting it to the window it is given, with the
// channel in wParam and the wave pointer in lParam.
constexpr UINT kDoneMessage = MM_WOM_DONE;  // 0x03BD

// kWaveMapper (-1), or any other negative number, selects WAVE_MAPPER, the default device; numbers
// from 0 up are device indexes.
UINT DeviceId(int device) { return device < 0 ? WAVE_MAPPER : static_cast<UINT>(device); }

// Only PCM is described: the mixer's format fields are copied unchanged, and cbSize stays 0 from
// the value-initialisation.
WAVEFORMATEX ToWaveFormat(const TPcmFormat& f) {
    WAVEFORMATEX w{};
    w.wFormatTag = WAVE_FORMAT_PCM;
    w.nChannels = f.Channels;
    w.nSamplesPerSec = f.SamplesPerSec;
    w.nAvgBytesPerSec = f.AvgBytesPerSec;
    w.nBlockAlign = f.BlockAlign;
    w.wBitsPerSample = f.BitsPerSample;
    return w;
}

class WaveOutDevice final : public IWaveDevice {
public:
    // Order matters here: the window has to exist before waveOutOpen, because the device sends its
    // done messages to it, and the window's user data points at this object so that WindowProc can
    // find it.
    WaveOutDevice(int device, const TPcmFormat& format, std::span<uint8_t> blocks, std::function<void()> onDone)
        : onDone_(std::move(onDone)) {
        window_ = CreateWindowExA(0, kCallbackClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                  nullptr);
        if (!window_) throw EWaveMixerError(wavemixer_msg::kNoCallbackWindow);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        WAVEFORMATEX wfx = ToWaveFormat(format);
        const MMRESULT r = waveOutOpen(&handle_, DeviceId(device), &wfx, reinterpret_cast<DWORD_PTR>(window_), 0,
                                       CALLBACK_WINDOW);
        // A throwing constructor never runs the destructor, so the window is destroyed here before
        // the error leaves.
        if (r != MMSYSERR_NOERROR) {
            handle_ = nullptr;
            DestroyWindow(window_);
            throw EWaveMixerError("Failed to open waveform output device #" + std::to_string(r));
        }
        // Blocks is read as kMixBlockCount consecutive buffers of kMixBlockBytes each; header i
        // starts at byte i*4096, so header 2 starts at offset 8192, and each header is first
        // prepared for the full 4096 bytes.
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            WAVEHDR& h = headers_[i];
            h = WAVEHDR{};
            h.lpData = reinterpret_cast<LPSTR>(blocks.data() + i * kMixBlockBytes);
            h.dwBufferLength = static_cast<DWORD>(kMixBlockBytes);
            if (waveOutPrepareHeader(handle_, &h, sizeof h) != MMSYSERR_NOERROR) {
                // Close unprepares the headers that were already prepared, closes the device and
                // destroys the window before the error leaves.
                Close();
                throw EWaveMixerError("Unable to prepare wave header #" + std::to_string(i));
            }
        }
    }
    ~WaveOutDevice() override { Close(); }

    uint32_t Write(int index, std::size_t length) override {
        // at() throws std::out_of_range for an index outside 0..5.
        WAVEHDR& h = headers_.at(static_cast<std::size_t>(index));
        if (h.dwBufferLength != length) {
            // A header is prepared for its length: prepare it again for another one.
            waveOutUnprepareHeader(handle_, &h, sizeof h);
            // For example, a last block of 1000 bytes re-prepares its header for 1000, and the
            // next full block prepares it again for 4096.
            h.dwBufferLength = static_cast<DWORD>(length);
            // Clearing the flags drops WHDR_DONE as well, so IsDone reports false for this block
            // until the device hands it back.
            h.dwFlags = 0;
            // When the prepare fails, its error number is returned and nothing is written.
            if (const MMRESULT r = waveOutPrepareHeader(handle_, &h, sizeof h); r != MMSYSERR_NOERROR) return r;
        }
        return waveOutWrite(handle_, &h, sizeof h);
    }
    bool IsDone(int index) const override {
        // waveOut sets WHDR_DONE when it returns a block; the engine checks this flag because done
        // messages can arrive late or more than once.
        return (headers_.at(static_cast<std::size_t>(index)).dwFlags & WHDR_DONE) != 0;
    }
    void Reset() override { waveOutReset(handle_); }
    void Pause() override { waveOutPause(handle_); }
    void Restart() override { waveOutRestart(handle_); }
    int64_t Position() override {
        MMTIME t{};
        t.wType = TIME_BYTES;
        // Bytes are requested; a failure, or a driver that answers in another time format, gives
        // 0.
        if (waveOutGetPosition(handle_, &t, sizeof t) != MMSYSERR_NOERROR || t.wType != TIME_BYTES) return 0;
        return t.u.cb;
    }

    // This is static so it can serve as the class's window procedure; the device is found through
    // the window's user data, which is 0 before the constructor sets it and after Close clears it,
    // so any message arriving then is passed over.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kDoneMessage) {
            auto* self = reinterpret_cast<WaveOutDevice*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            if (self && self->onDone_) {
                try {
                    self->onDone_();
                } catch (...) {
                    // Nothing may leave a window procedure. A block that could not be written leaves
                    // the device to drain; the next play reports the fault.
                }
            }
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

private:
    // Each half checks its handle and then nulls it, so a second call to Close does nothing; the
    // user data is cleared before DestroyWindow, so a message that arrives during destruction
    // finds no device.
    void Close() {
        if (handle_) {
            waveOutReset(handle_);  // every queued block comes back, so the headers can be released
            for (WAVEHDR& h : headers_)
                if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(handle_, &h, sizeof h);
            waveOutClose(handle_);
            handle_ = nullptr;
        }
        if (window_) {
            SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
            DestroyWindow(window_);
            window_ = nullptr;
        }
    }

    std::function<void()> onDone_;
    HWND window_ = nullptr;
    HWAVEOUT handle_ = nullptr;
    // One header for each engine block, indexed 0..5 in the same way as the blocks.
    std::array<WAVEHDR, kMixBlockCount> headers_{};
};

class WaveOutPlatform final : public IWavePlatform {
public:
    int DeviceCount() override { return static_cast<int>(waveOutGetNumDevs()); }

    bool DeviceCaps(int device, TWaveOutCaps& caps) override {
        WAVEOUTCAPSA c{};
        if (waveOutGetDevCapsA(DeviceId(device), &c, sizeof c) != MMSYSERR_NOERROR) return false;
        // szPname can fill its whole array without a terminator, so strnlen limits the copy to the
        // array's size.
        caps.ProductName.assign(c.szPname, strnlen(c.szPname, sizeof c.szPname));
        caps.Channels = c.wChannels;
        caps.Support = c.dwSupport;
        return true;
    }

    // The settings file is named bare: the private-profile functions then look for it in the
    // Windows directory only, never in the current or the program's directory.
    int SettingInt(const std::string& section, const std::string& key, int defaultValue) override {
        // GetPrivateProfileIntA returns the default when the section, the key or the file is
        // missing.
        return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, kMixerSettingsFile));
    }

    uint32_t Milliseconds() override { return timeGetTime(); }

    void RegisterCallbackClass() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &WaveOutDevice::WindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = kCallbackClass;
        // A class that is already registered counts as success, so this call can be repeated.
        if (!RegisterClassA(&wc)) {
            const DWORD error = GetLastError();
            if (error != ERROR_CLASS_ALREADY_EXISTS)
                throw EWaveMixerError("Error registering class #" + std::to_string(error));
        }
    }

    uint32_t QueryFormat(int device, const TPcmFormat& format) override {
        WAVEFORMATEX wfx = ToWaveFormat(format);
        // With WAVE_FORMAT_QUERY and no handle, waveOutOpen only checks the format and opens
        // nothing; it returns MMSYSERR_NOERROR (0) when the format is accepted.
        return waveOutOpen(nullptr, DeviceId(device), &wfx, 0, 0, WAVE_FORMAT_QUERY);
    }

    std::unique_ptr<IWaveDevice> Open(int device, const TPcmFormat& format, std::span<uint8_t> blocks,
                                      std::function<void()> onBlockDone) override {
        return std::make_unique<WaveOutDevice>(device, format, blocks, std::move(onBlockDone));
    }

    // sndPlaySoundA with a null sound stops whatever it is playing.
    void SilenceSimpleSound() override { sndPlaySoundA(nullptr, 0); }

    void PostWaveDone(uintptr_t window, int channel, TMixWave* wave) override {
        PostMessageA(reinterpret_cast<HWND>(window), kDoneMessage, static_cast<WPARAM>(channel),
                     reinterpret_cast<LPARAM>(wave));
    }

    std::vector<uint8_t> ReadWaveFile(const std::string& name) override {
        // mmioOpenA takes a non-const path, so the name is copied into a writable, null-terminated
        // buffer.
        std::vector<char> path(name.begin(), name.end());
        path.push_back('\0');
        HMMIO file = mmioOpenA(path.data(), nullptr, MMIO_READ | MMIO_DENYWRITE);
        if (!file) throw EWaveMixerError("Failed to open wave file " + name);
        // The size is found by seeking to the end and then rewinding; a negative size, a failed
        // rewind or a short read all give the same open error, and an empty file gives an empty
        // vector without any read.
        const LONG size = mmioSeek(file, 0, SEEK_END);
        std::vector<uint8_t> bytes;
        bool ok = size >= 0 && mmioSeek(file, 0, SEEK_SET) == 0;
        if (ok) {
            bytes.resize(static_cast<std::size_t>(size));
            ok = size == 0 || mmioRead(file, reinterpret_cast<HPSTR>(bytes.data()), size) == size;
        }
        // The file is closed before any throw, so no handle stays open after a failure.
        mmioClose(file, 0);
        if (!ok) throw EWaveMixerError("Failed to open wave file " + name);
        return bytes;
    }

    std::vector<uint8_t> ReadWaveResource(void* instance, const std::string& name, unsigned id) override {
        const HMODULE module = static_cast<HMODULE>(instance);
        // With Id not 0 the lookup is by number through MAKEINTRESOURCEA, and Id 12 shows as
        // "resource 12"; otherwise the lookup and the message both use Name.
        const std::string shown = id != 0 ? std::to_string(id) : name;
        const LPCSTR resName = id != 0 ? MAKEINTRESOURCEA(id) : name.c_str();
        HRSRC info = FindResourceA(module, resName, "WAVE");
        HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
        if (!loaded) throw EWaveMixerError("Failed to open \"WAVE\" resource " + shown);
        const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
        if (!data) throw EWaveMixerError(wavemixer_msg::kLockResourceFailed);
        // The resource's memory belongs to the module, so its SizeofResource bytes are copied into
        // the returned vector.
        return std::vector<uint8_t>(data, data + SizeofResource(module, info));
    }
};

}  // namespace

IWavePlatform& WindowsWavePlatform() {
    static WaveOutPlatform platform;
    return platform;
}

}  // namespace mosaro
