// Inflates the input with a small output cap (the wrapper must stop with its error, never hang or
// grow past the cap), and checks that deflating the input inflates back to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/ZCompression.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> in(data, size);
    constexpr std::size_t kCap = 4 << 20;
    try {
        const auto out = ZDecompressBuffer(in, size > 0 ? data[0] : 0, kCap);
        if (out.size() > kCap) std::abort();
    } catch (const EZDecompressionError&) {
    }
    const auto level = static_cast<TZCompressionLevel>(size % 4);
    if (ZDecompressBuffer(ZCompressBuffer(in, level)) != std::vector<uint8_t>(in.begin(), in.end())) std::abort();
    return 0;
}
