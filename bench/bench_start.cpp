// The start of a game: from the JPEG bytes of a 3840 x 2400 photo to every piece ready (decode,
// resize to a 1920 x 1080 board, cut with four rotations, bevels, run-length data and shadows) at
// about 150, 500 and 1000 pieces, against the JPEG decode alone of the same bytes measured in the
// same run. The start is also measured on one thread, to show what the machine's cores give.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/PhotoPicture.h"
#include "bench/RecordingReporter.h"
#include "classlib/Jpeg.h"
#include "classlib/Random.h"
#include "classlib/ThreadPool.h"
#include "engine/Bevel.h"
#include "engine/Grid.h"
#include "engine/SpriteCreator.h"

namespace {

using namespace mosaro;

constexpr int kPhotoW = 3840, kPhotoH = 2400, kBoardW = 1920, kBoardH = 1080;

const std::vector<uint8_t>& PhotoJpeg() {
    static const std::vector<uint8_t> bytes = [] {
        TBitmap photo;
        bench::MakePhotoPicture(photo, kPhotoW, kPhotoH);
        return EncodeJpeg(photo, 90);
    }();
    return bytes;
}

void BM_DecodeJpeg(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = PhotoJpeg();
    for (auto _ : state) {
        TBitmap picture;
        DecodeJpeg(jpeg.data(), jpeg.size(), picture);
        benchmark::DoNotOptimize(picture.Bits());
    }
}

void StartGame(benchmark::State& state, unsigned threads) {
    const std::vector<uint8_t>& jpeg = PhotoJpeg();
    const int maxPieces = static_cast<int>(state.range(0));
    int pieces = 0;
    for (auto _ : state) {
        TBitmap picture;
        DecodeJpeg(jpeg.data(), jpeg.size(), picture);
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0;
        ComputeGrid(maxPieces * 2 / 3, maxPieces, picture.Width(), picture.Height(), cell, knob, cols, rows, scale,
                    kBoardW, kBoardH);
        TBevelPoly bevel;
        TMosaroSpriteCreator creator(picture);
        creator.SetBoardWidth(kBoardW);
        creator.SetBoardHeight(kBoardH);
        creator.BoardRect = {0, 0, kBoardW, kBoardH};
        creator.SetScale(scale);
        creator.BevelPoly = &bevel;
        creator.CutThreads = threads;
        SetRandSeed(3);
        creator.CreatePieces();
        pieces = creator.PiecesTotal;
        benchmark::DoNotOptimize(creator.Pieces.data());
    }
    state.counters["pieces"] = pieces;
}

void BM_StartGame(benchmark::State& state) { StartGame(state, 0); }
void BM_StartGameOneThread(benchmark::State& state) { StartGame(state, 1); }

BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGame)->Arg(150)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGameOneThread)->Arg(150)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double decode = reporter.TimePerIteration("BM_DecodeJpeg");
    std::printf("cores: %u\n", mosaro::TThreadPool::MachineThreads());
    const double first = reporter.TimePerIteration("BM_StartGame/150");
    if (decode > 0)
        for (const char* what : {"BM_StartGame", "BM_StartGameOneThread"})
            for (int n : {150, 500, 1000}) {
                const double t = reporter.TimePerIteration(std::string(what) + "/" + std::to_string(n));
                if (t <= 0) continue;
                std::printf("%s, about %d pieces: start / JPEG decode of the %d x %d photo: %.2f", what, n, kPhotoW,
                            kPhotoH, t / decode);
                if (first > 0 && std::string(what) == "BM_StartGame")
                    std::printf(" (growth %.2f for %.2f times the pieces)", t / first, n / 150.0);
                std::printf("\n");
            }
    benchmark::Shutdown();
    return 0;
}
