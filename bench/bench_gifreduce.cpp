// Colour reduction of a true-colour picture to a GIF palette: ours (octree palette, nearest colour
// through the 5-6-5 cache, error diffusion) against giflib's median-cut quantizer on the same
// picture in the same run. The algorithms differ, so throughput is reported with the PSNR of each
// result against the source, not as identity.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/RecordingReporter.h"
#include "classlib/Random.h"
#include "gif/GifColorReduction.h"

namespace {

using namespace mosaro;

// Every benchmark below counts its items as iterations times these 1024 x 768 = 786432 pixels, so
// the Mpx/s figures of the octree runs, giflib and the dither-only run can be compared directly.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Smooth colour fields with a little noise, like a photograph.
const std::vector<uint32_t>& Photo() {
    // Built once, on the first call, and shared by every benchmark, so each method reduces the
    // same pixels; each benchmark calls Photo() before its timing loop, so building the picture is
    // never timed.
    static const std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> v(static_cast<std::size_t>(kWidth) * kHeight);
        // Created before the loops so that every Random(17) draw below comes after the fixed seed
        // 11, which gives the same picture on every run.
        ScopedRandSeed seed(11);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                auto channel = [&](double fx, double fy, double phase) {
                    // The wave part alone spans 127.5 - 110 = 17.5 to 127.5 + 110 = 237.5; the
                    // Random term shifts it, and the clamp keeps the sum in 0..255 before it is
                    // truncated. Example for the first channel at x = y = 0: sin(0.3) * cos(-0.3)
                    // = 0.2823, times 110 is 31.05, giving 158.55 before noise.
                    const double s = 127.5 + 110 * std::sin(x * fx + phase) * std::cos(y * fy - phase) + Random(17) - 8;
                    return static_cast<uint32_t>(std::clamp(s, 0.0, 255.0));
                };
                // The first channel goes in bits 16..23, the second in bits 8..15 and the third in
                // bits 0..7, with the top byte left zero; Psnr and BM_Giflib unpack them in the
                // same order.
                v[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
                    channel(0.011, 0.007, 0.3) << 16 | channel(0.005, 0.013, 1.1) << 8 | channel(0.017, 0.003, 2.0);
            }
        return v;
    }();
    return pixels;
}

// Expects one index per source pixel, with each index naming an entry of the palette. It sums the
// squared red, green and blue errors and divides by three times the pixel count. Example: an MSE
// of 25 gives 10 * log10(65025 / 25) = 34.15 dB. An exact match returns 99 instead of dividing by
// zero.
double Psnr(const std::vector<uint32_t>& source, const std::vector<uint8_t>& indices, const TGIFPalette& palette) {
    double sum = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const TGIFColor c = palette[indices[i]];
        const int d[3] = {static_cast<int>((source[i] >> 16) & 0xFF) - c.Red, static_cast<int>((source[i] >> 8) & 0xFF) - c.Green,
                          static_cast<int>(source[i] & 0xFF) - c.Blue};
        sum += d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    }
    const double mse = sum / (3.0 * static_cast<double>(source.size()));
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The method and mode arrive as ints from main's registrations. Each pass replaces out, and the
// PSNR and colour count are taken from the last pass, after the timing loop.
void BM_Ours(benchmark::State& state, int method, int mode) {
    const std::vector<uint32_t>& photo = Photo();
    TGIFIndexedPicture out;
    for (auto _ : state) {
        out = ReduceColorsIndexed(photo, kWidth, kHeight, method, mode, 8, nullptr);
        // This keeps the reduction from being dropped as unused.
        benchmark::DoNotOptimize(out.Pixels.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
    state.counters["PSNR_dB"] = Psnr(photo, out.Pixels, out.Palette);
    state.counters["colours"] = static_cast<double>(out.Palette.size());
}

// giflib takes separate red, green and blue planes. The split into planes is done once, before the
// timing loop, so only the quantization is timed.
void BM_Giflib(benchmark::State& state) {
    const std::vector<uint32_t>& photo = Photo();
    std::vector<GifByteType> r(photo.size()), g(photo.size()), b(photo.size()), out(photo.size());
    for (std::size_t i = 0; i < photo.size(); ++i) {
        // The cast to GifByteType keeps the low 8 bits, so shifting by 16, by 8 and by 0 gives
        // red, green and blue.
        r[i] = static_cast<GifByteType>(photo[i] >> 16);
        g[i] = static_cast<GifByteType>(photo[i] >> 8);
        b[i] = static_cast<GifByteType>(photo[i]);
    }
    GifColorType map[256];
    int size = 256;
    for (auto _ : state) {
        // The size is passed by pointer and the call may change it, so it is set back to 256 to
        // make every pass ask for the same palette size.
        size = 256;
        if (GifQuantizeBuffer(kWidth, kHeight, &size, r.data(), g.data(), b.data(), out.data(), map) != GIF_OK)
            state.SkipWithError("giflib failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
    TGIFPalette palette;
    // Only the first size entries of map are used. Copying them into a TGIFPalette lets giflib's
    // result be scored by the same Psnr as ours.
    for (int i = 0; i < size; ++i) palette.push_back({map[i].Red, map[i].Green, map[i].Blue});
    state.counters["PSNR_dB"] = Psnr(photo, out, palette);
    state.counters["colours"] = size;
}

// Error diffusion alone: the web-safe lookup is a few integer operations.
void BM_DitherOnly(benchmark::State& state) {
    const std::vector<uint32_t>& photo = Photo();
    TNetscapeColorLookup lookup;
    for (auto _ : state) {
        // Built inside the loop, so each pass starts with a new error state, and building it is
        // part of the measured time.
        TFloydSteinbergDitherer ditherer(kWidth, lookup);
        uint64_t sum = 0;
        for (int y = 0; y < kHeight; ++y) {
            const uint32_t* row = photo.data() + static_cast<std::size_t>(y) * kWidth;
            // The ditherer, not a counter, supplies the column, so it decides the order in which a
            // row is scanned; the row ends when Column() falls outside 0..kWidth-1.
            for (int x = ditherer.Column(); x >= 0 && x < kWidth; x = ditherer.Column()) {
                int cr, cg, cb;
                // The returned values are summed so the work can't be discarded; the cr, cg and cb
                // outputs are not used.
                sum += static_cast<uint64_t>(ditherer.Dither((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF, cr, cg, cb));
            }
            // This is called after each row, before Column() is asked for the next row's first
            // column.
            ditherer.NextLine();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

}  // namespace

// The method and mode enums are cast to int and bound as extra arguments of BM_Ours, so one
// function serves three registrations.
int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_OctreeNearest", BM_Ours, static_cast<int>(crOctree), static_cast<int>(dtNearest))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OctreeFloydSteinberg", BM_Ours, static_cast<int>(crOctree), static_cast<int>(dtFloydSteinberg))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WebSafeFloydSteinberg", BM_Ours, static_cast<int>(crWebSafe), static_cast<int>(dtFloydSteinberg))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GiflibMedianCut", BM_Giflib)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DitherOnly", BM_DitherOnly)->Unit(benchmark::kMillisecond);
    // Runs after the registrations so that flags such as a benchmark filter apply to them.
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.MegaItemsPerSecond("BM_OctreeNearest");
    const double theirs = reporter.MegaItemsPerSecond("BM_GiflibMedianCut");
    // The comparison is printed only when both rates are positive, for example when neither
    // benchmark was filtered out.
    if (ours > 0 && theirs > 0)
        std::printf("\nOctree palette + nearest colour against giflib's median cut, same picture, same run:\n"
                    "  ours %.1f Mpx/s   giflib %.1f Mpx/s   ratio %.2fx (>= 1.0: at least as fast)\n",
                    ours, theirs, ours / theirs);
    const double dither = reporter.MegaItemsPerSecond("BM_DitherOnly");
    // Converts Mpx/s to ns per pixel: at 250 Mpx/s, 1000 / 250 = 4 ns.
    if (dither > 0) std::printf("  Floyd-Steinberg to the web-safe cube alone: %.1f ns per pixel\n", 1000.0 / dither);
    return 0;
}
