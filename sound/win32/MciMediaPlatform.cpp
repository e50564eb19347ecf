// The media-player layer on Windows: files play through the multimedia control interface, opened
// by device ID (aliases belong to the thread that opened them), with completion notices sent to
// a message-only window of the device's own; temporary files come from the engine's helpers.
#include <windows.h>
#include <mmsystem.h>

#include <string>

#include "classlib/win32/TempFiles.h"
#include "sound/MediaPlayer.h"
#include "sound/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

constexpr const char* kNotifyWindowClass = "MosaroMediaNotify";

std::string ErrorText(MCIERROR error) {
    char text[256] = {};
    if (!mciGetErrorStringA(error, text, sizeof text) || text[0] == '\0')
        return "Media device error " + std::to_string(error);
    return text;
}

void Check(MCIERROR error) {
    if (error != 0) throw EMCIDeviceError(ErrorText(error));
}

std::string LowerExtension(const std::string& name) {
    const auto dot = name.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

class MciDevice final : public IMediaDevice {
public:
    explicit MciDevice(std::function<void()> onNotify) : onNotify_(std::move(onNotify)) {
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = WindowProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = kNotifyWindowClass;
            return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
        }();
        if (registered)
            window_ = CreateWindowExA(0, kNotifyWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        if (!window_) throw EMCIDeviceError("Failed to create the media notification window");
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    ~MciDevice() override {
        if (id_ != 0) mciSendCommandA(id_, MCI_CLOSE, MCI_WAIT, 0);
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }

    void Open(const std::string& fileName, bool notify, bool wait) override {
        if (id_ != 0) Close(false, true);
        ended_ = playNotify_ = false;
        from_ = -1;
        const std::string ext = LowerExtension(fileName);
        const char* type = ext == ".mid" || ext == ".midi" || ext == ".rmi" ? "sequencer" : "mpegvideo";
        MCI_OPEN_PARMSA open{};
        open.dwCallback = reinterpret_cast<DWORD_PTR>(window_);
        open.lpstrDeviceType = type;
        open.lpstrElementName = fileName.c_str();
        Check(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | Flags(notify, wait),
                              reinterpret_cast<DWORD_PTR>(&open)));
        id_ = open.wDeviceID;
        MCI_SET_PARMS set{};
        set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
        mciSendCommandA(id_, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&set));
    }

    void Play(bool notify, bool wait) override {
        ended_ = false;
        playNotify_ = notify;
        if (from_ < 0 || id_ == 0) {
            Generic(MCI_PLAY, notify, wait);
            return;
        }
        MCI_PLAY_PARMS play{};
        play.dwCallback = reinterpret_cast<DWORD_PTR>(window_);
        play.dwFrom = static_cast<DWORD>(from_);
        from_ = -1;
        Check(mciSendCommandA(id_, MCI_PLAY, MCI_FROM | Flags(notify, wait), reinterpret_cast<DWORD_PTR>(&play)));
    }
    void Stop(bool notify, bool wait) override { Generic(MCI_STOP, notify, wait); }
    void Rewind(bool notify, bool wait) override {
        ended_ = false;
        from_ = -1;
        Generic(MCI_SEEK, notify, wait, MCI_SEEK_TO_START);
    }

    // Wine's player of compressed files cannot seek to a place, only play from one: the place is
    // kept and the next play starts there.
    void Seek(int64_t position, bool, bool) override {
        if (id_ == 0) return;
        ended_ = false;
        from_ = position < 0 ? 0 : position;
    }

    void Close(bool notify, bool wait) override {
        if (id_ == 0) return;
        const MCIDEVICEID id = id_;
        id_ = 0;
        MCI_GENERIC_PARMS parms{reinterpret_cast<DWORD_PTR>(window_)};
        Check(mciSendCommandA(id, MCI_CLOSE, Flags(notify, wait), reinterpret_cast<DWORD_PTR>(&parms)));
    }

    TMPModes Mode() override {
        // A play that ran to its end has stopped, even while the driver is still winding down
        // (Wine's mpegvideo device may report "playing" when its notice arrives).
        if (ended_) return mpStopped;
        switch (Status(MCI_STATUS_MODE)) {
        case MCI_MODE_STOP: return mpStopped;
        case MCI_MODE_PLAY: return mpPlaying;
        case MCI_MODE_RECORD: return mpRecording;
        case MCI_MODE_SEEK: return mpSeeking;
        case MCI_MODE_PAUSE: return mpPaused;
        case MCI_MODE_OPEN: return mpOpen;
        default: return mpNotReady;
        }
    }
    // A play that ran to its end leaves the position at the end, whatever the driver reports
    // (Wine's mpegvideo device reports 0 then).
    int64_t Position() override {
        if (from_ >= 0) return from_;
        return ended_ ? Length() : static_cast<int64_t>(Status(MCI_STATUS_POSITION));
    }
    int64_t Length() override { return static_cast<int64_t>(Status(MCI_STATUS_LENGTH)); }

private:
    static DWORD Flags(bool notify, bool wait) { return (notify ? MCI_NOTIFY : 0) | (wait ? MCI_WAIT : 0); }

    void Generic(UINT command, bool notify, bool wait, DWORD extra = 0) {
        if (id_ == 0) return;
        MCI_GENERIC_PARMS parms{reinterpret_cast<DWORD_PTR>(window_)};
        Check(mciSendCommandA(id_, command, Flags(notify, wait) | extra, reinterpret_cast<DWORD_PTR>(&parms)));
    }

    DWORD_PTR Status(DWORD item) {
        if (id_ == 0) return 0;
        MCI_STATUS_PARMS status{};
        status.dwItem = item;
        if (mciSendCommandA(id_, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)) != 0)
            return 0;
        return status.dwReturn;
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == MM_MCINOTIFY) {
            auto* device = reinterpret_cast<MciDevice*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            // Notices of a device since closed, or of one this window no longer serves, are dropped.
            // Wine's player of compressed files (mpegvideo) sends its notices with device ID 0.
            const auto from = static_cast<MCIDEVICEID>(lParam);
            if (device && device->id_ != 0 && (from == device->id_ || from == 0) && device->onNotify_) {
                if (device->playNotify_) {
                    device->playNotify_ = false;
                    device->ended_ = wParam == MCI_NOTIFY_SUCCESSFUL;
                }
                try {
                    device->onNotify_();
                } catch (...) {
                    // Nothing leaves a window procedure.
                }
            }
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::function<void()> onNotify_;
    HWND window_ = nullptr;
    MCIDEVICEID id_ = 0;
    bool playNotify_ = false;  // the notice to come answers a play
    bool ended_ = false;       // the last play ran to the end of the media
    int64_t from_ = -1;        // where the next play starts (a seek), -1: where the media is
};

class TMciMediaPlatform final : public IMediaPlatform {
public:
    std::unique_ptr<IMediaDevice> CreateDevice(std::function<void()> onNotify) override {
        return std::make_unique<MciDevice>(std::move(onNotify));
    }
    std::string MakeTempFileName() override { return mosaro::MakeTempFileName(); }
    bool RenameFile(const std::string& from, const std::string& to) override {
        return MoveFileA(from.c_str(), to.c_str()) != 0;
    }
    bool FileExists(const std::string& name) override {
        const DWORD attributes = GetFileAttributesA(name.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    void RemoveFile(const std::string& name) override { DeleteFileA(name.c_str()); }
};

}  // namespace

IMediaPlatform& WindowsMediaPlatform() {
    static TMciMediaPlatform platform;
    return platform;
}

}  // namespace mosaro
