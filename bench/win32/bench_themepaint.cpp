// Painting menus through each theme's operations, off-screen: a 10-item menu bar (one item hot)
// and a 20-item popup menu (its border, one hot item, a checked one, separators, a disabled one),
// against one plain fill of the same area and against each other.
//
//     wine64 build/win64/bench/win32/bench_themepaint.exe [repetitions per sample]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/win32/BenchTiming.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowsPlatform.h"
#include "imaging/win32/WindowsPlatform.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "themes/win32/TXStripesTheme.h"
#include "themes/win32/TXThemeDrawing.h"
#include "themes/win32/WindowsPlatform.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/WindowsPlatform.h"

using namespace mosaro;

namespace {

// Ten bar items of 60 starting at x = 2 end at x = 602, which fits inside the 640-wide bar.
constexpr int kBarWidth = 640, kBarHeight = 22, kItemWidth = 60;
// kColumn is the left strip of each popup row that holds the check glyph; the caption starts 4
// pixels past it.
constexpr int kPopupWidth = 220, kRow = 18, kPopupItems = 20, kColumn = 20;

// Every item gets ioAppActive and the same popup margin, so each theme is given identical input.
TTXItemInfo MenuItem(TTXViewType view, uint32_t options, bool enabled, uint8_t hover, bool checked = false) {
    TTXItemInfo info{};
    info.ViewType = view;
    info.ItemOptions = options | ioAppActive;
    info.Enabled = enabled;
    info.HoverKind = hover;
    info.Checked = checked;
    info.PopupMargin = kColumn;
    return info;
}

void PaintBar(TTXTheme& theme, HDC dc) {
    TTBCanvas canvas(dc);
    const TRect bar{0, 0, kBarWidth, kBarHeight};
    theme.PaintBackgnd(canvas, {}, bar, bar, theme.GetViewColor(vtMenuBar), false, vtMenuBar);
    for (int i = 0; i < 10; ++i) {
        // Item 3 alone is hot. For example, its rectangle is x 182 to 242 and y 2 to 20.
        const TTXItemInfo info = MenuItem(vtMenuBar, ioToolbarStyle | ioSubmenuItems, true, i == 3 ? hkMouse : hkNone);
        const TRect r{2 + i * kItemWidth, 2, 2 + (i + 1) * kItemWidth, kBarHeight - 2};
        theme.PaintButton(canvas, r, info);
        canvas.SetTextColor(TXColorRef(theme.GetItemTextColor(info)));
        theme.PaintCaption(canvas, r, info, "&Menu", DT_SINGLELINE | DT_VCENTER | DT_CENTER, false);
    }
}

// Six plus 20 rows of 18 gives 366 pixels, so the popup bitmap and its fill cover the same area
// that is painted.
int PopupHeight() { return 6 + kPopupItems * kRow; }

void PaintPopup(TTXTheme& theme, HDC dc) {
    TTBCanvas canvas(dc);
    TTXPopupInfo popup{};
    popup.ViewType = vtPopupMenu;
    // The border size must be known before painting the frame, since the client rectangle is inset
    // by it.
    theme.GetViewBorder(vtPopupMenu, popup.BorderSize);
    const TRect window{0, 0, kPopupWidth, PopupHeight()};
    theme.PaintPopupNCArea(canvas, window, popup);
    // The client area is inset by the border on every side, and rows are stacked from its top.
    const TRect client{popup.BorderSize.X, popup.BorderSize.Y, kPopupWidth - popup.BorderSize.X,
                       PopupHeight() - popup.BorderSize.Y};
    theme.PaintBackgnd(canvas, {}, client, client, theme.GetViewColor(vtPopupMenu), false, vtPopupMenu);
    for (int i = 0; i < kPopupItems; ++i) {
        const TRect r{client.Left, client.Top + i * kRow, client.Right, client.Top + (i + 1) * kRow};
        // Rows 4, 9, 14 and 19 are separators, which leaves 16 painted items.
        if (i % 5 == 4) {
            theme.PaintSeparator(canvas, r, MenuItem(vtPopupMenu, 0, true, hkNone), true, false);
            continue;
        }
        // Row 7 is hot and has a submenu, row 12 is disabled, and row 2 is checked.
        const TTXItemInfo info =
            MenuItem(vtPopupMenu, i == 7 ? ioSubmenuItems : 0, i != 12, i == 7 ? hkMouse : hkNone, i == 2);
        theme.PaintMenuItem(canvas, r, info);
        if (info.Checked) theme.PaintCheckGlyph(canvas, {r.Left, r.Top, r.Left + kColumn, r.Bottom}, info);
        canvas.SetTextColor(TXColorRef(theme.GetItemTextColor(info)));
        theme.PaintCaption(canvas, {r.Left + kColumn + 4, r.Top, r.Right, r.Bottom}, info, "Menu &command",
                           DT_SINGLELINE | DT_VCENTER, false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    InstallClasslibWindowsPlatform();
    InstallImagingWindowsPlatform();
    InstallToolbarsWindowsPlatform();
    InstallThemesWindowsPlatform();
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    constexpr int kSamples = 7;
    constexpr bool kFlushGdi = true;
    // The inner block destroys the themes, DCs and bitmaps before StopThemeManager runs.
    StartThemeManager();
    {
        TWindowDC screen(nullptr, GetDC(nullptr));
        TMemoryDC barDC(screen.Get()), popupDC(screen.Get());
        TGdiBitmap barBitmap(CreateCompatibleBitmap(screen.Get(), kBarWidth, kBarHeight));
        TGdiBitmap popupBitmap(CreateCompatibleBitmap(screen.Get(), kPopupWidth, PopupHeight()));
        const ScopedSelect selectBar(barDC.Get(), barBitmap.Get());
        const ScopedSelect selectPopup(popupDC.Get(), popupBitmap.Get());
        TGdiBrush face(CreateSolidBrush(GetSysColor(COLOR_MENU)));
        const RECT barRect{0, 0, kBarWidth, kBarHeight}, popupRect{0, 0, kPopupWidth, PopupHeight()};
        // These fills are the baseline for the fill ratios of every theme.
        const double barFill =
            bench::Median(kSamples, n, [&](int) { FillRect(barDC.Get(), &barRect, face.Get()); }, kFlushGdi);
        const double popupFill =
            bench::Median(kSamples, n, [&](int) { FillRect(popupDC.Get(), &popupRect, face.Get()); }, kFlushGdi);

        struct TCase {
            const char* Name;
            std::unique_ptr<TTXTheme> Theme;
            double Bar = 0, Popup = 0;
        };
        // cases[0] is the reference for the Default ratio column, so Default always prints x1.00
        // there.
        TCase cases[] = {{"Default", std::make_unique<TTXDefaultTheme>("Default")},
                         {"OfficeXP", std::make_unique<TTXOfficeXPTheme>("OfficeXP")},
                         {"Stripes", std::make_unique<TTXStripesTheme>("Stripes")}};
        for (TCase& c : cases) {
            // Every theme paints into the same bitmaps, so the timings differ only by theme.
            c.Bar = bench::Median(kSamples, n, [&](int) { PaintBar(*c.Theme, barDC.Get()); }, kFlushGdi);
            c.Popup = bench::Median(kSamples, n, [&](int) { PaintPopup(*c.Theme, popupDC.Get()); }, kFlushGdi);
        }
        std::printf("median of %d samples of %d runs; ratios to one plain fill of the same area and to \"Default\"\n",
                    kSamples, n);
        for (const TCase& c : cases) {
            std::printf("%-9s 10-item bar %d x %d: %9.0f ns  x%6.2f fill  x%5.2f Default\n", c.Name, kBarWidth,
                        kBarHeight, c.Bar, c.Bar / barFill, c.Bar / cases[0].Bar);
            std::printf("%-9s 20-item popup %d x %d: %9.0f ns  x%6.2f fill  x%5.2f Default\n", c.Name, kPopupWidth,
                        PopupHeight(), c.Popup, c.Popup / popupFill, c.Popup / cases[0].Popup);
        }
    }
    StopThemeManager();
    return 0;
}
