/*
 * Exercises the wave mixer engine's C-style API against a fake platform whose settings, clock,
 * device queue and posted messages the tests control directly. The fixture's Start creates a
 * session, opens every channel and activates it. After that, Load turns raw 8-bit samples into an
 * in-memory PCM wave and Play submits it. Device completions drive everything else: each
 * CompleteNext lets the engine refill the freed block, so output is read back from the fake's
 * write log and compared with Reference, a byte-level model of the mix. Errors are compared by
 * their message text through ErrorOf.
 */
#include "sound/WaveMixerEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sound/WaveMixerErrors.h"
#include "tests/support/FakeWavePlatform.h"
#include "tests/support/WavBuilder.h"

namespace mosaro {
namespace {

using namespace wavemixer_msg;
using testing::DonePost;
using testing::FakeWavePlatform;
using testing::PcmWave;

// Equal to the WaveBlockLen that SetUp gives the fake, so each device write is kBlock bytes and
// Reference pads its result to a multiple of it.
constexpr std::size_t kBlock = 512;

std::vector<uint8_t> Filled(std::size_t n, uint8_t value) { return std::vector<uint8_t>(n, value); }
// Each byte is i * 7 + 3 truncated to 8 bits (0 gives 3, 37 gives 262, which wraps to 6), so a
// sample played from the wrong offset shows up as a wrong byte.
std::vector<uint8_t> Ramp(std::size_t n) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
    return v;
}

// Returns the message of the EWaveMixerError that f throws, or an empty string when f returns
// normally; any other exception type passes through to the test.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const EWaveMixerError& e) {
        return e.what();
    }
    return "";
}

// A session over the fake device: 8-bit mono 11025 Hz, 512-byte blocks, the device's position
// trusted, all 8 channels open.
class MixerEngine : public ::testing::Test {
protected:
    // Settings go under the "default" key before any session exists; the handler counts every
    // Finished callback so tests can check how often draining fires it.
    void SetUp() override {
        platform.Set("default", "GoodWavePos", 1);
        platform.Set("default", "WaveBlockLen", 512);
        SetWaveMixerFinishedHandler([this] { ++finished; });
    }
    // The test may already have closed the session, so it is closed only if still valid; the
    // handler is cleared because its lambda captures this fixture.
    void TearDown() override {
        if (WaveMixerIsSession(session)) WaveMixerCloseSession(session);
        SetWaveMixerFinishedHandler(nullptr);
    }
    // WaveBlocks is written before WaveMixerInit creates the session, so each test chooses how
    // many blocks the device keeps in flight (3 by default).
    void Start(int blocks = 3) {
        platform.Set("default", "WaveBlocks", blocks);
        session = WaveMixerInit(nullptr);
        // With kMixAllChannels, every channel is opened in one call rather than channel 0 alone.
        WaveMixerOpenChannel(session, 0, kMixAllChannels);
        WaveMixerActivate(session, true);
    }
    // The wave file bytes exist only during this call; the memory source points at them through
    // kMemIOProc, and kMixOpenMemory selects that source.
    TMixWave* Load(const std::vector<uint8_t>& samples) {
        const auto bytes = PcmWave(1, 11025, 8, samples);
        TMixWaveSource source;
        source.Memory = {kMemIOProc, bytes.data(), bytes.size()};
        return WaveMixerOpenWave(session, source, nullptr, kMixOpenMemory);
    }
    void Play(int channel, TMixWave* wave, uint16_t loops = 0, uint32_t flags = 0, uintptr_t window = 0) {
        TMixPlayParams p;
        p.Session = session;
        p.Channel = static_cast<uint32_t>(channel);
        p.Wave = wave;
        p.Loops = loops;
        p.Flags = flags;
        p.NotifyWindow = window;
        WaveMixerPlay(&p);
    }
    testing::FakeWaveDevice& Device() { return *platform.device; }
    // Lets the device play everything it holds (it keeps being refilled) and returns all bytes
    // written since the device opened.
    std::vector<uint8_t> Drain() {
        // Each completion frees a block that the engine may refill, so Queued can stay above zero
        // while anything plays; the cap of 1000 completions stops an endless loop from hanging the
        // test.
        for (int i = 0; i < 1000 && Device().Queued() > 0; ++i) Device().CompleteNext();
        return Written(0);
    }
    // Each write entry pairs the block index (first) with the bytes written (second); this
    // concatenates the bytes of every write from index fromWrite on.
    std::vector<uint8_t> Written(std::size_t fromWrite) {
        std::vector<uint8_t> out;
        for (std::size_t i = fromWrite; i < Device().writes.size(); ++i)
            out.insert(out.end(), Device().writes[i].second.begin(), Device().writes[i].second.end());
        return out;
    }
    // Only the block indices, in write order, so tests can check how the device's blocks are
    // reused.
    std::vector<int> WrittenBlocks() {
        std::vector<int> v;
        for (const auto& w : Device().writes) v.push_back(w.first);
        return v;
    }

    FakeWavePlatform platform;
    TMixSession* session = nullptr;
    int finished = 0;
};

// ---- mixing ----

struct PlaySpec {
    int channel;
    std::vector<uint8_t> samples;
    uint16_t loops;
};

// What the mixer must produce for plays that all start at position 0, one after another on their
// channel: per byte 128 + the sum of (sample - 128), clipped; whole blocks, silence after the end.
std::vector<uint8_t> Reference(const std::vector<PlaySpec>& plays) {
    // Where the next play on each channel starts: a play that follows on the same channel begins
    // where the previous one ended.
    std::vector<int64_t> channelEnd(kMixChannels, 0);
    std::vector<int> sum;
    for (const PlaySpec& p : plays) {
        const int64_t start = channelEnd[static_cast<std::size_t>(p.channel)];
        // A play lasts its sample count times loops + 1, so Ramp(300) with 3 loops covers 1200
        // bytes.
        const int64_t length = static_cast<int64_t>(p.samples.size()) * (p.loops + 1);
        channelEnd[static_cast<std::size_t>(p.channel)] = start + length;
        if (sum.size() < static_cast<std::size_t>(start + length)) sum.resize(static_cast<std::size_t>(start + length), 0);
        // Indexing modulo the sample count restarts each loop at the first sample; sums are kept
        // as signed offsets from 128 so channels can cancel out.
        for (int64_t i = 0; i < length; ++i)
            sum[static_cast<std::size_t>(start + i)] += p.samples[static_cast<std::size_t>(i) % p.samples.size()] - 128;
    }
    // Rounds up to whole blocks: 1200 bytes become 1536, and bytes past the last play stay 128,
    // the silence level here.
    const std::size_t total = (sum.size() + kBlock - 1) / kBlock * kBlock;
    std::vector<uint8_t> out(total, 128);
    // Clipping happens once, after summing: 255 and 255 give 128 + 127 + 127 = 382, clipped to
    // 255; 200 and 100 give 128 + 72 - 28 = 172.
    for (std::size_t i = 0; i < sum.size(); ++i) out[i] = static_cast<uint8_t>(std::clamp(128 + sum[i], 0, 255));
    return out;
}

// Each case gets a fresh session, closed at the end of the case, with the Finished count reset
// between cases.
TEST_F(MixerEngine, MixingTable) {
    struct Case {
        const char* name;
        std::vector<PlaySpec> plays;
    };
    const Case cases[] = {
        {"one channel", {{0, Ramp(1000), 0}}},
        {"two silent waves stay silent", {{0, Filled(600, 128), 0}, {1, Filled(600, 128), 0}}},
        {"two full-scale waves clip at 255", {{0, Filled(600, 255), 0}, {1, Filled(600, 255), 0}}},
        {"two zero waves clip at 0", {{0, Filled(600, 0), 0}, {1, Filled(600, 0), 0}}},
        {"200 and 100 give 172", {{0, Filled(600, 200), 0}, {5, Filled(600, 100), 0}}},
        {"three channels", {{0, Filled(700, 200), 0}, {1, Filled(300, 200), 0}, {7, Ramp(900), 0}}},
        {"loops across block boundaries", {{2, Ramp(300), 3}}},
        {"a queued wave follows on its channel", {{0, Ramp(700), 0}, {0, Filled(300, 20), 1}, {1, Filled(1500, 140), 0}}},
        {"eight channels", {{0, Ramp(513), 0}, {1, Ramp(100), 4}, {2, Filled(50, 0), 0}, {3, Filled(900, 250), 0},
                            {4, Ramp(7), 40}, {5, Filled(1, 129), 600}, {6, Ramp(1024), 0}, {7, Filled(2, 10), 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        std::vector<TMixWave*> waves;
        for (const PlaySpec& p : c.plays) waves.push_back(Load(p.samples));
        // All but the last are only queued, so they all start together at position 0.
        for (std::size_t i = 0; i < c.plays.size(); ++i)
            Play(c.plays[i].channel, waves[i], c.plays[i].loops, i + 1 < c.plays.size() ? kMixQueueOnly : 0);
        EXPECT_EQ(Drain(), Reference(c.plays));
        EXPECT_EQ(WaveMixerChannelsPlaying(session), 0u);
        // Draining fires Finished once per case, not once per play or per channel.
        EXPECT_EQ(finished, 1);
        WaveMixerCloseSession(session);
        finished = 0;
    }
}

TEST_F(MixerEngine, NothingIsWrittenWhenNothingPlays) {
    Start();
    // With no play submitted, no block is written at all.
    EXPECT_TRUE(Device().writes.empty());
    TMixWave* w = Load(Ramp(100));
    Play(0, w);
    Drain();
    // Ramp(100) fits in one 512-byte block, so one write covers the whole play and nothing follows
    // it.
    EXPECT_EQ(Device().writes.size(), 1u);
    EXPECT_EQ(finished, 1);
}

TEST_F(MixerEngine, EndlessLoopRunsUntilTheChannelIsFlushed) {
    Start();
    TMixWave* w = Load(Ramp(300));
    Play(0, w, kMixLoopForever);
    for (int i = 0; i < 50; ++i) Device().CompleteNext();
    // Every completion is refilled, so all 3 blocks are still queued after 50 completions.
    EXPECT_EQ(Device().Queued(), 3u);
    const auto out = Written(0);
    // One channel mixes to 128 + (s - 128) = s, so the output is the wave repeated every 300
    // bytes.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], w->Samples[i % 300]) << i;
    EXPECT_EQ(WaveMixerChannelsPlaying(session), 1u);

    // Flushing the only playing channel resets the device once and empties its queue.
    WaveMixerFlushChannel(session, 0, 0);
    EXPECT_EQ(Device().resets, 1);
    EXPECT_EQ(Device().Queued(), 0u);
    EXPECT_EQ(WaveMixerChannelsPlaying(session), 0u);
    const std::size_t writes = Device().writes.size();
    while (Device().staleNotices > 0) Device().DeliverStaleNotice();
    // The notices of the blocks the reset returned arrive afterwards and must neither refill the
    // device nor fire Finished.
    EXPECT_EQ(Device().writes.size(), writes);
    EXPECT_EQ(finished, 0);
}

TEST_F(MixerEngine, StoppingOneChannelRemixesTheOthersFromTheCurrentPosition) {
    Start();
    TMixWave* endless = Load(Filled(100, 250));
    TMixWave* tune = Load(Ramp(3000));
    // The loop on channel 0 is only queued, so it starts together with the tune when channel 1's
    // play is submitted.
    Play(0, endless, kMixLoopForever, kMixQueueOnly);
    Play(1, tune);
    Device().CompleteNext();
    Device().CompleteNext();  // 1024 bytes played
    const std::size_t before = Device().writes.size();
    // Flushing rewrites the 3 queued blocks without channel 0, starting at the played position
    // 1024, so these bytes are tune samples 1024 through 2559 alone.
    WaveMixerFlushChannel(session, 0, 0);
    const auto after = Written(before);
    ASSERT_EQ(after.size(), 3 * kBlock);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::size_t pos = 1024 + i;
        ASSERT_EQ(after[i], pos < 3000 ? tune->Samples[pos] : 128) << i;
    }
}

// ---- the device layer ----

TEST_F(MixerEngine, BlocksAreHandedOutAndRecycledInOrder) {
    Start();
    const int pauses = Device().pauses;
    Play(0, Load(Ramp(4000)));
    // The first play fills all 3 blocks at once.
    EXPECT_EQ(WrittenBlocks(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Device().pauses, pauses + 1);  // written while paused, then restarted
    EXPECT_EQ(Device().restarts, Device().pauses);
    Device().CompleteNext();
    EXPECT_EQ(WrittenBlocks(), (std::vector<int>{0, 1, 2, 0}));
    Device().CompleteNext();
    Device().CompleteNext();
    EXPECT_EQ(WrittenBlocks(), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    Drain();
    // Ramp(4000) needs 8 blocks (4000 / 512 rounded up), so each completed block is rewritten next
    // and the indices cycle 0, 1, 2.
    EXPECT_EQ(WrittenBlocks(), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(MixerEngine, WaveBlocksSettingChoosesHowManyBlocksAreInFlight) {
    Start(5);
    Play(0, Load(Ramp(8000)));
    // With WaveBlocks at 5, the first play fills five blocks.
    EXPECT_EQ(WrittenBlocks(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(MixerEngine, FinishedPlaysArePostedToTheirWindowAndDrainingFiresFinished) {
    Start();
    TMixWave* a = Load(Ramp(600));
    TMixWave* b = Load(Ramp(1500));
    // a (600 bytes) is queued on channel 3 and posts to window 77; b (1500 bytes) on channel 4
    // posts to window 88.
    Play(3, a, 0, kMixQueueOnly, 77);
    Play(4, b, 0, 0, 88);
    Device().CompleteNext();  // 512 played: nothing has ended
    EXPECT_TRUE(platform.posts.empty());
    Device().CompleteNext();  // 1024: the first wave has ended
    // Each post carries window, channel and wave; a ends within the first 1024 bytes, long before
    // b.
    EXPECT_EQ(platform.posts, (std::vector<DonePost>{{77, 3, a}}));
    // Finished waits until every play has ended and the device has drained.
    EXPECT_EQ(finished, 0);
    Drain();
    EXPECT_EQ(platform.posts, (std::vector<DonePost>{{77, 3, a}, {88, 4, b}}));
    EXPECT_EQ(finished, 1);
}

TEST_F(MixerEngine, HighPriorityPlayStartsAtTheCurrentPositionAndStaleNoticesAreIgnored) {
    Start();
    // bed is 10 above silence and shot is 50 above, so together they mix to 188 and bed alone
    // gives 138.
    TMixWave* bed = Load(Filled(64, 138));
    TMixWave* shot = Load(Filled(200, 178));
    Play(0, bed, kMixLoopForever);
    Device().CompleteNext();  // 512 played, blocks written up to 2048
    const std::size_t before = Device().writes.size();
    // A high-priority play resets the device and rewrites the 3 blocks from the current position,
    // so the shot begins at the first rewritten byte.
    Play(1, shot, 0, kMixHighPriority);
    EXPECT_EQ(Device().resets, 1);
    const auto after = Written(before);
    ASSERT_EQ(after.size(), 3 * kBlock);
    for (std::size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], i < 200 ? 188 : 138) << i;
    // The notices of the blocks the reset returned arrive late: no refill, no Finished.
    const std::size_t writes = Device().writes.size();
    // One stale notice for each of the 3 blocks that the reset returned.
    ASSERT_EQ(Device().staleNotices, 3);
    while (Device().staleNotices > 0) Device().DeliverStaleNotice();
    EXPECT_EQ(Device().writes.size(), writes);
    EXPECT_EQ(finished, 0);
    Device().CompleteNext();
    // A real completion after the stale ones still refills exactly one block.
    EXPECT_EQ(Device().writes.size(), writes + 1);
}

TEST_F(MixerEngine, RemixRoutineStartsAHighPriorityPlayAfterTheWrittenBlocks) {
    // With Remix at 2, a high-priority play leaves the written blocks alone and starts where they
    // end, at byte 1536.
    platform.Set("default", "Remix", 2);
    Start();
    Play(0, Load(Filled(64, 138)), kMixLoopForever);
    Play(1, Load(Filled(100, 178)), 0, kMixHighPriority);
    // No reset happens in this mode, unlike the default one.
    EXPECT_EQ(Device().resets, 0);
    Device().CompleteNext();
    const auto fourth = Device().writes.back().second;  // bytes 1536..2047
    EXPECT_EQ(fourth[0], 188);
    EXPECT_EQ(fourth[99], 188);
    EXPECT_EQ(fourth[100], 138);
}

TEST_F(MixerEngine, ClosingTheDeviceWhilePlayingAndReopening) {
    Start();
    TMixWave* w = Load(Ramp(300));
    Play(0, w, kMixLoopForever);
    Device().CompleteNext();
    WaveMixerActivate(session, false);
    // Deactivating closes the device, and the fake drops it.
    EXPECT_EQ(platform.device, nullptr);
    EXPECT_EQ(platform.closes, 1);
    EXPECT_EQ(ErrorOf([&] { Play(1, w); }), kNotActive);
    WaveMixerActivate(session, true);  // resumes at the position it stopped at
    EXPECT_EQ(platform.opens, 2);
    ASSERT_EQ(Device().writes.size(), 3u);
    // The first block after reopening starts at position 512, so its first byte is sample 512 %
    // 300 = 212.
    EXPECT_EQ(Device().writes[0].second[0], w->Samples[512 % 300]);
    WaveMixerCloseSession(session);  // closes the device with blocks still queued
    EXPECT_EQ(platform.closes, 2);
}

TEST_F(MixerEngine, AFailedWriteIsReported) {
    Start();
    // A nonzero writeError makes the fake's device writes fail, and the play reports kWriteFailed.
    platform.writeError = 11;
    TMixWave* w = Load(Ramp(300));
    EXPECT_EQ(ErrorOf([&] { Play(0, w); }), kWriteFailed);
}

// ---- channels and plays ----

TEST_F(MixerEngine, LeastRecentlyUsedChannelPrefersAnEmptyOneThenTheOldest) {
    Start();
    TMixWave* loop = Load(Ramp(100));
    for (int i = 0; i < kMixChannels; ++i) {
        // All channels start empty, so each LRU play takes a new one and the mask grows 1, 3, 7
        // and so on up to 255.
        Play(0, loop, kMixLoopForever, kMixUseLRUChannel);
        EXPECT_EQ(WaveMixerChannelsPlaying(session), (1u << (i + 1)) - 1);
    }
    TMixWave* shot = Load(Ramp(10));
    Play(0, shot, 0, kMixUseLRUChannel | kMixQueueClear, 5);  // replaces channel 0's endless loop
    // With all 8 channels busy, the LRU pick is channel 0, the oldest.
    EXPECT_EQ(WaveMixerChannelsPlaying(session) & 1u, 1u);
    WaveMixerFlushChannel(session, 1, kMixNoRemix);
    WaveMixerFlushChannel(session, 2, kMixNoRemix);
    for (int i = 0; i < 10; ++i) Device().CompleteNext();
    ASSERT_FALSE(platform.posts.empty());
    // The 10-byte shot ends first and posts window 5, channel 0.
    EXPECT_EQ(platform.posts[0], (DonePost{5, 0, shot}));
    // kMixAllChannels flushes every channel; with all of them empty, the next LRU play goes to
    // channel 0.
    WaveMixerFlushChannel(session, 0, kMixAllChannels);
    Play(0, shot, 0, kMixUseLRUChannel);
    EXPECT_EQ(WaveMixerChannelsPlaying(session), 1u);
}

TEST_F(MixerEngine, PlayChecksComeInOrder) {
    Start();
    TMixWave* w = Load(Ramp(10));
    // Each later call passes the checks that earlier calls failed, so the expected messages show
    // the order in which Play checks.
    EXPECT_EQ(ErrorOf([] { WaveMixerPlay(nullptr); }), kNilParams);
    EXPECT_EQ(ErrorOf([&] { Play(0, nullptr); }), kNilWave);
    EXPECT_EQ(ErrorOf([&] { Play(8, w); }), kInvalidChannel);
    WaveMixerCloseChannel(session, 3, 0);
    EXPECT_EQ(ErrorOf([&] { Play(3, w); }), kChannelNotOpen);
    TMixWave bogus;
    // A wave that the session never opened is refused as an invalid pointer.
    EXPECT_EQ(ErrorOf([&] { Play(0, &bogus); }), kInvalidPointer);
    WaveMixerCloseChannel(session, 0, kMixAllChannels);
    EXPECT_EQ(ErrorOf([&] { Play(0, w); }), kNoChannelOpen);
    WaveMixerActivate(session, false);
    EXPECT_EQ(ErrorOf([&] { Play(0, w); }), kNotActive);
    TMixPlayParams stale;
    stale.Wave = w;
    // Params whose Session was never set are refused as an invalid session.
    EXPECT_EQ(ErrorOf([&] { WaveMixerPlay(&stale); }), kInvalidSession);
}

TEST_F(MixerEngine, ChannelCallsCheckTheirArguments) {
    Start();
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenChannel(session, 0, 0); }), kChannelAlreadyOpen);
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenChannel(session, 8, 0); }), kInvalidChannel);
    // With kMixFirstChannels, 9 is a channel count beyond the 8 channels.
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenChannel(session, 9, kMixFirstChannels); }), kInvalidChannelCount);
    // 4 is not an accepted flag for OpenChannel, as 8 is not for FlushChannel below.
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenChannel(session, 0, 4); }), kInvalidFlags);
    EXPECT_EQ(ErrorOf([&] { WaveMixerFlushChannel(session, -1, 0); }), kInvalidChannel);
    EXPECT_EQ(ErrorOf([&] { WaveMixerFlushChannel(session, 0, 8); }), kInvalidFlag);
    WaveMixerCloseChannel(session, 0, kMixAllChannels);
    EXPECT_EQ(ErrorOf([&] { WaveMixerFlushChannel(session, 2, 0); }), kChannelNotOpen);
    // Here the channel argument is a count: 3 opens channels 0 to 2, so channel 2 is already open
    // and opening channel 3 succeeds with no error.
    WaveMixerOpenChannel(session, 3, kMixFirstChannels);
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenChannel(session, 2, 0); }), kChannelAlreadyOpen);
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenChannel(session, 3, 0); }), "");
}

TEST_F(MixerEngine, FreeingAWaveDropsItsPlays) {
    Start();
    TMixWave* w = Load(Ramp(100));
    Play(0, w, kMixLoopForever);
    // Freeing a wave that is playing removes its play; freeing the same wave again is an invalid
    // pointer.
    WaveMixerFreeWave(session, w);
    EXPECT_EQ(WaveMixerChannelsPlaying(session), 0u);
    EXPECT_EQ(ErrorOf([&] { WaveMixerFreeWave(session, w); }), kInvalidPointer);
}

TEST_F(MixerEngine, LoadingFromFilesAndResources) {
    Start();
    platform.files["a.wav"] = PcmWave(2, 22050, 16, std::vector<uint8_t>(400, 0));
    TMixWaveSource source;
    source.Name = "a.wav";
    TMixWave* w = WaveMixerOpenWave(session, source, nullptr, 0);
    // 400 bytes of 16-bit stereo at 22050 Hz load as 50 samples in the session's 8-bit mono 11025
    // Hz format.
    EXPECT_EQ(w->Samples.size(), 50u);
    EXPECT_STREQ(w->Name, "a.wav");
    source.Name = "missing.wav";
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenWave(session, source, nullptr, 0); }), "Failed to open wave file missing.wav");
    source.ResourceId = 12;
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenWave(session, source, nullptr, kMixOpenResource); }),
              "Failed to open \"WAVE\" resource 12");
    // An in-memory file that is not one, or has no buffer for its size, cannot be opened.
    const std::string memoryError = "Failed to open memory file, mmioOpen error=259.#13May need to make sure memory is read-write";
    // A source whose IO proc is not kMemIOProc, and one with kMemIOProc but no buffer for its 44
    // bytes, both fail with the same message.
    source.Memory = {0x12345678, nullptr, 0};
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenWave(session, source, nullptr, kMixOpenMemory); }), memoryError);
    source.Memory = {kMemIOProc, nullptr, 44};
    EXPECT_EQ(ErrorOf([&] { WaveMixerOpenWave(session, source, nullptr, kMixOpenMemory); }), memoryError);
}

TEST_F(MixerEngine, EstimatedPositionFollowsTheClock) {
    // With GoodWavePos at 0, the device's position is not trusted, and the clock values set below
    // decide when the play counts as ended.
    platform.Set("default", "GoodWavePos", 0);
    platform.ms = 0xFFFFFF00u;  // the clock wraps during the play
    Start();
    TMixWave* a = Load(Ramp(1000));
    Play(0, a, 0, 0, 9);
    // 1000 * 512 / 11025 is 46 in integer math, so 47 ms covers one 512-byte block at 11025 bytes
    // per second.
    platform.ms += 1000 * 512 / 11025 + 1;  // a block's time
    Device().CompleteNext();
    // After one block, 512 of the 1000 bytes have played, so nothing is posted.
    EXPECT_TRUE(platform.posts.empty());
    platform.ms += 1000 * 512 / 11025 + 1;
    Device().CompleteNext();
    // After two blocks, 1024 bytes have played and the play posts once.
    EXPECT_EQ(platform.posts.size(), 1u);
}

// ---- sessions ----

TEST_F(MixerEngine, OneSessionAtATime) {
    Start();
    // A second session is refused while one is open.
    EXPECT_EQ(ErrorOf([] { WaveMixerInit(nullptr); }), kSessionAlreadyInitialized);
    WaveMixerCloseSession(session);
    // After closing, the old session pointer is no longer valid.
    EXPECT_EQ(ErrorOf([&] { WaveMixerActivate(session, true); }), kInvalidSession);
    platform.devices = 0;
    // With no devices, WaveMixerInit fails before creating a session.
    EXPECT_EQ(ErrorOf([] { WaveMixerInit(nullptr); }), kNoDevices);
}

}  // namespace
}  // namespace mosaro
