/*
 * Tests ResolveMixerSettings, which combines values stored in a fake wave platform's sections and
 * an optional TMixConfig record into the mixer's device, play routine, block layout and PCM
 * format. Resolve writes the given settings into a platform, either a local fake or one the test
 * passes in, and resolves against it. Values in the section named after the device override
 * "default", and the output device number is read from "general". Devices the resolver refuses
 * raise EWaveMixerError with a message naming the device.
 */
#include "sound/MixerSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/WaveMixerErrors.h"
#include "tests/support/FakeWavePlatform.h"

namespace mosaro {
namespace {

using testing::FakeWavePlatform;

struct Setting {
    std::string section, key;
    int value;
};

// use lets a test prepare the platform or read its counters afterwards; otherwise a fresh local
// fake is used.
TMixerSettings Resolve(const std::vector<Setting>& settings, const TMixConfig* config = nullptr,
                       FakeWavePlatform* use = nullptr) {
    FakeWavePlatform own;
    FakeWavePlatform& platform = use ? *use : own;
    for (const Setting& s : settings) platform.Set(s.section, s.key, s.value);
    return ResolveMixerSettings(platform, config);
}

TEST(MixerSettings, Defaults) {
    // With nothing stored: device -1, the queue routine, three 2048-byte blocks and 8-bit mono at
    // 11025.
    const TMixerSettings s = Resolve({});
    EXPECT_EQ(s.Device, -1);
    EXPECT_EQ(s.DeviceName, "Fake Device");
    EXPECT_EQ(s.Routine, TMixPlayRoutine::Queue);
    EXPECT_FALSE(s.GoodWavePos);
    EXPECT_EQ(s.Blocks, 3);
    EXPECT_EQ(s.BlockLength, 2048);
    EXPECT_EQ(s.Format, (TPcmFormat{1, 1, 11025, 11025, 1, 8}));
}

TEST(MixerSettings, ClampsAndRounding) {
    struct Case {
        std::vector<Setting> settings;
        int blocks, blockLength;
        uint32_t rate;
    };
    // WaveBlocks is held to 2..6 and WaveBlockLen to 512..4096, with 1026 brought down to 1024
    // while 600 stays. SamplesPerSec 22 and 44 select 22050 and 44100 with 4096-byte blocks; 33 is
    // not taken and leaves 11025.
    const Case cases[] = {
        {{{"default", "WaveBlocks", 9}}, 6, 2048, 11025},
        {{{"default", "WaveBlocks", 1}}, 2, 2048, 11025},
        {{{"default", "WaveBlockLen", 100}}, 3, 512, 11025},
        {{{"default", "WaveBlockLen", 5000}}, 3, 4096, 11025},
        {{{"default", "WaveBlockLen", 1026}}, 3, 1024, 11025},
        {{{"default", "WaveBlockLen", -7}}, 3, 512, 11025},
        {{{"default", "SamplesPerSec", 22}}, 3, 4096, 22050},
        {{{"default", "SamplesPerSec", 44}}, 3, 4096, 44100},
        {{{"default", "SamplesPerSec", 33}}, 3, 2048, 11025},
        // The device's own section overrides "default".
        {{{"default", "WaveBlocks", 5}, {"Fake Device", "WaveBlocks", 4}}, 4, 2048, 11025},
        {{{"default", "WaveBlockLen", 1000}, {"Fake Device", "WaveBlockLen", 600}}, 3, 600, 11025},
        {{{"default", "SamplesPerSec", 44}, {"Fake Device", "SamplesPerSec", 22}}, 3, 4096, 22050},
    };
    for (const Case& c : cases) {
        const TMixerSettings s = Resolve(c.settings);
        // Each message names the first setting so a failing case can be found.
        EXPECT_EQ(s.Blocks, c.blocks) << c.settings[0].key << " " << c.settings[0].value;
        EXPECT_EQ(s.BlockLength, c.blockLength) << c.settings[0].key << " " << c.settings[0].value;
        EXPECT_EQ(s.Format.SamplesPerSec, c.rate) << c.settings[0].key << " " << c.settings[0].value;
    }
    // Remix 2 picks the remix routine; the device's own Remix 1 turns it back to queue.
    EXPECT_EQ(Resolve({{"default", "Remix", 2}}).Routine, TMixPlayRoutine::Remix);
    EXPECT_EQ(Resolve({{"default", "Remix", 2}, {"Fake Device", "Remix", 1}}).Routine, TMixPlayRoutine::Queue);
    EXPECT_TRUE(Resolve({{"Fake Device", "GoodWavePos", 1}}).GoodWavePos);
}

TEST(MixerSettings, OutputDeviceNumber) {
    FakeWavePlatform platform;
    platform.devices = 2;
    // With two devices, 1 is valid and the capabilities are read once; 2 and -9 fall back to -1.
    EXPECT_EQ(Resolve({{"general", "WaveOutDevice", 1}}, nullptr, &platform).Device, 1);
    EXPECT_EQ(platform.capsAsked, 1);
    EXPECT_EQ(Resolve({{"general", "WaveOutDevice", 2}}, nullptr, &platform).Device, -1);
    EXPECT_EQ(Resolve({{"general", "WaveOutDevice", -9}}, nullptr, &platform).Device, -1);
    platform.capsReadable = false;
    // If the capabilities cannot be read the name becomes "Unknown Device".
    EXPECT_EQ(Resolve({}, nullptr, &platform).DeviceName, "Unknown Device");
}

TEST(MixerSettings, ConfigurationRecord) {
    const TMixConfig stereo22{10, kMixConfigStereo | kMixConfigRate, 2, 22};
    TMixerSettings s = Resolve({}, &stereo22);
    // Stereo at 22050 gives 2-byte frames, 44100 bytes a second and 4096-byte blocks.
    EXPECT_EQ(s.Format, (TPcmFormat{1, 2, 22050, 44100, 2, 8}));
    EXPECT_EQ(s.BlockLength, 4096);

    const TMixConfig wrongSize{12, kMixConfigStereo | kMixConfigRate, 2, 22};
    // With 12 instead of 10 as the record's first field the record is ignored and the format stays
    // mono.
    EXPECT_EQ(Resolve({}, &wrongSize).Format.Channels, 1);

    FakeWavePlatform monoDevice;
    monoDevice.caps.Channels = 1;
    // A device that reports one channel stays mono despite the record.
    EXPECT_EQ(Resolve({}, &stereo22, &monoDevice).Format.Channels, 1);
}

TEST(MixerSettings, RefusedDevices) {
    FakeWavePlatform sync;
    // A device whose support flags are kWaveCapsSync is refused.
    sync.caps.Support = kWaveCapsSync;
    try {
        Resolve({}, nullptr, &sync);
        FAIL();
    } catch (const EWaveMixerError& e) {
        EXPECT_STREQ(e.what(), "Fake Device is a syncronous (blocking) wave output device.  This will not permit "
                               "audio to play while other applications are running");
    }
    try {
        // A key named after the device, set in the "not compatible" section, refuses it.
        Resolve({{"not compatible", "Fake Device", 1}});
        FAIL();
    } catch (const EWaveMixerError& e) {
        EXPECT_STREQ(e.what(), "Fake Device is not compatible with the realtime wavemixer");
    }
}

}  // namespace
}  // namespace mosaro
