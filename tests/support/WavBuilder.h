// Hand-assembled RIFF WAVE images for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/ByteReader.h"

namespace mosaro::testing {

struct WavChunk {
    std::string Id;
    std::vector<uint8_t> Payload;
    uint32_t ClaimedSize = UINT32_MAX;  // the stored size; UINT32_MAX: the payload's size
    bool Pad = true;                    // a pad byte after an odd payload
};

inline std::vector<uint8_t> FmtPayload(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                                       int blockAlign = -1) {
    ByteWriter w;
    const uint16_t align = blockAlign < 0 ? static_cast<uint16_t>(channels * bits / 8) : static_cast<uint16_t>(blockAlign);
    w.U16(tag);
    w.U16(channels);
    w.U32(rate);
    w.U32(rate * align);
    w.U16(align);
    w.U16(bits);
    return w.Take();
}

inline std::vector<uint8_t> RiffWave(const std::vector<WavChunk>& chunks, int64_t riffSize = -1) {
    ByteWriter w;
    w.Bytes("RIFF", 4);
    w.U32(0);
    w.Bytes("WAVE", 4);
    for (const WavChunk& c : chunks) {
        w.Bytes(c.Id.data(), 4);
        w.U32(c.ClaimedSize == UINT32_MAX ? static_cast<uint32_t>(c.Payload.size()) : c.ClaimedSize);
        w.Bytes(c.Payload);
        if ((c.Payload.size() & 1) && c.Pad) w.U8(0);
    }
    w.PatchU32(4, riffSize < 0 ? static_cast<uint32_t>(w.Size() - 8) : static_cast<uint32_t>(riffSize));
    return w.Take();
}

// A plain PCM file: fmt chunk then data chunk.
inline std::vector<uint8_t> PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, std::vector<uint8_t> samples) {
    return RiffWave({{"fmt ", FmtPayload(1, channels, rate, bits)}, {"data", std::move(samples)}});
}

}  // namespace mosaro::testing
