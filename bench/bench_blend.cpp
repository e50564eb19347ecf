// Blended drawing speed: the blend-line and merge routines on piece-like, opaque, transparent and
// random-alpha rows of 64 and 1920 pixels, against memcpy of the same bytes and against pixman's
// OVER, all measured in the same run. Prints Mpixel/s and the ratios after the runs.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/RecordingReporter.h"
#include "imaging/Blend.h"

namespace {

using mosaro::TColor32;

// The enumerator values are the first benchmark argument and appear in the run names, so MakeRow,
// Args and the table in main all rely on this order from kPiece (0) to kRandom (3); kKindNames is
// indexed by the same values.
enum RowKind { kPiece, kOpaque, kTransparent, kRandom };
const char* const kKindNames[] = {"piece", "opaque", "transparent", "random"};

// A piece-like row: transparent outside, a two-pixel antialiased edge, opaque inside; rows longer
// than 64 repeat the 64-pixel piece.
std::vector<TColor32> MakeRow(RowKind kind, int count) {
    // Seeding from kind and count gives each (kind, count) pair its own fixed row, the same in
    // every benchmark and every run; for example kRandom with 1920 pixels seeds 3 * 7919 + 1920 =
    // 25677.
    std::mt19937 rng(static_cast<unsigned>(kind * 7919 + count));
    std::vector<TColor32> row(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Only the low 24 bits take the random colour; alpha goes into the top byte when the pixel
        // is stored.
        const TColor32 rgb = rng() & 0x00FFFFFF;
        uint32_t alpha = 0;
        switch (kind) {
            case kPiece: {
                const int x = i % 64;
                // For x from 0 to 63: 0-5 and 58-63 get alpha 0, 6-7 and 56-57 get 128, and 8-55
                // get 255. A 64-pixel piece therefore has 12 clear, 4 half and 48 opaque pixels.
                alpha = (x < 6 || x >= 58) ? 0 : (x < 8 || x >= 56) ? 128 : 255;
                break;
            }
            case kOpaque: alpha = 255; break;
            case kTransparent: alpha = 0; break;
            // Only this kind draws a second number per pixel, so its colours come from a different
            // stretch of the sequence than the other kinds.
            case kRandom: alpha = rng() & 0xFF; break;
        }
        row[static_cast<std::size_t>(i)] = rgb | (alpha << 24);
    }
    return row;
}

struct Rows {
    std::vector<TColor32> src, dst;
    // The destination is always an opaque row of the same length, so only the source's alpha
    // pattern differs between kinds.
    Rows(RowKind kind, int count) : src(MakeRow(kind, count)), dst(MakeRow(kOpaque, count)) {}
};

// Items are pixels: iterations times row length. The reporter's items_per_second is therefore
// pixels per second, which main divides by 1e6 to print Mpixel/s.
void Finish(benchmark::State& state, int count) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

void BM_BlendLine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    Rows r(static_cast<RowKind>(state.range(0)), count);
    for (auto _ : state) {
        mosaro::BlendSet.BlendLine(r.src.data(), r.dst.data(), count);
        // Makes the writes to dst count as observed, so the compiler cannot drop or merge the
        // repeated calls.
        benchmark::ClobberMemory();
    }
    Finish(state, count);
}

void BM_BlendLinePlain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    Rows r(static_cast<RowKind>(state.range(0)), count);
    // The plain function is fetched once, outside the loop, so each iteration times only the call
    // through the pointer.
    const auto blendLine = mosaro::PlainBlendFunctions().BlendLine;
    for (auto _ : state) {
        blendLine(r.src.data(), r.dst.data(), count);
        benchmark::ClobberMemory();
    }
    Finish(state, count);
}

void BM_BlendLineEx220(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    Rows r(static_cast<RowKind>(state.range(0)), count);
    for (auto _ : state) {
        // 220 is the master alpha; the pixman counterpart uses a solid mask with the same fraction
        // of full alpha.
        mosaro::BlendSet.BlendLineEx(r.src.data(), r.dst.data(), count, 220);
        benchmark::ClobberMemory();
    }
    Finish(state, count);
}

void BM_MergeLine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    Rows r(static_cast<RowKind>(state.range(0)), count);
    for (auto _ : state) {
        mosaro::BlendSet.MergeLine(r.src.data(), r.dst.data(), count);
        benchmark::ClobberMemory();
    }
    Finish(state, count);
}

void BM_Memcpy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    Rows r(static_cast<RowKind>(state.range(0)), count);
    for (auto _ : state) {
        // Copies the same count * 4 bytes that one blend pass reads, so the rates compare pixel
        // for pixel.
        std::memcpy(r.dst.data(), r.src.data(), r.src.size() * sizeof(TColor32));
        benchmark::ClobberMemory();
    }
    Finish(state, count);
}

// pixman works on premultiplied pixels; the same bytes serve for a speed comparison only.
void PixmanOver(benchmark::State& state, bool withMaster) {
    const int count = static_cast<int>(state.range(1));
    Rows r(static_cast<RowKind>(state.range(0)), count);
    // Each image is one row of count 32-bit pixels over the row vectors, with a stride of count *
    // 4 bytes. r outlives the images because they are unreferenced before the function returns.
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, count, 1, r.src.data(), count * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, count, 1, r.dst.data(), count * 4);
    // 220 * 257 = 56540 scales 8-bit 220 onto pixman's 16-bit channel, just as 255 * 257 = 65535.
    const pixman_color_t master = {0, 0, 0, 220 * 257};
    // Without a master the mask is null, which makes the call plain OVER of src onto dst.
    pixman_image_t* mask = withMaster ? pixman_image_create_solid_fill(&master) : nullptr;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, count, 1);
        benchmark::ClobberMemory();
    }
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);
    Finish(state, count);
}

void BM_PixmanOver(benchmark::State& state) { PixmanOver(state, false); }
void BM_PixmanOverMaster220(benchmark::State& state) { PixmanOver(state, true); }

// Registers eight argument pairs, kinds 0 to 3 each with 64 and 1920 pixels, giving run names such
// as BM_BlendLine/2/1920.
void Args(benchmark::internal::Benchmark* b) {
    for (int kind = kPiece; kind <= kRandom; ++kind)
        for (int count : {64, 1920}) b->Args({kind, count});
}

BENCHMARK(BM_BlendLine)->Apply(Args);
BENCHMARK(BM_BlendLinePlain)->Apply(Args);
BENCHMARK(BM_BlendLineEx220)->Apply(Args);
BENCHMARK(BM_MergeLine)->Apply(Args);
BENCHMARK(BM_Memcpy)->Apply(Args);
BENCHMARK(BM_PixmanOver)->Apply(Args);
BENCHMARK(BM_PixmanOverMaster220)->Apply(Args);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Rebuilds the run name the way Args registered it: rate("BM_Memcpy", 3, 64) looks up
    // "BM_Memcpy/3/64". A run that was filtered out or failed gives 0.
    auto rate = [&](const std::string& name, int kind, int count) {
        return reporter.MegaItemsPerSecond(name + "/" + std::to_string(kind) + "/" + std::to_string(count));
    };
    std::printf("\n%-12s %5s | %9s %9s %9s %9s | %9s %9s %9s | %8s %8s %8s %8s\n", "row", "px", "BlendLine",
                "LineEx220", "MergeLine", "plain", "memcpy", "pixman", "pixmanM", "x memcpy", "x pixman",
                "Ex x pxM", "Mrg x px");
    for (int kind = kPiece; kind <= kRandom; ++kind)
        for (int count : {64, 1920}) {
            const double blend = rate("BM_BlendLine", kind, count);
            const double ex = rate("BM_BlendLineEx220", kind, count);
            const double merge = rate("BM_MergeLine", kind, count);
            const double plain = rate("BM_BlendLinePlain", kind, count);
            const double copy = rate("BM_Memcpy", kind, count);
            const double pixman = rate("BM_PixmanOver", kind, count);
            const double pixmanM = rate("BM_PixmanOverMaster220", kind, count);
            // Each ratio is guarded, so a missing reference prints 0.00 instead of dividing by
            // zero. For example, blend 3000 against copy 6000 prints 0.50.
            std::printf("%-12s %5d | %9.0f %9.0f %9.0f %9.0f | %9.0f %9.0f %9.0f | %8.2f %8.2f %8.2f %8.2f\n",
                        kKindNames[kind], count, blend, ex, merge, plain, copy, pixman, pixmanM,
                        copy > 0 ? blend / copy : 0.0, pixman > 0 ? blend / pixman : 0.0,
                        pixmanM > 0 ? ex / pixmanM : 0.0, pixman > 0 ? merge / pixman : 0.0);
        }
    std::printf("(Mpixel/s; ratios: BlendLine against memcpy and pixman OVER, BlendLineEx against OVER with a "
                "solid 220 mask, MergeLine against OVER)\n");
    benchmark::Shutdown();
    return 0;
}
