// The media-player layer that plays MIDI, MP3 and WMA files: a device that opens one file and
// plays, stops, rewinds and closes it and reports a finished command; the platform that makes
// such devices and the temporary files they play; and TSimpleMediaPlayer, the hidden control the
// sound players drive.
//
// The Windows build plays through the multimedia control interface (a sequencer for MIDI files,
// the MPEG player for MP3 and WMA); tests install a platform of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "classlib/Events.h"
#include "classlib/Exceptions.h"
#include "classlib/Persistent.h"

namespace mosaro {

class TWinControl;

// A failed media command, with the device's text for the error.
MOSARO_EXCEPTION(EMCIDeviceError, Exception);

// What the media device is doing.
enum TMPModes : uint8_t { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

// One opened media file. Every command raises EMCIDeviceError on failure. A command given with
// Notify reports once through the handler the device was made with when it completes (a play
// when the media ends or another command interrupts it); with Wait the call returns only then.
class IMediaDevice {
public:
    virtual ~IMediaDevice() = default;  // closes the file when it is open
    virtual void Open(const std::string& fileName, bool notify, bool wait) = 0;
    // Plays from the current position.
    virtual void Play(bool notify, bool wait) = 0;
    virtual void Stop(bool notify, bool wait) = 0;
    // Moves to the start of the media.
    virtual void Rewind(bool notify, bool wait) = 0;
    // Moves to Position (in the device's time format).
    virtual void Seek(int64_t position, bool notify, bool wait) = 0;
    virtual void Close(bool notify, bool wait) = 0;
    virtual TMPModes Mode() = 0;
    // In the device's time format (milliseconds for the players made here).
    virtual int64_t Position() = 0;
    virtual int64_t Length() = 0;
};

class IMediaPlatform {
public:
    virtual ~IMediaPlatform() = default;
    // A closed device; OnNotify runs on the thread that made it when a notified command completes.
    virtual std::unique_ptr<IMediaDevice> CreateDevice(std::function<void()> onNotify) = 0;
    // Creates a new, empty, uniquely named temporary file (prefix "pzz") and returns its name.
    virtual std::string MakeTempFileName() = 0;
    // Renames From to To; false (and nothing changed) when To exists or the rename fails.
    virtual bool RenameFile(const std::string& from, const std::string& to) = 0;
    virtual bool FileExists(const std::string& name) = 0;
    virtual void RemoveFile(const std::string& name) = 0;
};

// The platform in use: the one installed last, else the headless one. Windows: the multimedia
// control interface, installed by InstallSoundWindowsPlatform (win32/).
IMediaPlatform& MediaPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
IMediaPlatform* SetMediaPlatform(IMediaPlatform* platform);
// Without a media system: temporary files in the system's temporary folder and no devices
// (opening raises).
IMediaPlatform& HeadlessMediaPlatform();

// The hidden media-control without buttons that plays one file. Notify asks for one report,
// through OnNotify, of the end of the next play (the play uses the request up; the end is the
// media's end or another command interrupting it); Wait makes commands return only when done.
class TSimpleMediaPlayer : public TComponent {
public:
    explicit TSimpleMediaPlayer(TComponent* owner = nullptr);
    ~TSimpleMediaPlayer() override;
    std::string ClassName() const override { return "TSimpleMediaPlayer"; }

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* value) { parent_ = value; }
    bool Visible() const { return false; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value) { fileName_ = value; }
    bool Notify() const { return notify_; }
    void SetNotify(bool value) { notify_ = value; }
    bool Wait() const { return wait_; }
    void SetWait(bool value) { wait_ = value; }
    TNotifyEvent OnNotify;

    bool IsOpen() const { return open_; }
    void Open();
    // Plays from the current position; a media that has played to its end starts again from
    // the beginning.
    void Play();
    void Stop();
    void Rewind();
    // Moves to Position (milliseconds); the next Play goes on from there.
    void Seek(int64_t position);
    // Nothing happens when it is not open.
    void Close();
    // mpNotReady while closed.
    TMPModes Mode();
    int64_t Position();
    int64_t Length();

private:
    bool TakeNotify();
    void DeviceNotified();

    TWinControl* parent_ = nullptr;
    std::string fileName_;
    bool notify_ = false;
    bool wait_ = true;
    bool open_ = false;
    std::unique_ptr<IMediaDevice> device_;
};

}  // namespace mosaro
