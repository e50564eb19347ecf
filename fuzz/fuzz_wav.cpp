// libFuzzer target: the WAV reader and the conversion to every mixer format.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/WaveFile.h"
#include "sound/WaveMixerErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace mosaro;
    try {
        const TPcmWave wave = ReadWave(std::span<const uint8_t>(data, size));
        if (wave.Samples.size() > (1u << 20)) return 0;  // keep each run short
        const uint32_t rates[] = {11025, 22050, 44100};
        const uint32_t rate = rates[size % 3];
        ConvertWave(wave.Format, wave.Samples, static_cast<uint16_t>(1 + size % 2), rate);
    } catch (const EWaveMixerError&) {
    }
    return 0;
}
