// A plain top-level window for tests that post input to it while a menu or an edit runs.
#pragma once

#include <windows.h>

namespace mosaro::testing {

// Registers ClassName with Proc (once per name) and makes a visible overlapped window of the given
// size at the screen's corner; nullptr when either fails.
HWND CreateHostWindow(const char* className, const char* caption, WNDPROC proc, int width, int height);

}  // namespace mosaro::testing
