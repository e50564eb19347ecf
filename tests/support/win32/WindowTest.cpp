#include "tests/support/win32/WindowTest.h"

#include <windows.h>

#include "classlib/Application.h"
#include "classlib/Hints.h"
#include "classlib/win32/WindowHandle.h"

namespace mosaro::testing {

void WindowTest::SetUp() { Application().ProcessMessages(); }

void WindowTest::TearDown() {
    // A hint's pause may run on the test's clock, which goes with the test.
    HintManager().Reset();
    FreeWindows();
    Application().ProcessMessages();
    Application().OnIdle = nullptr;
}

void HostWindowTest::SetUp() {
    WindowTest::SetUp();
    form = std::make_unique<TCustomControl>();
}

void HostWindowTest::ShowHost() {
    form->HandleNeeded();
    ShowWindow(ControlHandle(*form), SW_SHOWNORMAL);
    UpdateWindow(ControlHandle(*form));
    Application().ProcessMessages();
}

}  // namespace mosaro::testing
