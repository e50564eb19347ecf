// Mixing 8 looping channels into one 4096-byte output block, as the device's done message does it,
// against memcpy of the 8 x 4096 source bytes the mix reads.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "bench/RecordingReporter.h"
#include "classlib/ByteReader.h"
#include "sound/WaveMixerEngine.h"
#include "sound/WavePlatform.h"

namespace {

using namespace mosaro;

// Returned as the WaveBlockLen setting, added to the played position on each PlayOne, and used in
// the byte count.
constexpr std::size_t kBlockLength = 4096;

// An output device that plays a block whenever told to, and a platform with fixed settings.
class BenchDevice final : public IWaveDevice {
public:
    // Every block starts marked done, so all of them are free before the first Write.
    explicit BenchDevice(std::function<void()> onDone) : onDone_(std::move(onDone)) { done_.fill(true); }
    // Marks the block busy and queues it, so PlayOne finishes blocks in the order they were
    // written.
    uint32_t Write(int index, std::size_t) override {
        done_[static_cast<std::size_t>(index)] = false;
        queue_.push_back(index);
        return 0;
    }
    bool IsDone(int index) const override { return done_[static_cast<std::size_t>(index)]; }
    void Reset() override {}
    void Pause() override {}
    void Restart() override {}
    // The bytes played so far, which grows by kBlockLength on each PlayOne.
    int64_t Position() override { return played_; }
    // Must be called only while a block is queued. It frees the oldest block first and then runs
    // the mixer's done callback, which can write into that block again.
    void PlayOne() {
        done_[static_cast<std::size_t>(queue_.front())] = true;
        queue_.pop_front();
        played_ += kBlockLength;
        onDone_();
    }

private:
    std::function<void()> onDone_;
    std::deque<int> queue_;
    // Sized kMixBlockCount, and indexed without checks, so every index given to Write must be
    // below it.
    std::array<bool, kMixBlockCount> done_{};
    int64_t played_ = 0;
};

class BenchPlatform final : public IWavePlatform {
public:
    int DeviceCount() override { return 1; }
    bool DeviceCaps(int, TWaveOutCaps& caps) override {
        caps = {"Bench Device", 2, 0};
        return true;
    }
    // Only these three keys get fixed values (4096, 1 and 2); any other key gets the caller's
    // default.
    int SettingInt(const std::string&, const std::string& key, int defaultValue) override {
        if (key == "WaveBlockLen") return static_cast<int>(kBlockLength);
        if (key == "GoodWavePos") return 1;
        if (key == "WaveBlocks") return 2;
        return defaultValue;
    }
    uint32_t Milliseconds() override { return 0; }
    void RegisterCallbackClass() override {}
    uint32_t QueryFormat(int, const TPcmFormat&) override { return 0; }
    // The caller owns the device; the raw pointer is kept only so the benchmark can call PlayOne,
    // and it is valid only while the session holds the device.
    std::unique_ptr<IWaveDevice> Open(int, const TPcmFormat&, std::span<uint8_t>, std::function<void()> onDone) override {
        auto d = std::make_unique<BenchDevice>(std::move(onDone));
        device = d.get();
        return d;
    }
    void SilenceSimpleSound() override {}
    void PostWaveDone(uintptr_t, int, TMixWave*) override {}
    std::vector<uint8_t> ReadWaveFile(const std::string&) override { return {}; }
    std::vector<uint8_t> ReadWaveResource(void*, const std::string&, unsigned) override { return {}; }

    BenchDevice* device = nullptr;
};

// Builds an in-memory RIFF/WAVE of mono 8-bit PCM at 11025 Hz with a 44-byte header. The RIFF size
// counts everything after its first 8 bytes: with 1000 samples it is 1036, in a 1044-byte buffer.
// The samples step by 13 and wrap modulo 256.
std::vector<uint8_t> WaveBytes(std::size_t samples, uint8_t seed) {
    ByteWriter w;
    w.Bytes("RIFF", 4);
    w.U32(static_cast<uint32_t>(36 + samples));
    w.Bytes("WAVEfmt ", 8);
    w.U32(16);
    w.U16(1);
    w.U16(1);
    w.U32(11025);
    w.U32(11025);
    w.U16(1);
    w.U16(8);
    w.Bytes("data", 4);
    w.U32(static_cast<uint32_t>(samples));
    for (std::size_t i = 0; i < samples; ++i) w.U8(static_cast<uint8_t>(seed + i * 13));
    return w.Take();
}

void BM_Mix8ChannelsIntoABlock(benchmark::State& state) {
    BenchPlatform platform;
    // The bench platform is installed before WaveMixerInit and removed only after the session is
    // closed.
    SetWavePlatform(&platform);
    TMixSession* session = WaveMixerInit(nullptr);
    WaveMixerOpenChannel(session, 0, kMixAllChannels);
    WaveMixerActivate(session, true);
    for (int ch = 0; ch < kMixChannels; ++ch) {
        // Each channel gets a different length, from 1000 samples up to 1000 + 77 * 7 = 1539, so
        // the channels loop at different points.
        const auto bytes = WaveBytes(1000 + 77 * static_cast<std::size_t>(ch), static_cast<uint8_t>(ch * 31));
        TMixWaveSource source;
        source.Memory = {kMemIOProc, bytes.data(), bytes.size()};
        TMixPlayParams p;
        p.Session = session;
        p.Channel = static_cast<uint32_t>(ch);
        p.Wave = WaveMixerOpenWave(session, source, nullptr, kMixOpenMemory);
        p.Loops = kMixLoopForever;
        p.Flags = kMixQueueOnly;
        // Every channel but the last is queued with kMixQueueOnly; the last is played with no
        // flags once the other seven are in place.
        if (ch == kMixChannels - 1) p.Flags = 0;
        WaveMixerPlay(&p);
    }
    for (auto _ : state) platform.device->PlayOne();  // takes the block back, mixes and writes one
    // Counts the 8 x 4096 source bytes read per block, the same byte count that
    // BM_MemcpyOfTheSourceBytes copies.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockLength * kMixChannels));
    WaveMixerCloseSession(session);
    SetWavePlatform(nullptr);
}

void BM_MemcpyOfTheSourceBytes(benchmark::State& state) {
    // 32768 bytes, one block's worth for each of the eight channels.
    std::vector<uint8_t> source(kBlockLength * kMixChannels, 3), out(kBlockLength * kMixChannels);
    for (auto _ : state) {
        std::memcpy(out.data(), source.data(), source.size());
        // Makes the copied bytes count as observed, so the memcpy can't be removed.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

BENCHMARK(BM_Mix8ChannelsIntoABlock);
BENCHMARK(BM_MemcpyOfTheSourceBytes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A ratio of 3 means mixing a block takes three times as long as copying its source bytes.
    const double mix = reporter.TimePerIteration("BM_Mix8ChannelsIntoABlock");
    const double copy = reporter.TimePerIteration("BM_MemcpyOfTheSourceBytes");
    if (mix > 0 && copy > 0)
        std::printf("mixing 8 channels into a %zu-byte block / memcpy of the %zu source bytes: %.2f\n", kBlockLength,
                    kBlockLength * kMixChannels, mix / copy);
    // Shuts down only after the reporter's times have been read and printed.
    benchmark::Shutdown();
    return 0;
}
