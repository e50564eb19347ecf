// A media platform for tests: devices that record their commands and end a play only when the
// test says so, and temporary files made in a directory of the test's own. Installed for the
// lifetime of the object.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sound/MediaPlayer.h"

namespace mosaro::testing {

class FakeMediaPlatform;

class FakeMediaDevice final : public IMediaDevice {
public:
    FakeMediaDevice(FakeMediaPlatform& platform, std::function<void()> onNotify);
    ~FakeMediaDevice() override;

    void Open(const std::string& fileName, bool, bool) override;
    void Play(bool notify, bool wait) override {
        Log("play");
        if (notify) Log("notify");
        if (wait) Log("wait");
        armed = notify;
        mode = mpPlaying;
    }
    void Stop(bool, bool) override {
        Log("stop");
        if (mode == mpPlaying) mode = mpStopped;
    }
    void Rewind(bool, bool) override {
        Log("rewind");
        position = 0;
    }
    void Seek(int64_t to, bool, bool) override {
        Log("seek " + std::to_string(to));
        position = to;
    }
    void Close(bool, bool wait) override;
    TMPModes Mode() override { return mode; }
    int64_t Position() override { return position; }
    int64_t Length() override { return length; }

    // The media plays to its end: the device stops and reports the notified play.
    void End() {
        mode = mpStopped;
        position = length;
        if (armed) {
            armed = false;
            onNotify_();
        }
    }
    void Log(const std::string& what) { commands.push_back(what); }

    std::vector<std::string> commands;
    std::string fileName;
    bool isOpen = false;
    bool armed = false;
    TMPModes mode = mpNotReady;
    int64_t position = 0, length = 5000;

private:
    FakeMediaPlatform& platform_;
    std::function<void()> onNotify_;
};

class FakeMediaPlatform final : public IMediaPlatform {
public:
    explicit FakeMediaPlatform(std::filesystem::path dir) : dir_(std::move(dir)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previous_ = SetMediaPlatform(this);
    }
    ~FakeMediaPlatform() override {
        SetMediaPlatform(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::unique_ptr<IMediaDevice> CreateDevice(std::function<void()> onNotify) override {
        auto device = std::make_unique<FakeMediaDevice>(*this, std::move(onNotify));
        devices.push_back(device.get());
        return device;
    }
    // Names pzz0.tmp, pzz1.tmp ... in the test's directory, skipping names that exist.
    std::string MakeTempFileName() override {
        for (;;) {
            const auto path = dir_ / ("pzz" + std::to_string(next++) + ".tmp");
            if (std::filesystem::exists(path)) continue;
            std::ofstream(path, std::ios::binary).flush();
            return path.string();
        }
    }
    bool RenameFile(const std::string& from, const std::string& to) override {
        if (std::filesystem::exists(to)) return false;
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        return !ec;
    }
    bool FileExists(const std::string& name) override { return std::filesystem::is_regular_file(name); }
    // A file held open by a device cannot be deleted, as on Windows.
    void RemoveFile(const std::string& name) override {
        for (const FakeMediaDevice* device : devices)
            if (device->isOpen && device->fileName == name) {
                ++refusedDeletes;
                return;
            }
        std::filesystem::remove(name);
    }

    // The files in the test's directory, by name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    const std::filesystem::path& Dir() const { return dir_; }

    std::vector<FakeMediaDevice*> devices;  // the devices alive
    int next = 0;
    int refusedDeletes = 0;
    std::string openError;

private:
    std::filesystem::path dir_;
    IMediaPlatform* previous_ = nullptr;  // the platform installed before, back in place afterwards
};

inline FakeMediaDevice::FakeMediaDevice(FakeMediaPlatform& platform, std::function<void()> onNotify)
    : platform_(platform), onNotify_(std::move(onNotify)) {}

inline FakeMediaDevice::~FakeMediaDevice() {
    std::erase(platform_.devices, this);
}

inline void FakeMediaDevice::Open(const std::string& name, bool, bool) {
    Log("open");
    if (!platform_.openError.empty()) throw EMCIDeviceError(platform_.openError);
    fileName = name;
    isOpen = true;
    mode = mpStopped;
    position = 0;
}

inline void FakeMediaDevice::Close(bool, bool wait) {
    Log(wait ? "close wait" : "close");
    isOpen = false;
    mode = mpNotReady;
}

}  // namespace mosaro::testing
