// The hint window on Windows: a topmost popup in the system's tooltip colours, drawn with the
// status font, that never takes the focus and lets the mouse through to what lies under it.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

// The window class that HintWindow registers on its first call.
constexpr wchar_t kHintClass[] = L"MosaroHintWindow";
// The widest a hint grows before its text wraps.
constexpr int kMaxTextWidth = 400;
// MeasureHint adds these paddings on both sides, and PaintHint takes them off again, so the
// measured and painted text rectangles agree.
constexpr int kPadX = 4;  // border included
constexpr int kPadY = 3;

// Made on the first call and kept for the program's life; if the metrics query or the font
// creation fails, the stock GUI font is used.
HFONT HintFont() {
    static const HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            if (HFONT f = CreateFontIndirectW(&metrics.lfStatusFont)) return f;
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

// Shared by painting and measuring, so MeasureHint's DT_CALCRECT wraps the text at the same places
// as the drawn hint; DT_NOPREFIX shows & as itself.
constexpr UINT kTextFormat = DT_NOPREFIX | DT_WORDBREAK | DT_LEFT | DT_TOP;

// Draws the whole client area: the tooltip background, a 1-pixel frame, then the window's own text
// (set by ShowHintWindow) inside the padding.
void PaintHint(HWND wnd, HDC dc) {
    RECT r;
    GetClientRect(wnd, &r);
    // The created brush is freed by TGdiBrush; the system colour brush used for the frame is not
    // created here and is not freed.
    const TGdiBrush back(CreateSolidBrush(GetSysColor(COLOR_INFOBK)));
    FillRect(dc, &r, back.Get());
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    char text[1024];
    const int length = GetWindowTextA(wnd, text, sizeof(text));
    ScopedSelect font(dc, HintFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT t{r.left + kPadX, r.top + kPadY, r.right - kPadX, r.bottom - kPadY};
    DrawTextA(dc, text, length, &t, kTextFormat);
}

LRESULT CALLBACK HintWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(wnd, &ps);
            PaintHint(wnd, dc);
            EndPaint(wnd, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: PaintHint(wnd, reinterpret_cast<HDC>(wParam)); return 0;
        // Reports the background as erased because PaintHint fills every pixel, so nothing is
        // drawn twice.
        case WM_ERASEBKGND: return 1;
        // HTTRANSPARENT passes mouse messages to the window under the hint.
        case WM_NCHITTEST: return HTTRANSPARENT;
        // A click on the hint does not activate it.
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        default: break;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

// Creates one hidden, zero-sized window on the first call; ShowHintWindow gives it its place and
// size. If creation fails, null is kept and every caller returns early.
HWND HintWindow() {
    static HWND wnd = [] {
        WNDCLASSW wc{};
        // CS_SAVEBITS keeps the screen image under the hint, so hiding it can restore that area
        // without a repaint of the windows below.
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = HintWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = kHintClass;
        RegisterClassW(&wc);
        return CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kHintClass, L"", WS_POPUP, 0, 0,
                               0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }();
    return wnd;
}

// The last row of the pointer's mask that is not transparent, below the hot spot.
int ShapeBelowHotSpot(HCURSOR cursor) {
    ICONINFO info{};
    if (!cursor || !GetIconInfo(cursor, &info)) return -1;
    // GetIconInfo hands over new mask and colour bitmaps; the wrappers free them on return.
    const TGdiBitmap mask(info.hbmMask), color(info.hbmColor);
    BITMAP bm{};
    if (!GetObjectW(mask.Get(), sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return -1;
    // A monochrome pointer keeps its AND mask above its XOR mask in one bitmap twice as high.
    const int height = color ? bm.bmHeight : bm.bmHeight / 2;
    const int width = bm.bmWidth;
    BITMAPINFO bi{};
    // The negative height makes rows top-down, so index y is row y from the top; at 32 bits each
    // pixel fills one uint32_t.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(bm.bmHeight));
    const TWindowDC screen(nullptr, GetDC(nullptr));
    if (!screen || !GetDIBits(screen.Get(), mask.Get(), 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi,
                              DIB_RGB_COLORS))
        return -1;
    // The scan runs from the bottom up, so the first row with a drawn pixel is the lowest one. In
    // the AND mask, a 0 is drawn and white is transparent.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const bool opaque = (pixels[i] & 0xFFFFFF) == 0;
            if (opaque) return y + 1 - static_cast<int>(info.yHotspot);
        }
    }
    return -1;
}

}  // namespace

// Wraps at kMaxTextWidth; DT_CALCRECT sets the height and narrows the right edge to the widest
// line. Without a screen DC, r keeps its start value and the result is 408 x 6.
TSize TWindowsHintPlatform::MeasureHint(const std::string& text) {
    const TWindowDC screen(nullptr, GetDC(nullptr));
    RECT r{0, 0, kMaxTextWidth, 0};
    if (screen) {
        ScopedSelect font(screen.Get(), HintFont());
        DrawTextA(screen.Get(), text.c_str(), static_cast<int>(text.size()), &r, kTextFormat | DT_CALCRECT);
    }
    return {r.right - r.left + 2 * kPadX, r.bottom - r.top + 2 * kPadY};
}

void TWindowsHintPlatform::ShowHintWindow(const std::string& text, const TRect& bounds) {
    HWND wnd = HintWindow();
    if (!wnd) return;
    // The text is set before the window is shown, so the paint below uses it.
    SetWindowTextA(wnd, text.c_str());
    SetWindowPos(wnd, HWND_TOPMOST, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Repaints at once, even when the hint was already showing with the same bounds.
    InvalidateRect(wnd, nullptr, TRUE);
    UpdateWindow(wnd);
}

void TWindowsHintPlatform::HideHintWindow() {
    HWND wnd = HintWindow();
    if (wnd) ShowWindow(wnd, SW_HIDE);
}

uint32_t TWindowsHintPlatform::HoverTime() {
    UINT ms = 0;
    // 400 ms is used when the query fails or returns 0.
    if (!SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &ms, 0) || ms == 0) ms = 400;
    return ms;
}

// Ten double-click intervals: 500 ms gives 5000 ms.
uint32_t TWindowsHintPlatform::HideTime() { return GetDoubleClickTime() * 10; }

int TWindowsHintPlatform::CursorBelow() {
    const int below = ShapeBelowHotSpot(GetCursor());
    // Without a pointer shape to read, the height of a standard pointer.
    return below > 0 ? below : GetSystemMetrics(SM_CYCURSOR) * 2 / 3;
}

// The work area of the monitor nearest the point, which leaves out the taskbar; if that query
// fails, the primary screen's full size.
TRect TWindowsHintPlatform::WorkAreaAt(TPoint point) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromPoint({point.X, point.Y}, MONITOR_DEFAULTTONEAREST), &info))
        return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace mosaro
