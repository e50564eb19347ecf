/*
 * Creates a visible top-level window for tests, registering its class first when that name is not
 * yet known.
 */
#include "tests/support/win32/HostWindow.h"

namespace mosaro::testing {

HWND CreateHostWindow(const char* className, const char* caption, WNDPROC proc, int width, int height) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    // When the class name is already registered, its earlier window procedure stays in use and
    // Proc is ignored.
    if (!GetClassInfoA(instance, className, &wc)) {
        wc.lpfnWndProc = proc;
        wc.hInstance = instance;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = className;
        if (!RegisterClassA(&wc)) return nullptr;
    }
    return CreateWindowExA(0, className, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height, nullptr,
                           nullptr, instance, nullptr);
}

}  // namespace mosaro::testing
