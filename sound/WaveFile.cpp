#include "sound/WaveFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "classlib/ByteReader.h"
#include "sound/WaveMixerErrors.h"

namespace mosaro {

namespace {

using namespace wavemixer_msg;

[[noreturn]] void Fail(const char* message) { throw EWaveMixerError(message); }

constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format GUID of integer PCM samples, as stored.
constexpr std::array<uint8_t, 16> kPcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                   0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool IsTag(std::span<const uint8_t> bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

uint32_t U32At(std::span<const uint8_t> bytes, std::size_t at) {
    ByteReader r(bytes.subspan(at, 4));
    return r.U32();
}

struct Chunk {
    std::size_t Offset = 0;  // first byte of the payload
    uint32_t Size = 0;       // as stored
    bool Complete = false;   // the whole payload lies inside the bytes
};

// Frames of 8-bit samples: Channels bytes each.
std::vector<uint8_t> ChangeRate(std::vector<uint8_t> in, unsigned channels, uint32_t from, uint32_t to) {
    if (from == to) return in;
    const std::size_t frames = in.size() / channels;
    std::vector<uint8_t> out;
    auto sample = [&](std::size_t frame, unsigned c) -> int {
        return in[std::min(frame, frames - 1) * channels + c];  // the last frame is held
    };
    if (to > from && to % from == 0) {
        // Up by a whole factor: interpolate linearly between successive samples.
        const std::size_t factor = to / from;
        if (frames > kMaxConvertedWaveBytes / channels / factor) Fail(kNoWaveMemory);
        out.resize(frames * factor * channels);
        uint8_t* p = out.data();
        for (std::size_t f = 0; f < frames; ++f)
            for (std::size_t k = 0; k < factor; ++k)
                for (unsigned c = 0; c < channels; ++c) {
                    const int a = sample(f, c);
                    const int b = sample(f + 1, c);
                    *p++ = static_cast<uint8_t>(a + (b - a) * static_cast<int>(k) / static_cast<int>(factor));
                }
        return out;
    }
    if (to < from && from % to == 0) {
        // Down by a whole factor: average each group of samples around the silence level 128.
        const std::size_t factor = (to / 2 + from) / to;
        const std::size_t groups = (frames + factor - 1) / factor;
        out.resize(groups * channels);
        for (std::size_t g = 0; g < groups; ++g) {
            const std::size_t first = g * factor;
            const std::size_t count = std::min(factor, frames - first);
            for (unsigned c = 0; c < channels; ++c) {
                int sum = 0;
                for (std::size_t f = first; f < first + count; ++f) sum += sample(f, c) - 128;
                out[g * channels + c] = static_cast<uint8_t>(128 + sum / static_cast<int>(count));
            }
        }
        return out;
    }
    // Any other ratio: step through the source by from/to frames, interpolating linearly.
    const uint64_t outFrames = std::max<uint64_t>(1, static_cast<uint64_t>(frames) * to / from);
    if (outFrames > kMaxConvertedWaveBytes / channels) Fail(kNoWaveMemory);
    out.resize(static_cast<std::size_t>(outFrames) * channels);
    for (uint64_t j = 0; j < outFrames; ++j) {
        const uint64_t num = j * from;
        const std::size_t i = static_cast<std::size_t>(num / to);
        const int64_t frac = static_cast<int64_t>(num % to);
        for (unsigned c = 0; c < channels; ++c) {
            const int64_t a = sample(i, c);
            const int64_t b = sample(i + 1, c);
            out[static_cast<std::size_t>(j) * channels + c] =
                static_cast<uint8_t>(a + (b - a) * frac / static_cast<int64_t>(to));
        }
    }
    return out;
}

}  // namespace

TPcmFormat MixFormat(uint16_t channels, uint32_t samplesPerSec) {
    TPcmFormat f;
    f.Channels = channels;
    f.SamplesPerSec = samplesPerSec;
    f.BitsPerSample = 8;
    f.BlockAlign = channels;
    f.AvgBytesPerSec = samplesPerSec * channels;
    return f;
}

TPcmWave ReadWave(std::span<const uint8_t> bytes) {
    if (!IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) Fail(kNotWave);
    // Chunks are read up to the end of the bytes, not of the RIFF chunk: files whose RIFF size
    // is a little short of their chunks are common and play elsewhere. The first fmt and data
    // chunks count, so bytes after a correctly sized RIFF chunk never replace its own.
    const std::size_t end = bytes.size();

    std::optional<Chunk> fmt, data;
    std::size_t at = 12;
    while (end - at >= 8) {
        Chunk c;
        c.Offset = at + 8;
        c.Size = U32At(bytes, at + 4);
        c.Complete = c.Size <= end - c.Offset;
        if (IsTag(bytes, at, "fmt ") && !fmt) fmt = c;
        else if (IsTag(bytes, at, "data") && !data) data = c;
        if (!c.Complete) break;
        // Chunks of odd size are followed by one pad byte (which may be missing at the very end).
        at = c.Offset + c.Size + (c.Size & 1u);
        if (at > end) break;
    }

    if (!fmt) Fail(kCorrupted);
    if (!fmt->Complete || fmt->Size < 16) Fail(kFormatChunk);
    ByteReader r(bytes.subspan(fmt->Offset, 16));
    TPcmWave wave;
    wave.Format.FormatTag = r.U16();
    wave.Format.Channels = r.U16();
    wave.Format.SamplesPerSec = r.U32();
    wave.Format.AvgBytesPerSec = r.U32();
    wave.Format.BlockAlign = r.U16();
    wave.Format.BitsPerSample = r.U16();
    // The extensible form names its sample format by a GUID after the size of the extension, the
    // valid bits and the channel mask; plain PCM there is read as PCM.
    if (wave.Format.FormatTag == kFormatExtensible && fmt->Size >= 40) {
        ByteReader ext(bytes.subspan(fmt->Offset + 16, 24));
        const uint16_t extensionSize = ext.U16();
        const uint16_t validBits = ext.U16();
        ext.U32();  // channel mask
        std::array<uint8_t, 16> subFormat{};
        ext.Bytes(subFormat.data(), subFormat.size());
        if (extensionSize >= 22 && subFormat == kPcmSubFormat) {
            if (validBits > wave.Format.BitsPerSample) Fail(kFormatNotSupported);
            wave.Format.FormatTag = 1;
        }
    }
    const TPcmFormat& f = wave.Format;
    if (f.FormatTag != 1) Fail(kNotPcm);
    if (f.Channels < 1 || f.Channels > 2 || (f.BitsPerSample != 8 && f.BitsPerSample != 16) ||
        f.SamplesPerSec < 1 || f.SamplesPerSec > kMaxWaveRate ||
        f.BlockAlign != f.Channels * f.BitsPerSample / 8)
        Fail(kFormatNotSupported);

    if (!data) Fail(kNoDataChunk);
    if (!data->Complete) Fail(kReadData);
    const std::size_t whole = data->Size - data->Size % f.BlockAlign;
    if (whole == 0) Fail(kEmptyData);
    wave.Samples = bytes.subspan(data->Offset, whole);
    return wave;
}

std::vector<uint8_t> ConvertWave(const TPcmFormat& format, std::span<const uint8_t> samples,
                                 uint16_t channels, uint32_t samplesPerSec) {
    if (format.BitsPerSample != 8 && format.BitsPerSample != 16) Fail(kFormatNotSupported);
    if (format.Channels < 1 || format.Channels > 2 || channels < 1 || channels > 2 ||
        format.SamplesPerSec < 1 || samplesPerSec < 1)
        Fail(kConvertFailed);

    // Bits first: 16-bit signed samples keep their high byte, moved to the unsigned range.
    std::vector<uint8_t> out;
    if (format.BitsPerSample == 16) {
        out.resize(samples.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(samples[2 * i + 1] ^ 0x80);
    } else {
        out.assign(samples.begin(), samples.end());
    }
    // Then channels.
    if (format.Channels == 1 && channels == 2) {
        if (out.size() > kMaxConvertedWaveBytes / 2) Fail(kNoWaveMemory);
        std::vector<uint8_t> stereo(out.size() * 2);
        for (std::size_t i = 0; i < out.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = out[i];
        out = std::move(stereo);
    } else if (format.Channels == 2 && channels == 1) {
        std::vector<uint8_t> mono(out.size() / 2);
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<uint8_t>((out[2 * i] + out[2 * i + 1]) >> 1);
        out = std::move(mono);
    }
    out.resize(out.size() - out.size() % channels);
    if (out.empty()) Fail(kEmptyData);
    // Then the rate.
    out = ChangeRate(std::move(out), channels, format.SamplesPerSec, samplesPerSec);
    if (out.size() > kMaxConvertedWaveBytes) Fail(kNoWaveMemory);
    return out;
}

}  // namespace mosaro
