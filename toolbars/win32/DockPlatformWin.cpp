// The desktop as the system reports it.
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/win32/WindowHandle.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

// Replaces the headless platform's answers with the system's own wherever the system can give
// them.
class TWin32DockPlatform final : public THeadlessDockPlatform {
public:
    // A resizable frame takes the sizing border's metrics, and any other frame takes the fixed
    // border's.
    TSize FrameSize(bool resizable) override {
        return resizable ? TSize{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)}
                         : TSize{GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
    }
    int SmallCaptionHeight() override { return GetSystemMetrics(SM_CYSMCAPTION); }
    TPoint CursorPos() override {
        POINT p{};
        GetCursorPos(&p);
        return {p.x, p.y};
    }
    // GetKeyState sets the high bit while the key is down, which makes the value negative.
    bool CtrlDown() override { return GetKeyState(VK_CONTROL) < 0; }

    TPoint ClientOrigin(TWinControl& control) override {
        // A control with no window handle has nothing to map, so the headless answer stands.
        if (!control.HandleAllocated()) return THeadlessDockPlatform::ClientOrigin(control);
        POINT p{0, 0};
        ClientToScreen(ControlHandle(control), &p);
        return {p.x, p.y};
    }
};

TWin32DockPlatform g_system;

}  // namespace

// Every caller shares the single instance above.
IDockPlatform& WindowsDockPlatform() { return g_system; }

}  // namespace mosaro
