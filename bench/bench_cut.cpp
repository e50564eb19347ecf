// Cutting a Hard puzzle (101 to 150 pieces) from a 1600 x 1200 picture on a 1024 x 768 board:
// every piece in all four rotations with bevels, run-length data and its shadow, against the
// resize of the same picture to the puzzle's size measured in the same run (work on the same
// pixels that, unlike a copy of a few megabytes, does not run faster whenever the copy happens to
// find its bytes in the cache). The memcpy of the picture is still shown for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/RecordingReporter.h"
#include "classlib/Bitmap.h"
#include "classlib/Random.h"
#include "engine/Bevel.h"
#include "engine/Grid.h"
#include "engine/Resize.h"
#include "engine/SpriteCreator.h"

namespace {

constexpr int kPictureW = 1600, kPictureH = 1200, kBoardW = 1024, kBoardH = 768;

const mosaro::TBitmap& Picture() {
    static mosaro::TBitmap picture;
    if (picture.Empty()) {
        picture.SetPixelFormat(mosaro::pf24bit);
        picture.SetSize(kPictureW, kPictureH);
        for (int y = 0; y < kPictureH; ++y)
            for (int x = 0; x < kPictureW; ++x)
                picture.ScanLine(y)[x] =
                    (static_cast<uint32_t>(x * 2654435761u) ^ static_cast<uint32_t>(y * 40503u)) >> 8;
    }
    return picture;
}

float HardScale() {
    int cell = 0, knob = 0, cols = 0, rows = 0;
    float scale = 0;
    mosaro::ComputeGrid(101, 150, kPictureW, kPictureH, cell, knob, cols, rows, scale, kBoardW, kBoardH);
    return scale;
}

void Configure(mosaro::TMosaroSpriteCreator& creator, mosaro::TBevelPoly& bevel) {
    creator.SetBoardWidth(kBoardW);
    creator.SetBoardHeight(kBoardH);
    creator.BoardRect = {0, 0, kBoardW, kBoardH};
    creator.SetScale(HardScale());
    creator.BevelPoly = &bevel;
    mosaro::SetRandSeed(1);
}

// The whole set-up of the pieces: resizing the picture, lifting black, cutting.
void BM_CreatePiecesHard(benchmark::State& state) {
    int pieces = 0;
    for (auto _ : state) {
        mosaro::TBevelPoly bevel;
        mosaro::TMosaroSpriteCreator creator(Picture());
        Configure(creator, bevel);
        creator.CreatePieces();
        pieces = creator.PiecesTotal;
        benchmark::DoNotOptimize(creator.Pieces.data());
    }
    state.counters["pieces"] = pieces;
}

// The cut alone, on a prepared picture.
void BM_CutPiecesHard(benchmark::State& state) {
    mosaro::TBevelPoly bevel;
    mosaro::TMosaroSpriteCreator creator(Picture());
    Configure(creator, bevel);
    creator.PreparePicture();
    for (auto _ : state) {
        mosaro::SetRandSeed(1);
        creator.CutPieces();
        benchmark::DoNotOptimize(creator.Pieces.data());
    }
    state.counters["pieces"] = creator.PiecesTotal;
}

// The reference: the picture resized once to the size the cut works on, as preparing it does.
void BM_ResizePicture(benchmark::State& state) {
    mosaro::TBevelPoly bevel;
    mosaro::TMosaroSpriteCreator creator(Picture());
    Configure(creator, bevel);
    creator.PreparePicture();
    const mosaro::TRect rect = creator.PictureRect;
    for (auto _ : state) {
        mosaro::TBitmap resized;
        mosaro::ResizeBitmap(Picture(), resized, rect.Width(), rect.Height(), 0);
        benchmark::DoNotOptimize(resized.Bits());
    }
}

void BM_MemcpyPicture(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(kPictureW) * kPictureH * 4;
    std::vector<uint8_t> src(bytes, 1), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

BENCHMARK(BM_CreatePiecesHard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutPiecesHard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double resize = reporter.TimePerIteration("BM_ResizePicture");
    const double copy = reporter.TimePerIteration("BM_MemcpyPicture");
    for (const char* name : {"BM_CreatePiecesHard", "BM_CutPiecesHard"}) {
        const double t = reporter.TimePerIteration(name);
        if (t <= 0) continue;
        if (resize > 0)
            std::printf("%s / resize of the %d x %d picture to the puzzle: %.2f\n", name, kPictureW, kPictureH,
                        t / resize);
        if (copy > 0)
            std::printf("%s per rotation / memcpy of the picture (cache-dependent): %.1f\n", name, t / 4.0 / copy);
    }
    benchmark::Shutdown();
    return 0;
}
