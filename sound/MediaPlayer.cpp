/*
 * Chooses the media platform and drives one device for each hidden player. MediaPlatform returns
 * the installed platform or, when none is installed, a headless one whose devices refuse to open,
 * so players can still be made and closed. TSimpleMediaPlayer gets its device at construction and
 * gates every command on its own open flag. It forwards the device's completion callback to
 * OnNotify. Notify is a one-shot request used up by the next Play.
 */
#include "sound/MediaPlayer.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace mosaro {

namespace {

// Nil means the headless platform is in use.
IMediaPlatform* installed = nullptr;

// Without a media system: temporary files in the system's temporary folder, no devices.
class NoDeviceMediaPlatform final : public IMediaPlatform {
public:
    std::unique_ptr<IMediaDevice> CreateDevice(std::function<void()>) override { return std::make_unique<NoDevice>(); }
    std::string MakeTempFileName() override {
        // Shared by every call; names run from "pzz0.tmp" to "pzzFFFF.tmp", counter 26 giving
        // "pzz1A.tmp", and 0x10000 attempts try each name once. Opening with "x" fails on an
        // existing file, so a name is returned only for a file this call created.
        static std::atomic<unsigned> counter{0};
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 0x10000; ++attempt) {
            char name[16];
            std::snprintf(name, sizeof name, "pzz%X.tmp", (counter++ & 0xFFFFu));
            const std::string path = (dir / name).string();
            if (std::FILE* f = std::fopen(path.c_str(), "wbx")) {
                std::fclose(f);
                return path;
            }
        }
        throw EFCreateError("Cannot create a temporary file in " + dir.string());
    }
    bool RenameFile(const std::string& from, const std::string& to) override {
        std::error_code ec;
        // Filesystem errors are reported as false rather than raised.
        if (std::filesystem::exists(to, ec)) return false;
        std::filesystem::rename(from, to, ec);
        return !ec;
    }
    bool FileExists(const std::string& name) override {
        std::error_code ec;
        return std::filesystem::is_regular_file(name, ec);
    }
    void RemoveFile(const std::string& name) override {
        std::error_code ec;
        // Errors, a missing file included, are ignored.
        std::filesystem::remove(name, ec);
    }

private:
    class NoDevice final : public IMediaDevice {
    public:
        // Only opening fails; the player's other commands act only when open, so they never reach
        // the rest.
        void Open(const std::string&, bool, bool) override { throw EMCIDeviceError("No media device available"); }
        void Play(bool, bool) override {}
        void Stop(bool, bool) override {}
        void Rewind(bool, bool) override {}
        void Seek(int64_t, bool, bool) override {}
        void Close(bool, bool) override {}
        TMPModes Mode() override { return mpNotReady; }
        int64_t Position() override { return 0; }
        int64_t Length() override { return 0; }
    };
};

}  // namespace

IMediaPlatform& HeadlessMediaPlatform() {
    static NoDeviceMediaPlatform platform;
    return platform;
}

IMediaPlatform& MediaPlatform() { return installed ? *installed : HeadlessMediaPlatform(); }

IMediaPlatform* SetMediaPlatform(IMediaPlatform* platform) {
    IMediaPlatform* previous = installed;
    installed = platform;
    return previous;
}

// --- TSimpleMediaPlayer ------------------------------------------------------------------------

TSimpleMediaPlayer::TSimpleMediaPlayer(TComponent* owner)
    : TComponent(owner), device_(MediaPlatform().CreateDevice([this] { DeviceNotified(); })) {}

TSimpleMediaPlayer::~TSimpleMediaPlayer() {
    try {
        Close();
    } catch (const EMCIDeviceError&) {
        // The device goes with this object; nothing is left to report the failure to.
    }
}

// Reads and clears the request, so one SetNotify(true) covers one Play.
bool TSimpleMediaPlayer::TakeNotify() {
    const bool notify = notify_;
    notify_ = false;
    return notify;
}

void TSimpleMediaPlayer::DeviceNotified() {
    RaiseEvent(*this, OnNotify, this);
}

void TSimpleMediaPlayer::Open() {
    if (open_) Close();
    // A reopened player closes the old file first; the open itself asks for no notification.
    device_->Open(fileName_, false, wait_);
    open_ = true;
}

void TSimpleMediaPlayer::Play() {
    if (!open_) return;
    const int64_t length = device_->Length();
    // A finished media restarts: with Length 5000 and Position 5000 it rewinds first, waiting for
    // the rewind whatever Wait is, so the play starts from 0; a Length of 0 never rewinds.
    if (length > 0 && device_->Position() >= length) device_->Rewind(false, true);
    device_->Play(TakeNotify(), wait_);
}

void TSimpleMediaPlayer::Stop() {
    if (open_) device_->Stop(false, wait_);
}

void TSimpleMediaPlayer::Rewind() {
    if (open_) device_->Rewind(false, wait_);
}

void TSimpleMediaPlayer::Seek(int64_t position) {
    if (open_) device_->Seek(position, false, wait_);
}

void TSimpleMediaPlayer::Close() {
    if (!open_) return;
    // Marked closed before the device closes, so a Close that raises still leaves the player
    // closed and a second Close does nothing.
    open_ = false;
    device_->Close(false, wait_);
}

TMPModes TSimpleMediaPlayer::Mode() { return open_ ? device_->Mode() : mpNotReady; }

int64_t TSimpleMediaPlayer::Position() { return open_ ? device_->Position() : 0; }

int64_t TSimpleMediaPlayer::Length() { return open_ ? device_->Length() : 0; }

}  // namespace mosaro
