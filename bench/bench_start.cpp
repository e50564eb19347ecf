// The start of a game: from the JPEG bytes of a 3840 x 2400 photo to every piece ready (decode,
// resize to a 1920 x 1080 board, cut with four rotations, bevels, run-length data and shadows) at
// about 150, 500 and 1000 pieces, against the JPEG decode alone of the same bytes measured in the
// same run, and against the bare library decode of them into a buffer (the floor of any decode). The
// game decodes the photo only as large as the board needs (the library shrinks it while decoding)
// and resizes it in bands on every core. The start is also measured on one thread, to show what
// the machine's cores give.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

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

// The library alone: full size, BGRX rows straight into one buffer, default settings.
void BM_RawLibraryDecode(benchmark::State& state) {
    const std::vector<uint8_t>& jpeg = PhotoJpeg();
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        std::memset(&cinfo, 0, sizeof cinfo);
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&cinfo);
        const std::size_t stride = std::size_t{cinfo.output_width} * 4;
        pixels.resize(stride * cinfo.output_height);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void StartGame(benchmark::State& state, unsigned threads) {
    const std::vector<uint8_t>& jpeg = PhotoJpeg();
    const int maxPieces = static_cast<int>(state.range(0));
    int pieces = 0, reduction = 0;
    for (auto _ : state) {
        int32_t width = 0, height = 0;
        ReadJpegSize(jpeg.data(), jpeg.size(), width, height);
        int cell = 0, knob = 0, cols = 0, rows = 0;
        float scale = 0;
        ComputeGrid(maxPieces * 2 / 3, maxPieces, width, height, cell, knob, cols, rows, scale, kBoardW, kBoardH);
        TBevelPoly bevel;
        TMosaroSpriteCreator creator(width, height);
        creator.SetBoardWidth(kBoardW);
        creator.SetBoardHeight(kBoardH);
        creator.BoardRect = {0, 0, kBoardW, kBoardH};
        creator.SetScale(scale);
        creator.BevelPoly = &bevel;
        creator.CutThreads = threads;
        creator.PrepareGrid();
        reduction = JpegReductionFor(width, height, creator.PictureRect.Width(), creator.PictureRect.Height());
        DecodeJpeg(jpeg.data(), jpeg.size(), creator.Picture, reduction);
        SetRandSeed(3);
        creator.CreatePieces();
        pieces = creator.PiecesTotal;
        benchmark::DoNotOptimize(creator.Pieces.data());
    }
    state.counters["pieces"] = pieces;
    state.counters["reduction"] = reduction;
}

void BM_StartGame(benchmark::State& state) { StartGame(state, 0); }
void BM_StartGameOneThread(benchmark::State& state) { StartGame(state, 1); }

BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLibraryDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGame)->Arg(150)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGameOneThread)->Arg(150)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double decode = reporter.TimePerIteration("BM_DecodeJpeg");
    const double raw = reporter.TimePerIteration("BM_RawLibraryDecode");
    std::printf("cores: %u\n", mosaro::TThreadPool::MachineThreads());
    if (decode > 0 && raw > 0) std::printf("our JPEG decode / bare library decode: %.2f\n", decode / raw);
    const double first = reporter.TimePerIteration("BM_StartGame/150");
    if (decode > 0)
        for (const char* what : {"BM_StartGame", "BM_StartGameOneThread"})
            for (int n : {150, 500, 1000}) {
                const double t = reporter.TimePerIteration(std::string(what) + "/" + std::to_string(n));
                if (t <= 0) continue;
                std::printf("%s, about %d pieces: start / JPEG decode of the %d x %d photo: %.2f", what, n, kPhotoW,
                            kPhotoH, t / decode);
                if (raw > 0) std::printf(" (against the bare library decode: %.2f)", t / raw);
                if (first > 0 && std::string(what) == "BM_StartGame")
                    std::printf(" (growth %.2f for %.2f times the pieces)", t / first, n / 150.0);
                std::printf("\n");
            }
    benchmark::Shutdown();
    return 0;
}
