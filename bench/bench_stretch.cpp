// Nearest-neighbour stretching speed: TBitmap32's stretched Draw (opaque and blended) against
// pixman's nearest filter with a scale transform (SRC and OVER), measured in the same run, for a
// 640 x 480 picture drawn over 1920 x 1080 and a 4000 x 3000 picture shrunk to it. Prints
// Mpixel/s of destination pixels and the ratios after the runs.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "bench/RecordingReporter.h"
#include "imaging/Bitmap32.h"

namespace {

using mosaro::TBitmap32;
using mosaro::TRect;

// The source and destination sizes of one case. state.range(0) selects an entry of kSizes, and
// DenseRange(0, 1) runs both cases.
struct Size {
    int srcW, srcH, dstW, dstH;
};
// The first case enlarges 3x across and 2.25x down; the second shrinks about 2.08x across and
// 2.78x down.
const Size kSizes[] = {{640, 480, 1920, 1080}, {4000, 3000, 1920, 1080}};

// The seed comes from the size, so the same size always gets the same pixels. Opaque forces the
// alpha byte to 0xFF; otherwise the alpha is random, which exercises blending.
void FillRandom(TBitmap32& b, int w, int h, bool opaque) {
    b.SetSize(w, h);
    std::mt19937 rng(static_cast<unsigned>(w * 31 + h));
    for (int i = 0; i < w * h; ++i) b.Bits()[i] = opaque ? rng() | 0xFF000000u : rng();
}

// Counts destination pixels, so the rates of an enlarging case and a shrinking case are in the
// same units.
void Finish(benchmark::State& state, const Size& s) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * s.dstW * s.dstH);
}

void Ours(benchmark::State& state, bool blend) {
    const Size& s = kSizes[state.range(0)];
    TBitmap32 src, dst;
    // The source is opaque only for the opaque draw.
    FillRandom(src, s.srcW, s.srcH, !blend);
    FillRandom(dst, s.dstW, s.dstH, true);
    src.SetStretchFilter(mosaro::sfNearest);
    src.SetDrawMode(blend ? mosaro::dmBlend : mosaro::dmOpaque);
    const TRect dstRect{0, 0, s.dstW, s.dstH};
    for (auto _ : state) {
        // Maps the whole source bounds onto the whole destination.
        dst.Draw(dstRect, src.GetBoundsRect(), src);
        benchmark::ClobberMemory();
    }
    Finish(state, s);
}
void BM_Nearest(benchmark::State& state) { Ours(state, false); }
void BM_NearestBlend(benchmark::State& state) { Ours(state, true); }

// pixman maps destination to source through the inverse scale; its pixels are premultiplied, so
// the blended comparison is one of speed only.
void Pixman(benchmark::State& state, pixman_op_t op) {
    const Size& s = kSizes[state.range(0)];
    TBitmap32 src, dst;
    FillRandom(src, s.srcW, s.srcH, op == PIXMAN_OP_SRC);
    FillRandom(dst, s.dstW, s.dstH, true);
    // Both pixman images use the TBitmap32 buffers in place, with a stride of width * 4, so src
    // and dst must outlive ps and pd; they are released before the bitmaps go out of scope.
    pixman_image_t* ps = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.srcW, s.srcH, src.Bits(), s.srcW * 4);
    pixman_image_t* pd = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.dstW, s.dstH, dst.Bits(), s.dstW * 4);
    pixman_transform_t t;
    // The transform maps destination to source, so the scale is source over destination: 640 /
    // 1920 = 0.333 across in the first case.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(static_cast<double>(s.srcW) / s.dstW),
                                pixman_double_to_fixed(static_cast<double>(s.srcH) / s.dstH));
    pixman_image_set_transform(ps, &t);
    pixman_image_set_filter(ps, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(op, ps, nullptr, pd, 0, 0, 0, 0, 0, 0, s.dstW, s.dstH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(pd);
    pixman_image_unref(ps);
    Finish(state, s);
}
void BM_PixmanNearest(benchmark::State& state) { Pixman(state, PIXMAN_OP_SRC); }
void BM_PixmanNearestOver(benchmark::State& state) { Pixman(state, PIXMAN_OP_OVER); }

BENCHMARK(BM_Nearest)->DenseRange(0, 1);
BENCHMARK(BM_PixmanNearest)->DenseRange(0, 1);
BENCHMARK(BM_NearestBlend)->DenseRange(0, 1);
BENCHMARK(BM_PixmanNearestOver)->DenseRange(0, 1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names match the suffixed forms that DenseRange gives, such as "BM_Nearest/0".
    auto rate = [&](const std::string& name, int size) {
        return reporter.MegaItemsPerSecond(name + "/" + std::to_string(size));
    };
    std::printf("\n%-22s | %9s %9s %8s | %9s %9s %8s\n", "stretch", "opaque", "pixman", "ratio", "blend",
                "pxOVER", "ratio");
    for (int i = 0; i < 2; ++i) {
        const Size& s = kSizes[i];
        const double ours = rate("BM_Nearest", i), pixman = rate("BM_PixmanNearest", i);
        const double blend = rate("BM_NearestBlend", i), over = rate("BM_PixmanNearestOver", i);
        char name[32];
        std::snprintf(name, sizeof name, "%dx%d->%dx%d", s.srcW, s.srcH, s.dstW, s.dstH);
        // A missing pixman rate prints a ratio of 0 rather than dividing by zero.
        std::printf("%-22s | %9.0f %9.0f %7.2fx | %9.0f %9.0f %7.2fx\n", name, ours, pixman,
                    pixman > 0 ? ours / pixman : 0.0, blend, over, over > 0 ? blend / over : 0.0);
    }
    std::printf("(Mpixel/s of destination pixels; ratio = ours / pixman's nearest filter, above 1 is faster)\n");
    benchmark::Shutdown();
    return 0;
}
