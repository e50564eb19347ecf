// The deferred-click queue's window: a hidden message-only window per thread that receives the
// posted click messages after the menu loop has unwound.
#include <windows.h>

#include "toolbars/TBClickQueue.h"
#include "toolbars/win32/TBCommonWin.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

constexpr const char* kClassName = "MosaroTBClickWindow";

// One window per thread, made on the first posted click; the window class is registered once per
// process.
thread_local HWND clickWindow = nullptr;

LRESULT CALLBACK ClickWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // wParam carries the flag as 0 or 1 and lParam the index. Delivery runs behind an exception
    // barrier.
    if (msg == WM_TB_CLICKITEM) {
        return TBExceptionBarrier(
            [&]() -> LRESULT {
                DeliverQueuedClick(wParam != 0, static_cast<intptr_t>(lParam));
                return 0;
            },
            LRESULT(0));
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

HWND EnsureWindow() {
    if (clickWindow) return clickWindow;
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ClickWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClassName;
        return RegisterClassA(&wc);
    }();
    (void)atom;
    // HWND_MESSAGE makes a message-only window: it is never shown and gets no broadcasts, but it
    // does receive posted messages.
    clickWindow = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                  nullptr);
    return clickWindow;
}

class Win32ClickPlatform final : public ITBClickPlatform {
public:
    void PostClick(bool argument, int index) override {
        // When the window cannot be made, the click is dropped.
        if (HWND wnd = EnsureWindow()) PostMessageA(wnd, WM_TB_CLICKITEM, argument ? 1 : 0, index);
    }
    void DestroyClickWindow() override {
        if (clickWindow) {
            // Cleared so that a later click creates a new window.
            DestroyWindow(clickWindow);
            clickWindow = nullptr;
        }
    }
};

}  // namespace

ITBClickPlatform& WindowsTBClickPlatform() {
    static Win32ClickPlatform platform;
    return platform;
}

}  // namespace mosaro
