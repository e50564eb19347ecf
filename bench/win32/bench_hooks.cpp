// What the toolbar hooks cost each message: round trips of a sent message (seen by the sent-message
// hook) and of a posted message taken from the queue (seen by the queue hook) to a trivial window,
// bare, with the queue hook alone (a menu bar's, for its shortcuts) and with all a menu bar holds
// (the queue and, as every dockable window does from its making, the window events: activation,
// moves, destruction).
//
//     wine64 build/win64/bench/win32/bench_hooks.exe [round trips per sample]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/win32/BenchTiming.h"
#include "toolbars/Hooks.h"
#include "toolbars/win32/WindowsPlatform.h"

using namespace mosaro;
using mosaro::bench::Median;

namespace {

void Handler(THookEventKind, uintptr_t, uintptr_t, intptr_t) {}

LRESULT CALLBACK Echo(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) return static_cast<LRESULT>(wParam + 1);
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    InstallToolbarsWindowsPlatform();
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    WNDCLASSW wc{};
    wc.lpfnWndProc = Echo;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MosaroBenchEcho";
    RegisterClassW(&wc);
    HWND wnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);

    auto sent = [wnd](int i) { SendMessageW(wnd, WM_USER, static_cast<WPARAM>(i), 0); };
    auto posted = [wnd](int i) {
        PostMessageW(wnd, WM_USER, static_cast<WPARAM>(i), 0);
        MSG msg;
        GetMessageW(&msg, wnd, 0, 0);
        DispatchMessageW(&msg);
    };
    constexpr int kSamples = 7;
    sent(0), posted(0);
    const double sentBare = Median(kSamples, n, sent);
    const double postedBare = Median(kSamples, n, posted);

    int user = 0;
    InstallHookProc(&user, Handler, HookKind(hkGetMessage));
    const double sentQueue = Median(kSamples, n, sent);
    const double postedQueue = Median(kSamples, n, posted);
    UninstallHookProc(&user, Handler);
    InstallHookProc(&user, Handler,
                    HookKind(hkActivate) | HookKind(hkActivateApp) | HookKind(hkWindowPosChanged) |
                        HookKind(hkDestroyWindow) | HookKind(hkGetMessage));
    const double sentMenuBar = Median(kSamples, n, sent);
    const double postedMenuBar = Median(kSamples, n, posted);
    UninstallHookProc(&user, Handler);

    std::printf("round trips of %d messages, median of %d samples; ratios to the bare round trip\n", n, kSamples);
    std::printf("%-7s %10s %22s %22s\n", "", "bare", "queue hook", "menu bar");
    std::printf("%-7s %7.0f ns %10.0f ns  x%6.2f %10.0f ns  x%6.2f\n", "sent", sentBare, sentQueue,
                sentQueue / sentBare, sentMenuBar, sentMenuBar / sentBare);
    std::printf("%-7s %7.0f ns %10.0f ns  x%6.2f %10.0f ns  x%6.2f\n", "posted", postedBare, postedQueue,
                postedQueue / postedBare, postedMenuBar, postedMenuBar / postedBare);
    DestroyWindow(wnd);
    return 0;
}
