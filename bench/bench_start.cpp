// The start of a game: from the JPEG bytes of a 3840 x 2400 photo to every piece ready (decode,
// resize to a 1920 x 1080 board, cut with four rotations, bevels, run-length data and shadows) at
// about 150, 500 and 1000 pieces, against the JPEG decode alone of the same bytes measured in the
// same run, and against the bare library decode of them into a buffer (the floor of any decode). The
// game decodes the photo only as large as the board needs (the library shrinks it while decoding)
// and resizes it in bands on every core. The start is also measured on one thread, to show what
// the machine's cores give.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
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

// The wallpaper photo the set-up fetched; empty when there is none.
const std::vector<uint8_t>& WallpaperJpeg() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> data;
#ifdef MOSARO_BENCH_PHOTO
        std::ifstream in(MOSARO_BENCH_PHOTO, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
#endif
        return data;
    }();
    return bytes;
}

void DecodeJpegOf(benchmark::State& state, const std::vector<uint8_t>& jpeg, int reduction = 1) {
    for (auto _ : state) {
        TBitmap picture;
        DecodeJpeg(jpeg.data(), jpeg.size(), picture, reduction);
        benchmark::DoNotOptimize(picture.Bits());
    }
}

// The library alone: full size, BGRX rows straight into one buffer, default settings.
void RawLibraryDecodeOf(benchmark::State& state, const std::vector<uint8_t>& jpeg) {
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
        // A fresh buffer every time, as any decode of a new photo needs one.
        const std::size_t stride = std::size_t{cinfo.output_width} * 4;
        const std::unique_ptr<uint8_t[]> pixels(new uint8_t[stride * cinfo.output_height]);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.get() + stride * cinfo.output_scanline;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.get());
    }
}

void StartGameOf(benchmark::State& state, const std::vector<uint8_t>& jpeg, unsigned threads) {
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

void BM_DecodeJpeg(benchmark::State& state) { DecodeJpegOf(state, PhotoJpeg()); }
void BM_RawLibraryDecode(benchmark::State& state) { RawLibraryDecodeOf(state, PhotoJpeg()); }
void BM_StartGame(benchmark::State& state) { StartGameOf(state, PhotoJpeg(), 0); }
void BM_StartGameOneThread(benchmark::State& state) { StartGameOf(state, PhotoJpeg(), 1); }

// The same on the wallpaper photo, registered when there is one. A real photo takes long to decode
// and the machine may be busy: each is run three times and the median counts.
void RegisterWallpaper() {
    const std::vector<uint8_t>& jpeg = WallpaperJpeg();
    if (jpeg.empty()) return;
    int32_t width = 0, height = 0;
    ReadJpegSize(jpeg.data(), jpeg.size(), width, height);
    std::printf("wallpaper photo: %d x %d, %zu bytes\n", width, height, jpeg.size());
    auto median = [](benchmark::internal::Benchmark* b) {
        b->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    };
    median(benchmark::RegisterBenchmark("BM_DecodeJpeg/wallpaper",
                                        [](benchmark::State& s) { DecodeJpegOf(s, WallpaperJpeg()); }));
    median(benchmark::RegisterBenchmark("BM_RawLibraryDecode/wallpaper",
                                        [](benchmark::State& s) { RawLibraryDecodeOf(s, WallpaperJpeg()); }));
    // The decode alone as the start does it at about 150 pieces (halved while decoding).
    median(benchmark::RegisterBenchmark("BM_DecodeJpegHalved/wallpaper",
                                        [](benchmark::State& s) { DecodeJpegOf(s, WallpaperJpeg(), 2); }));
    median(benchmark::RegisterBenchmark("BM_StartGame/wallpaper",
                                        [](benchmark::State& s) { StartGameOf(s, WallpaperJpeg(), 0); })
               ->Arg(150)
               ->Arg(1000));
}

// The puzzle picture the pieces are cut from, from the full-size decode and from the decode the
// start uses, side by side in $MOSARO_SHOTS/start-board-full-reduced.bmp, with their differences.
void CompareBoards(int maxPieces) {
    const char* shots = std::getenv("MOSARO_SHOTS");
    if (shots == nullptr || *shots == 0) return;
    const std::vector<uint8_t>& jpeg = PhotoJpeg();
    int32_t width = 0, height = 0;
    ReadJpegSize(jpeg.data(), jpeg.size(), width, height);
    int cell = 0, knob = 0, cols = 0, rows = 0;
    float scale = 0;
    ComputeGrid(maxPieces * 2 / 3, maxPieces, width, height, cell, knob, cols, rows, scale, kBoardW, kBoardH);
    TBitmap boards[2];
    int reduction = 1;
    for (int i = 0; i < 2; ++i) {
        TMosaroSpriteCreator creator(width, height);
        creator.SetBoardWidth(kBoardW);
        creator.SetBoardHeight(kBoardH);
        creator.SetScale(scale);
        creator.PrepareGrid();
        if (i == 1) reduction = JpegReductionFor(width, height, creator.PictureRect.Width(), creator.PictureRect.Height());
        DecodeJpeg(jpeg.data(), jpeg.size(), creator.Picture, i == 0 ? 1 : reduction);
        creator.PreparePicture();
        boards[i].Assign(creator.WorkPicture);
    }
    const int32_t w = boards[0].Width(), h = boards[0].Height();
    TBitmap both;
    both.SetPixelFormat(pf24bit);
    both.SetSize(2 * w + 8, h);
    int largest = 0;
    double sum = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t a = boards[0].ScanLine(y)[x], b = boards[1].ScanLine(y)[x];
            both.ScanLine(y)[x] = a;
            both.ScanLine(y)[w + 8 + x] = b;
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
                largest = std::max(largest, d);
                sum += d;
            }
        }
    both.SaveToFile(std::string(shots) + "/start-board-full-reduced.bmp");
    std::printf("board %d x %d at about %d pieces, full decode against 1/%d decode: largest channel difference %d, "
                "mean %.2f\n",
                w, h, maxPieces, reduction, largest, sum / (3.0 * w * h));
}

BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLibraryDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGame)->Arg(150)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGameOneThread)->Arg(150)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RegisterWallpaper();
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CompareBoards(150);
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
    const double wallDecode = reporter.TimePerIteration("BM_DecodeJpeg/wallpaper/repeats:3");
    const double wallRaw = reporter.TimePerIteration("BM_RawLibraryDecode/wallpaper/repeats:3");
    if (wallDecode > 0) {
        if (wallRaw > 0)
            std::printf("wallpaper photo: bare library decode / our full decode: %.2f (the limit of a full decode)\n",
                        wallRaw / wallDecode);
        const double halved = reporter.TimePerIteration("BM_DecodeJpegHalved/wallpaper/repeats:3");
        if (halved > 0)
            std::printf("wallpaper photo: halved decode / our full decode: %.2f (the floor of the start)\n",
                        halved / wallDecode);
        for (int n : {150, 1000}) {
            const double t = reporter.TimePerIteration("BM_StartGame/wallpaper/" + std::to_string(n) + "/repeats:3");
            if (t <= 0) continue;
            std::printf("wallpaper photo, about %d pieces: start / our full decode of the file: %.2f", n, t / wallDecode);
            if (wallRaw > 0) std::printf(" (against the bare library decode: %.2f)", t / wallRaw);
            std::printf("\n");
        }
    }
    benchmark::Shutdown();
    return 0;
}
