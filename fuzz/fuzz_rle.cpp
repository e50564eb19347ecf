// The run-length decoder on arbitrary bytes (it must stay inside both buffers), and the encoder's
// round trip on the same bytes taken as pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Rle.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // The first byte picks a destination size relative to the input, so that too-small and
    // too-large destinations are both explored.
    const std::size_t capacity = size == 0 ? 0 : (size_t{data[0]} * size) / 64;
    std::vector<uint8_t> dst(capacity);
    std::size_t written = 0;
    RLEDecode({data, size}, dst, written);
    if (written > capacity) std::abort();

    std::vector<uint8_t> encoded;
    RLEEncode({data, size}, encoded);
    std::vector<uint8_t> decoded(size);
    if (!RLEDecode(encoded, decoded, written) || written != size) std::abort();
    if (size != 0 && std::memcmp(decoded.data(), data, size) != 0) std::abort();
    return 0;
}
