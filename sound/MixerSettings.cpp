/*
 * Turns the settings file, the optional configuration record and the device's capabilities into
 * one TMixerSettings. Values are looked up first in the "default" section and then in the section
 * named after the device's product name, which overrides them. A device reported as synchronous,
 * or listed as not compatible, stops the session with EWaveMixerError.
 */
#include "sound/MixerSettings.h"

#include <algorithm>

#include "sound/WaveMixerErrors.h"
#include "sound/WavePlatform.h"

namespace mosaro {

uint32_t MixRateFromKHz(int kHz) {
    switch (kHz) {
    case 22: return 22050;
    case 44: return 44100;
    default: return 11025;
    }
}

TMixerSettings ResolveMixerSettings(IWavePlatform& platform, const TMixConfig* config) {
    TMixerSettings s;
    s.Debug = platform.SettingInt("general", "debug", 0) != 0;

    // The "default" section first; the device's own section overrides it.
    const int remix = platform.SettingInt("default", "Remix", 1);
    const int goodWavePos = platform.SettingInt("default", "GoodWavePos", 0);
    const int blocks = platform.SettingInt("default", "WaveBlocks", 3);
    const int blockLength = platform.SettingInt("default", "WaveBlockLen", 0);
    const int rate = platform.SettingInt("default", "SamplesPerSec", 11);

    const int count = platform.DeviceCount();
    s.Device = platform.SettingInt("general", "WaveOutDevice", -1);
    // A missing or out-of-range WaveOutDevice, e.g. 3 with 2 devices, falls back to -1.
    if (s.Device < 0 || s.Device >= count) s.Device = -1;

    TWaveOutCaps caps;
    // A device whose capabilities cannot be read is taken as mono with no support flags, so it is
    // never refused as synchronous.
    if (!platform.DeviceCaps(s.Device, caps)) caps = TWaveOutCaps{"Unknown Device", 1, 0};
    s.DeviceName = caps.ProductName;
    if (caps.Support & kWaveCapsSync)
        throw EWaveMixerError(s.DeviceName + " is a syncronous (blocking) " +
                              "wave output device.  This will not permit audio to play while other " +
                              "applications are running");
    if (platform.SettingInt("not compatible", s.DeviceName, 0) != 0)
        throw EWaveMixerError(s.DeviceName + " is not compatible with " + "the realtime wavemixer");

    const std::string& dev = s.DeviceName;
    // Only a value of 2 picks the remix routine; anything else queues.
    s.Routine = platform.SettingInt(dev, "Remix", remix) == 2 ? TMixPlayRoutine::Remix : TMixPlayRoutine::Queue;
    s.GoodWavePos = platform.SettingInt(dev, "GoodWavePos", goodWavePos) != 0;
    s.Blocks = std::clamp(platform.SettingInt(dev, "WaveBlocks", blocks), 2, 6);

    uint16_t channels = 1;
    uint32_t samplesPerSec = MixRateFromKHz(platform.SettingInt(dev, "SamplesPerSec", rate));
    if (config && config->Size == 10) {
        // Stereo needs all three: the flag, a device with two channels and a record asking for
        // two.
        if ((config->Flags & kMixConfigStereo) && caps.Channels >= 2 && config->Channels >= 2) channels = 2;
        if (config->Flags & kMixConfigRate) samplesPerSec = MixRateFromKHz(config->SamplingRate);
    }
    s.Format = MixFormat(channels, samplesPerSec);

    int length = platform.SettingInt(dev, "WaveBlockLen", 0);
    if (length == 0) length = blockLength;
    // Derived from the byte rate: 22050 Hz stereo gives 44100 / 11025 = 4, shifted by 11 to 8192;
    // 11025 Hz mono gives 2048.
    if (length == 0) length = static_cast<int>(s.Format.AvgBytesPerSec / 11025) << 11;
    // Rounded down to a multiple of 4, e.g. 1023 to 1020, before clamping to at least 512.
    length -= length % 4;
    s.BlockLength = std::clamp(length, 512, static_cast<int>(kMixBlockBytes));
    return s;
}

}  // namespace mosaro
