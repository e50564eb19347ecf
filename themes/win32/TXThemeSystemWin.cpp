// The theme manager's platform on Windows: the screen's depth, the system's flat-menu setting and
// hot-light colour, the small-caption height, the drawing caches, the visual-style handles, and a
// hidden top-level window (top-level, so that the system's broadcasts of changed colours,
// display and visual styles, and the application's activation reach it).
#include <windows.h>

#include "classlib/Application.h"
#include "classlib/win32/GdiHandle.h"
#include "themes/win32/TXCache.h"
#include "themes/win32/UxThemeCalls.h"
#include "themes/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

constexpr wchar_t kWindowClass[] = L"MosaroThemeManager";
constexpr UINT kThemeChanged = 0x031A;  // WM_THEMECHANGED
constexpr UINT kGetFlatMenu = 0x1022;   // SPI_GETFLATMENU

// The window procedure is an exception barrier: the manager's listeners run inside it.
LRESULT CALLBACK ManagerWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* sink = reinterpret_cast<ITXSysChangeSink*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (sink) {
        try {
            if (msg == WM_SYSCOLORCHANGE || msg == WM_DISPLAYCHANGE || msg == kThemeChanged)
                sink->SystemChanged();
            else if (msg == WM_ACTIVATEAPP)
                sink->AppActivated(wParam != 0);
        } catch (...) {
            // a listener's failure is reported as any window's is; the message still takes its
            // default road, and nothing may leave a window procedure
            try {
                Application().HandleException(nullptr);
            } catch (...) {
            }
        }
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

}  // namespace

int TWindowsTXThemeSystem::ScreenColorBits() {
    const TWindowDC screen(nullptr, GetDC(nullptr));
    if (!screen) return 32;
    return GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
}

bool TWindowsTXThemeSystem::SystemFlatMenus() {
    BOOL flat = FALSE;
    return SystemParametersInfoW(kGetFlatMenu, 0, &flat, 0) && flat;
}

bool TWindowsTXThemeSystem::HasHotLightColor() { return GetSysColorBrush(COLOR_HOTLIGHT) != nullptr; }

int TWindowsTXThemeSystem::SmallCaptionHeight() { return GetSystemMetrics(SM_CYSMCAPTION); }

void TWindowsTXThemeSystem::RefreshDrawingCaches() { RefreshTXCachedObjects(); }

void TWindowsTXThemeSystem::OpenWindow(ITXSysChangeSink& sink) {
    CloseWindow();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = ManagerWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);  // fails harmlessly when already registered
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              instance, nullptr);
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&sink));
}

void TWindowsTXThemeSystem::CloseWindow() {
    if (!window_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = nullptr;
}

void* TWindowsTXThemeSystem::WindowHandle() { return window_; }

void* TWindowsTXThemeSystem::OpenThemeData(const char* className) {
    auto open = UxThemeFunc<TUxEntry::OpenThemeData>();
    if (!open || !className) return nullptr;
    wchar_t wide[32] = {};
    for (int i = 0; i < 31 && className[i]; ++i) wide[i] = static_cast<wchar_t>(className[i]);
    return open(window_, wide);
}

void TWindowsTXThemeSystem::CloseThemeData(void* handle) {
    if (auto close = UxThemeFunc<TUxEntry::CloseThemeData>(); close && handle) close(static_cast<HTHEME>(handle));
}

bool TWindowsTXThemeSystem::GetThemeColor(void* handle, int part, int state, int propertyId, TColor& color) {
    auto get = UxThemeFunc<TUxEntry::GetThemeColor>();
    if (!get || !handle) return false;
    COLORREF value = 0;
    if (FAILED(get(static_cast<HTHEME>(handle), part, state, propertyId, &value))) return false;
    color = static_cast<TColor>(value & 0xFFFFFF);
    return true;
}

}  // namespace mosaro
