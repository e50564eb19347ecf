// The mixer's settings: the configuration record given at session start and the values of the
// settings file, resolved against the chosen output device's capabilities.
#pragma once

#include <cstdint>
#include <string>

#include "sound/WaveFile.h"

namespace mosaro {

class IWavePlatform;

inline constexpr const char* kMixerSettingsFile = "WAVEMIXER.INI";

// Configuration given to WaveMixerInit. A record whose Size is not 10 is ignored.
struct TMixConfig {
    uint16_t Size = 10;
    uint32_t Flags = 0;         // kMixConfigStereo, kMixConfigRate
    uint16_t Channels = 0;      // 2 or more asks for stereo (with kMixConfigStereo)
    uint16_t SamplingRate = 0;  // 11, 22 or 44 (kHz, with kMixConfigRate)
};
inline constexpr uint32_t kMixConfigStereo = 1;
inline constexpr uint32_t kMixConfigRate = 2;

enum class TMixPlayRoutine { Queue, Remix };

struct TMixerSettings {
    bool Debug = false;
    int Device = -1;  // -1: the default device
    std::string DeviceName;
    TMixPlayRoutine Routine = TMixPlayRoutine::Queue;
    bool GoodWavePos = false;
    int Blocks = 3;
    int BlockLength = 2048;
    TPcmFormat Format;  // 8-bit unsigned PCM
};

// 11 -> 11025, 22 -> 22050, 44 -> 44100; anything else 11025.
uint32_t MixRateFromKHz(int kHz);

// Reads the settings for a new session. Raises EWaveMixerError when the chosen device is
// synchronous or listed as not compatible. Config may be nil.
TMixerSettings ResolveMixerSettings(IWavePlatform& platform, const TMixConfig* config);

}  // namespace mosaro
