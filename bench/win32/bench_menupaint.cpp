// Laying out and painting menus the classic way, against one plain repaint (a fill) of the same
// area: a 30-item popup menu, and a 10-item menu bar after one caption change (the full-screen
// clock changes a caption every second; the target is at most 2 plain repaints of the bar).
//
//     wine64 build/win64/bench/win32/bench_menupaint.exe [repetitions per sample]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchMenus.h"
#include "bench/win32/BenchTiming.h"
#include "classlib/win32/GdiHandle.h"
#include "toolbars/TBPopup.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBPopupWindowWin.h"
#include "toolbars/win32/WindowsPlatform.h"

using namespace mosaro;

int main(int argc, char** argv) {
    InstallToolbarsWindowsPlatform();
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    constexpr int kSamples = 7;
    constexpr bool kFlushGdi = true;  // the painting of a sample counts in full
    TWindowDC screen(nullptr, GetDC(nullptr));
    TGdiBrush face(CreateSolidBrush(GetSysColor(COLOR_MENU)));

    // The popup: laid out afresh (measuring every item) and painted.
    TTBRootItem menu;
    bench::FillMenu(menu, 30, "&Menu command ");
    auto popup = MakePopupWindow<TTBPopupWindowWin>(nullptr, menu, false);
    auto& window = static_cast<TTBPopupWindowWin&>(*popup);
    const TSize size = popup->View().UpdatePositions();
    TMemoryDC popupDC(screen.Get());
    TGdiBitmap popupBitmap(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    const ScopedSelect selectPopup(popupDC.Get(), popupBitmap.Get());
    const RECT popupRect{0, 0, size.cx, size.cy};
    const double popupPaint = bench::Median(kSamples, n, [&](int) {
        popup->View().InvalidateSizes();
        popup->View().ValidatePositions();
        window.PaintClient(popupDC.Get());
    }, kFlushGdi);
    const double popupFill =
        bench::Median(kSamples, n, [&](int) { FillRect(popupDC.Get(), &popupRect, face.Get()); }, kFlushGdi);

    // The bar: one caption changes, the bar is laid out and painted again.
    TTBRootItem bar;
    TTBItem* clock = bench::FillClockBar(bar);
    bench::TBenchViewHost host(TBMenuFont(), false);
    TTBView view(nullptr, nullptr, &bar, &host, true, false, true);
    const TSize barSize = view.UpdatePositions();
    TMemoryDC barDC(screen.Get());
    TGdiBitmap barBitmap(CreateCompatibleBitmap(screen.Get(), barSize.cx, barSize.cy));
    const ScopedSelect selectBar(barDC.Get(), barBitmap.Get());
    const RECT barRect{0, 0, barSize.cx, barSize.cy};
    char text[16];
    const double barChange = bench::Median(kSamples, n, [&](int i) {
        std::snprintf(text, sizeof(text), "%.2d:%.2d:%.2d", i / 3600 % 100, i / 60 % 60, i % 60);
        clock->SetCaption(text);
        FillRect(barDC.Get(), &barRect, face.Get());
        TTBCanvas canvas(barDC.Get());
        view.DrawSubitems(canvas);
    }, kFlushGdi);
    const double barFill =
        bench::Median(kSamples, n, [&](int) { FillRect(barDC.Get(), &barRect, face.Get()); }, kFlushGdi);
    const double barRepaint = bench::Median(kSamples, n, [&](int) {
        FillRect(barDC.Get(), &barRect, face.Get());
        TTBCanvas canvas(barDC.Get());
        view.DrawSubitems(canvas);
    }, kFlushGdi);

    std::printf("median of %d samples of %d runs; ratios to one plain repaint (a fill) of the same area\n", kSamples, n);
    std::printf("30-item popup %d x %d, laid out and painted: %9.0f ns  x%7.2f\n", size.cx, size.cy, popupPaint,
                popupPaint / popupFill);
    std::printf("10-item bar %d x %d, caption change:        %9.0f ns  x%7.2f  (the bar's own paint x%.2f)\n",
                barSize.cx, barSize.cy, barChange, barChange / barFill, barRepaint / barFill);
    std::printf("caption change / the bar painted without the change: x%.2f (target: at most 2)\n",
                barChange / barRepaint);
    return 0;
}
