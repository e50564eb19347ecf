// Reading RIFF WAVE data from memory and converting its samples to the mixer's output format.
//
// Everything here is platform-free: the reader works on a byte span and checks every chunk length
// against the bytes present before it uses it; the converter works on plain sample bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mosaro {

// A PCM wave format: the fields of the platform's PCM WAVEFORMAT record.
struct TPcmFormat {
    uint16_t FormatTag = 1;
    uint16_t Channels = 1;
    uint32_t SamplesPerSec = 11025;
    uint32_t AvgBytesPerSec = 11025;
    uint16_t BlockAlign = 1;
    uint16_t BitsPerSample = 8;
    friend bool operator==(const TPcmFormat&, const TPcmFormat&) = default;
};

// The mixer's output formats: 8-bit unsigned samples, mono or stereo.
TPcmFormat MixFormat(uint16_t channels, uint32_t samplesPerSec);

// Limits of what the reader accepts and what a converted wave may grow to.
inline constexpr uint32_t kMaxWaveRate = 192000;
inline constexpr std::size_t kMaxConvertedWaveBytes = 256u << 20;

// The PCM wave of a RIFF WAVE image: its format and its samples.
struct TPcmWave {
    TPcmFormat Format;
    std::span<const uint8_t> Samples;  // whole frames of the data chunk, inside the input bytes
};

// Finds the format and data chunks of a RIFF WAVE image. A format chunk of the extensible form
// whose samples are integer PCM is read as a PCM format. Raises EWaveMixerError with
// "This is not a WAVE file", "WAVE file is corrupted", "Failed to read format chunk",
// "The file is not a PCM file", "File format not supported", "WAVE file has no data chunk",
// "Failed to read data chunk" or "The data chunk has no data".
TPcmWave ReadWave(std::span<const uint8_t> bytes);

// Converts PCM samples (8-bit unsigned or 16-bit signed, mono or stereo) to 8-bit unsigned samples
// with Channels channels at SamplesPerSec. Raises "File format not supported" for other sample
// sizes and the out-of-memory message when the result would exceed kMaxConvertedWaveBytes.
std::vector<uint8_t> ConvertWave(const TPcmFormat& format, std::span<const uint8_t> samples,
                                 uint16_t channels, uint32_t samplesPerSec);

}  // namespace mosaro
