// Laying out menus, against one plain repaint (a fill) of the same area: a 30-item popup menu,
// and a 10-item menu bar re-measured after one caption change (the full-screen clock changes a
// caption every second). The target: a caption change costs at most 2 plain repaints of the bar.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchMenus.h"
#include "bench/RecordingReporter.h"
#include "imaging/Bitmap32.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBView.h"

namespace {

using namespace mosaro;
using mosaro::bench::FillMenu;

TSize popupSize;
TSize barSize;

void BM_LayoutPopup30(benchmark::State& state) {
    TTBRootItem root;
    FillMenu(root, 30, "&Menu command ");
    auto popup = MakePopupWindow<TTBHeadlessPopupWindow>(nullptr, root, false);
    TTBView& view = popup->View();
    for (auto _ : state) {
        view.InvalidateSizes();  // measured afresh, as when the popup opens
        popupSize = view.UpdatePositions();
        benchmark::DoNotOptimize(popupSize);
    }
}

// The peer: one plain repaint (a fill) of an area of Size.
void RepaintArea(benchmark::State& state, TSize size) {
    TBitmap32 area;
    area.SetSize(size.cx, size.cy);
    for (auto _ : state) {
        area.Clear(0xFFF0F0F0);
        benchmark::ClobberMemory();
    }
}

void BM_RepaintPopupArea(benchmark::State& state) { RepaintArea(state, popupSize); }

void BM_BarCaptionChange(benchmark::State& state) {
    TTBRootItem root;
    TTBItem* clock = bench::FillClockBar(root);
    bench::TBenchViewHost host({}, true);
    TTBView bar(nullptr, nullptr, &root, &host, true, false, true);
    barSize = bar.UpdatePositions();
    int seconds = 0;
    char text[16];
    for (auto _ : state) {
        ++seconds;
        std::snprintf(text, sizeof(text), "%.2d:%.2d:%.2d", seconds / 3600 % 100, seconds / 60 % 60, seconds % 60);
        clock->SetCaption(text);  // re-measures and lays out the bar
        benchmark::DoNotOptimize(bar.ValidPositions());
    }
}

void BM_RepaintBarArea(benchmark::State& state) { RepaintArea(state, barSize); }

BENCHMARK(BM_LayoutPopup30);
BENCHMARK(BM_RepaintPopupArea);
BENCHMARK(BM_BarCaptionChange);
BENCHMARK(BM_RepaintBarArea);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mosaro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layout = reporter.TimePerIteration("BM_LayoutPopup30");
    const double popupFill = reporter.TimePerIteration("BM_RepaintPopupArea");
    const double caption = reporter.TimePerIteration("BM_BarCaptionChange");
    const double barFill = reporter.TimePerIteration("BM_RepaintBarArea");
    if (layout > 0 && popupFill > 0)
        std::printf("30-item popup layout / plain repaint of its %d x %d area: %.2f\n", popupSize.cx, popupSize.cy,
                    layout / popupFill);
    if (caption > 0 && barFill > 0)
        std::printf("bar caption change / plain repaint of its %d x %d area: %.2f (target at most 2)\n", barSize.cx,
                    barSize.cy, caption / barFill);
    benchmark::Shutdown();
    return 0;
}
