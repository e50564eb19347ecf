// Small zlib streams that inflate to a great many zero bytes, for the readers' caps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mosaro::testing {

// A zlib stream of one fixed-code deflate block: a literal 0, then Matches copies of 258 bytes
// at distance 1, and no end. It inflates to 1 + 258 * Matches zero bytes before the input runs out.
inline std::vector<uint8_t> ZeroBomb(std::size_t matches) {
    std::vector<uint8_t> out = {0x78, 0x01};
    uint32_t acc = 0;
    int bits = 0;
    auto put = [&](uint32_t value, int count) {  // LSB first
        acc |= value << bits;
        bits += count;
        while (bits >= 8) {
            out.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    };
    auto code = [&](uint32_t value, int count) {  // Huffman codes go most significant bit first
        uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) reversed |= ((value >> i) & 1u) << (count - 1 - i);
        put(reversed, count);
    };
    put(0, 1);           // not the last block
    put(1, 2);           // fixed codes
    code(0x30, 8);       // literal 0
    for (std::size_t i = 0; i < matches; ++i) {
        code(0xC5, 8);   // length 258 (code 285)
        code(0, 5);      // distance 1
    }
    if (bits) out.push_back(static_cast<uint8_t>(acc));
    return out;
}

}  // namespace mosaro::testing
