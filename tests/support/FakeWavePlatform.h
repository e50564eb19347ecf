// A wave platform for tests: a fake output device that records every written block and finishes
// blocks only when the test says so, settings from a map, a clock the test sets, and recorded
// done posts. Installed for the lifetime of the object.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sound/WaveMixerErrors.h"
#include "sound/WavePlatform.h"

namespace mosaro::testing {

class FakeWavePlatform;

// Written blocks wait in a queue in the order written; CompleteNext finishes them oldest first and
// sends one done notice each, while Reset drops them all without a notice.
class FakeWaveDevice final : public IWaveDevice {
public:
    FakeWaveDevice(FakeWavePlatform& platform, std::span<uint8_t> blocks, std::function<void()> onDone)
        : platform_(platform), blocks_(blocks), onDone_(std::move(onDone)) {
        // Every block starts done, so a mixer finds all of them free before its first Write.
        done_.fill(true);
    }
    ~FakeWaveDevice() override;

    uint32_t Write(int index, std::size_t length) override;
    // at() throws for an index outside the kMixBlockCount blocks.
    bool IsDone(int index) const override { return done_.at(static_cast<std::size_t>(index)); }
    // Blocks still queued are marked done with no notice sent; they are counted as stale notices
    // for DeliverStaleNotice, and the position goes back to zero.
    void Reset() override {
        ++resets;
        for (const auto& q : queue_) done_[static_cast<std::size_t>(q.first)] = true;
        staleNotices += static_cast<int>(queue_.size());
        queue_.clear();
        played_ = 0;
    }
    void Pause() override { ++pauses; }
    void Restart() override { ++restarts; }
    // Bytes of the blocks completed since the last reset: completing blocks of 512 and 300 bytes
    // gives 812.
    int64_t Position() override { return played_; }

    // The device finishes its oldest queued block and sends its done notice.
    void CompleteNext() {
        // ASSERT_FALSE fails the test and leaves the function at once when nothing is queued.
        ASSERT_FALSE(queue_.empty());
        const auto [index, length] = queue_.front();
        queue_.pop_front();
        done_[static_cast<std::size_t>(index)] = true;
        played_ += static_cast<int64_t>(length);
        // The notice comes after the block is marked done and counted, so the handler already sees
        // the block free.
        onDone_();
    }
    // A done notice left over from a reset arrives.
    void DeliverStaleNotice() {
        // A stale notice calls the done callback with no block or position changed.
        ASSERT_GT(staleNotices, 0);
        --staleNotices;
        onDone_();
    }
    std::size_t Queued() const { return queue_.size(); }

    // Every Write in order: block index and the bytes written.
    std::vector<std::pair<int, std::vector<uint8_t>>> writes;
    int resets = 0, pauses = 0, restarts = 0, staleNotices = 0;

private:
    FakeWavePlatform& platform_;
    std::span<uint8_t> blocks_;
    std::function<void()> onDone_;
    std::deque<std::pair<int, std::size_t>> queue_;
    std::array<bool, kMixBlockCount> done_{};
    int64_t played_ = 0;
};

struct DonePost {
    uintptr_t Window;
    int Channel;
    TMixWave* Wave;
    // Defaulted equality lets a test compare the posts vector with expected posts directly.
    friend bool operator==(const DonePost&, const DonePost&) = default;
};

class FakeWavePlatform final : public IWavePlatform {
public:
    FakeWavePlatform() : previous_(SetWavePlatform(this)) {}
    ~FakeWavePlatform() override { SetWavePlatform(previous_); }

    // Setting devices to 0 makes the platform report no output device.
    int DeviceCount() override { return devices; }
    bool DeviceCaps(int device, TWaveOutCaps& out) override {
        // The device asked about is recorded even when the caps are unreadable; -2 means no one
        // asked.
        capsAsked = device;
        if (!capsReadable) return false;
        out = caps;
        return true;
    }
    // A section and key never set give the caller's default.
    int SettingInt(const std::string& section, const std::string& key, int defaultValue) override {
        auto it = settings.find({section, key});
        return it == settings.end() ? defaultValue : it->second;
    }
    uint32_t Milliseconds() override { return ms; }
    void RegisterCallbackClass() override {}
    uint32_t QueryFormat(int, const TPcmFormat&) override { return 0; }
    std::unique_ptr<IWaveDevice> Open(int, const TPcmFormat& format, std::span<uint8_t> blocks,
                                      std::function<void()> onDone) override {
        // device points at the newest opened device; its destructor clears it only while it is
        // still that one.
        ++opens;
        openedFormat = format;
        auto d = std::make_unique<FakeWaveDevice>(*this, blocks, std::move(onDone));
        device = d.get();
        return d;
    }
    void SilenceSimpleSound() override {}
    void PostWaveDone(uintptr_t window, int channel, TMixWave* wave) override {
        posts.push_back({window, channel, wave});
    }
    std::vector<uint8_t> ReadWaveFile(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) throw EWaveMixerError("Failed to open wave file " + name);
        return it->second;
    }
    std::vector<uint8_t> ReadWaveResource(void*, const std::string& name, unsigned id) override {
        // A nonzero id is named in the error, else the name: id 4711 gives "Failed to open
        // \"WAVE\" resource 4711".
        throw EWaveMixerError("Failed to open \"WAVE\" resource " + (id ? std::to_string(id) : name));
    }

    void Set(const std::string& section, const std::string& key, int value) { settings[{section, key}] = value; }

    int devices = 1;
    bool capsReadable = true;
    int capsAsked = -2;
    TWaveOutCaps caps{"Fake Device", 2, 0};
    std::map<std::pair<std::string, std::string>, int> settings;
    uint32_t ms = 0;
    FakeWaveDevice* device = nullptr;  // the open device, nil when closed
    int opens = 0, closes = 0;
    TPcmFormat openedFormat;
    std::vector<DonePost> posts;
    std::map<std::string, std::vector<uint8_t>> files;
    // A nonzero writeError makes every Write answer it without recording or queueing the block.
    uint32_t writeError = 0;

private:
    IWavePlatform* previous_;  // the platform installed before, back in place afterwards
};

inline FakeWaveDevice::~FakeWaveDevice() {
    // Closing is counted when the device is destroyed, as the platform has no close call of its
    // own.
    ++platform_.closes;
    if (platform_.device == this) platform_.device = nullptr;
}

inline uint32_t FakeWaveDevice::Write(int index, std::size_t length) {
    if (platform_.writeError) return platform_.writeError;
    // The blocks lie end to end, kMixBlockBytes each: index 2 starts at 2 * kMixBlockBytes; the
    // bytes written are copied, so later changes to the block do not alter the record.
    const uint8_t* block = blocks_.data() + static_cast<std::size_t>(index) * kMixBlockBytes;
    writes.emplace_back(index, std::vector<uint8_t>(block, block + length));
    done_[static_cast<std::size_t>(index)] = false;
    queue_.emplace_back(index, length);
    return 0;
}

}  // namespace mosaro::testing
