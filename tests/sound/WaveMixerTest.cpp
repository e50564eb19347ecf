/*
 * Tests TWaveMixer, the component over the engine. Constructing one takes the engine's single
 * session and makes it Current; SetActivated opens or closes the device only on a change.
 * LoadFromStream adds waves to the Waves list, and OnFinished receives the mixer itself as sender.
 * Destroying the mixer frees its remaining waves and releases the session for a new mixer.
 */
#include "sound/WaveMixer.h"

#include <gtest/gtest.h>

#include <memory>

#include "classlib/Streams.h"
#include "tests/support/FakeWavePlatform.h"
#include "tests/support/WavBuilder.h"

namespace mosaro {
namespace {

using testing::FakeWavePlatform;
using testing::PcmWave;

class WaveMixerComponent : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Set("default", "GoodWavePos", 1);
        platform.Set("default", "WaveBlockLen", 512);
        mixer = std::make_unique<TWaveMixer>();
        // Every Finished callback must name this mixer as its sender.
        mixer->OnFinished = [this](TPersistent* sender) {
            EXPECT_EQ(sender, mixer.get());
            ++finished;
        };
    }
    TMixWave* LoadWave(std::size_t bytes) {
        TMemoryStream stream(PcmWave(1, 11025, 8, std::vector<uint8_t>(bytes, 200)));
        // Position 17 lies inside the wave file, so the load must read the stream from its start.
        stream.SetPosition(17);
        return mixer->LoadFromStream(stream);
    }

    FakeWavePlatform platform;
    std::unique_ptr<TWaveMixer> mixer;
    int finished = 0;
};

TEST_F(WaveMixerComponent, ASecondMixerFailsWithTheEnginesMessage) {
    EXPECT_EQ(TWaveMixer::Current(), mixer.get());
    try {
        TWaveMixer second;
        FAIL();
    } catch (const EWaveMixerError& e) {
        // A second mixer throws the engine's already-initialized message and leaves the first one
        // Current.
        EXPECT_STREQ(e.what(), wavemixer_msg::kSessionAlreadyInitialized);
    }
    EXPECT_EQ(TWaveMixer::Current(), mixer.get());
}

TEST_F(WaveMixerComponent, ActivatedOpensTheDeviceOnlyOnAChange) {
    EXPECT_FALSE(mixer->Activated());
    // Setting the current value does nothing: neither this false nor the repeated true below opens
    // a device.
    mixer->SetActivated(false);
    EXPECT_EQ(platform.opens, 0);
    mixer->SetActivated(true);
    mixer->SetActivated(true);
    EXPECT_EQ(platform.opens, 1);
    mixer->SetActivated(false);
    EXPECT_EQ(platform.closes, 1);
}

TEST_F(WaveMixerComponent, PlaysAndFiresOnFinishedWhenDrained) {
    mixer->SetActivated(true);
    TMixWave* w = LoadWave(700);  // loaded whole although the stream was not at its start
    EXPECT_EQ(w->Samples.size(), 700u);
    EXPECT_EQ(w->Owner, mixer.get());
    mixer->Play(0, w, 0, 6, 0);
    EXPECT_EQ(mixer->ChannelsPlaying(), 1u);
    mixer->Play(0, w, kMixLoopForever, 2, 0);
    // Mask 3 means channels 0 and 1 are both playing.
    EXPECT_EQ(mixer->ChannelsPlaying(), 3u);
    // Flushing with true stops every channel; OnFinished fires only once the device has drained.
    mixer->FlushChannel(true);
    EXPECT_EQ(mixer->ChannelsPlaying(), 0u);
    while (platform.device->Queued() > 0) platform.device->CompleteNext();
    EXPECT_EQ(finished, 1);
}

TEST_F(WaveMixerComponent, StopFlushesAndFiresOnFinishedEvenWhenIdle) {
    mixer->Stop();
    // Stop fires OnFinished even with no device open and nothing playing.
    EXPECT_EQ(finished, 1);
    mixer->SetActivated(true);
    mixer->Play(0, LoadWave(300), kMixLoopForever, 0, 0);
    mixer->Stop();
    EXPECT_EQ(mixer->ChannelsPlaying(), 0u);
    // Stopping an active play resets the device once.
    EXPECT_EQ(platform.device->resets, 1);
    EXPECT_EQ(finished, 2);
}

TEST_F(WaveMixerComponent, FreedWavesLeaveTheListAndAFailedLoadAddsNothing) {
    TMixWave* a = LoadWave(100);
    TMixWave* b = LoadWave(100);
    mixer->FreeWave(a);
    EXPECT_EQ(mixer->Waves().Count(), 1);
    EXPECT_EQ(mixer->Waves()[0], b);
    TMemoryStream junk(std::vector<uint8_t>(40, 1));
    // 40 bytes that are not a wave file throw, and the list keeps its single entry.
    EXPECT_THROW(mixer->LoadFromStream(junk), EWaveMixerError);
    EXPECT_EQ(mixer->Waves().Count(), 1);
    mixer.reset();  // frees b once; a is not freed again
    EXPECT_EQ(TWaveMixer::Current(), nullptr);
}

TEST_F(WaveMixerComponent, DestroyingWhilePlayingClosesEverything) {
    mixer->SetActivated(true);
    mixer->Play(0, LoadWave(300), kMixLoopForever, 0, 0);
    mixer.reset();
    EXPECT_EQ(platform.device, nullptr);
    auto again = std::make_unique<TWaveMixer>();  // the session is free again
    // The new mixer takes the released session and becomes Current.
    EXPECT_EQ(TWaveMixer::Current(), again.get());
}

}  // namespace
}  // namespace mosaro
