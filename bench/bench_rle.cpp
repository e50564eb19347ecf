// Decoding the run-length pixels of a piece, against memcpy of the same decoded bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/RecordingReporter.h"
#include "engine/Rle.h"

namespace {

// A piece box as the cutter makes it: a cell with a knob on two sides, opaque inside the outline
// and transparent (all-zero words) outside, with the picture's colours inside.
std::vector<uint8_t> PieceLikePixels(int size) {
    const int cell = size * 15 / 23, knob = size * 4 / 23;
    std::vector<uint32_t> px(static_cast<std::size_t>(size) * size, 0);
    const double r = knob * 1.2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool inCell = x >= knob && x < knob + cell && y >= knob && y < knob + cell;
            const bool rightKnob = std::hypot(x - (knob + cell + r * 0.6), y - size / 2.0) < r;
            const bool topKnob = std::hypot(x - size / 2.0, y - (knob - r * 0.6)) < r;
            if (inCell || rightKnob || topKnob)
                px[static_cast<std::size_t>(y) * size + x] = 0xFF000000u | static_cast<uint32_t>((x * 2654435761u) ^ (y * 40503u)) >> 8;
        }
    }
    std::vector<uint8_t> bytes(px.size() * 4);
    std::memcpy(bytes.data(), px.data(), bytes.size());
    return bytes;
}

constexpr int kBox = 92;  // a piece of a 4.0-scale cut: cell 60, knob 16

void BM_RleDecodePiece(benchmark::State& state) {
    const auto pixels = PieceLikePixels(kBox);
    std::vector<uint8_t> encoded;
    mosaro::RLEEncode(pixels, encoded);
    std::vector<uint8_t> out(pixels.size());
    for (auto _ : state) {
        std::size_t written = 0;
        mosaro::RLEDecode(encoded, out, written);
        benchmark::DoNotOptimize(written);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pixels.size()));
    state.counters["encoded_ratio"] = static_cast<double>(encoded.size()) / static_cast<double>(pixels.size());
}

void BM_MemcpyPiece(benchmark::State& state) {
    const auto pixels = PieceLikePixels(kBox);
    std::vector<uint8_t> out(pixels.size());
    for (auto _ : state) {
        std::memcpy(out.data(), pixels.data(), pixels.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pixels.size()));
}

BENCHMARK(BM_RleDecodePiece);
BENCHMARK(BM_MemcpyPiece);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double decode = reporter.TimePerIteration("BM_RleDecodePiece");
    const double copy = reporter.TimePerIteration("BM_MemcpyPiece");
    if (decode > 0 && copy > 0)
        std::printf("RLE decode time / memcpy time of the same %d x %d piece: %.2f\n", kBox, kBox, decode / copy);
    benchmark::Shutdown();
    return 0;
}
