// mosaro-smoke [SECONDS]: shows a window with text drawn into a DIB section; closes itself after
// SECONDS when given.
#include <cstdlib>

#include "tools/smoke/win32/SmokeWindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int show) {
    using namespace mosaro::smoke;
    DibSection dib(320, 80);
    DrawSmokeText(dib, L"Mosaro: the Windows build runs.");
    HWND wnd = CreateSmokeWindow(instance, dib, L"Mosaro smoke test");
    if (!wnd) return 1;
    ShowWindow(wnd, show);
    UpdateWindow(wnd);
    const int seconds = std::atoi(cmdLine);
    if (seconds > 0) SetTimer(wnd, 1, static_cast<UINT>(seconds) * 1000u, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == wnd) DestroyWindow(wnd);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
