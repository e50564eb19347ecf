#include "data/ZCompression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "classlib/ScopeExit.h"
#include "classlib/Streams.h"

namespace mosaro {

namespace {

constexpr int kZLevels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION};
constexpr std::size_t kGrowStep = 256;
constexpr std::size_t kMaxChunk = std::numeric_limits<uInt>::max();

std::size_t RoundDown256(std::size_t n) { return n & ~(kGrowStep - 1); }

// Hands zlib the next piece of input once it has used up the last one (zlib counts in uInt).
void FeedInput(z_stream& s, std::span<const uint8_t> in, std::size_t& fed) {
    if (s.avail_in != 0 || fed == in.size()) return;
    const std::size_t n = std::min(in.size() - fed, kMaxChunk);
    s.next_in = in.data() + fed;
    s.avail_in = static_cast<uInt>(n);
    fed += n;
}

// Points zlib at the free tail of Out, from Produced on.
void FeedOutput(z_stream& s, std::vector<uint8_t>& out, std::size_t produced) {
    s.next_out = out.data() + produced;
    s.avail_out = static_cast<uInt>(std::min(out.size() - produced, kMaxChunk));
}

}  // namespace

int ZCompressCheck(int code) {
    if (code < 0) throw EZCompressionError(zError(code));
    return code;
}

int ZDecompressCheck(int code) {
    // A preset-dictionary request is not negative but can never be satisfied here: without this
    // the inflate loop would ask again and again.
    if (code < 0 || code == Z_NEED_DICT) throw EZDecompressionError(zError(code));
    return code;
}

std::size_t ZCompressOutputEstimate(std::size_t inBytes) {
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    const std::size_t extra = inBytes / 10 + 12 + (kGrowStep - 1);
    if (inBytes > kMax - extra) throw EZCompressionError(zError(Z_MEM_ERROR));
    return RoundDown256(inBytes + extra);
}

std::vector<uint8_t> ZCompressBuffer(std::span<const uint8_t> in, TZCompressionLevel level) {
    const int zlevel = kZLevels[static_cast<int>(level)];
    std::vector<uint8_t> out(ZCompressOutputEstimate(in.size()));

    z_stream s{};
    ZCompressCheck(deflateInit(&s, zlevel));
    const ScopeExit end([&] { deflateEnd(&s); });  // zlib's state is freed however this ends

    std::size_t fed = 0;
    std::size_t produced = 0;
    for (;;) {
        FeedInput(s, in, fed);
        FeedOutput(s, out, produced);
        const uInt before = s.avail_out;
        const int flush = fed == in.size() ? Z_FINISH : Z_NO_FLUSH;
        const int ret = ZCompressCheck(deflate(&s, flush));
        produced += before - s.avail_out;
        if (ret == Z_STREAM_END) break;
        if (produced == out.size()) {
            if (out.size() > std::numeric_limits<std::size_t>::max() / 2) throw EZCompressionError(zError(Z_MEM_ERROR));
            out.resize(std::max(out.size() + kGrowStep, out.size() + out.size() / 2));
        }
    }
    out.resize(produced);
    out.shrink_to_fit();
    return out;
}

namespace {

[[noreturn]] void PastTheCap() { throw EZOutputLimitError(zError(Z_MEM_ERROR)); }

// Runs inflate over the whole input; Room(produced) gives where the next output goes and how
// much fits there (at least one byte). Returns the bytes produced.
template <typename Room>
std::size_t Inflate(std::span<const uint8_t> in, Room room) {
    z_stream s{};
    ZDecompressCheck(inflateInit(&s));
    const ScopeExit end([&] { inflateEnd(&s); });  // zlib's state is freed however this ends

    std::size_t fed = 0;
    std::size_t produced = 0;
    for (;;) {
        const auto [at, size] = room(produced);
        FeedInput(s, in, fed);
        s.next_out = at;
        s.avail_out = static_cast<uInt>(std::min(size, kMaxChunk));
        const uInt before = s.avail_out;
        // With room for output, Z_BUF_ERROR means the input ended before the stream did.
        const int ret = ZDecompressCheck(inflate(&s, Z_NO_FLUSH));
        produced += before - s.avail_out;
        if (ret == Z_STREAM_END) return produced;
    }
}

}  // namespace

std::vector<uint8_t> ZDecompressBuffer(std::span<const uint8_t> in, std::size_t outEstimate, std::size_t maxOut) {
    const std::size_t step = std::max(RoundDown256(in.size() + kGrowStep - 1), kGrowStep);
    std::vector<uint8_t> out(std::min(outEstimate != 0 ? outEstimate : step, maxOut));
    uint8_t probe[1];
    const std::size_t produced = Inflate(in, [&](std::size_t produced) -> std::pair<uint8_t*, std::size_t> {
        if (produced < out.size()) return {out.data() + produced, out.size() - produced};
        if (produced > maxOut) PastTheCap();
        // Full at the cap: one byte of room tells a stream that ends here from one that goes on.
        if (produced == maxOut) return {probe, sizeof probe};
        // Doubling keeps the copying linear in the output size.
        out.resize(std::min(std::max(out.size() * 2, out.size() + step), maxOut));
        return {out.data() + produced, out.size() - produced};
    });
    if (produced > maxOut) PastTheCap();
    out.resize(produced);
    out.shrink_to_fit();
    return out;
}

std::size_t ZInflatedSize(std::span<const uint8_t> in, std::size_t maxOut) {
    std::vector<uint8_t> scratch(std::size_t{64} << 10);
    const std::size_t produced = Inflate(in, [&](std::size_t produced) -> std::pair<uint8_t*, std::size_t> {
        if (produced > maxOut) PastTheCap();
        return {scratch.data(), scratch.size()};
    });
    if (produced > maxOut) PastTheCap();
    return produced;
}

void CompressMemoryStream(const TMemoryStream& source, TMemoryStream& dest) {
    std::vector<uint8_t> packed = ZCompressBuffer(source.Bytes(), TZCompressionLevel::zcDefault);
    dest.Clear();
    dest.Data() = std::move(packed);
    dest.SetPosition(0);
}

void DecompressMemoryStream(const TMemoryStream& source, TMemoryStream& dest, std::size_t maxOut) {
    std::vector<uint8_t> unpacked = ZDecompressBuffer(source.Bytes(), 0, maxOut);
    dest.Clear();
    dest.Data() = std::move(unpacked);
    dest.SetPosition(0);
}

}  // namespace mosaro
