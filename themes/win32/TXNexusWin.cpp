// The nexus's messages on Windows: sent to the window's handle, so that they take the window's
// own road (its subclassing included); a control without a window yet hears them directly.
#include <windows.h>

#include "classlib/Controls.h"
#include "themes/win32/WindowsPlatform.h"

namespace mosaro {

intptr_t TWindowsTXMessenger::Send(TWinControl& window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (!window.HandleAllocated()) return HeadlessTXMessenger().Send(window, msg, wParam, lParam);
    return SendMessageW(static_cast<HWND>(window.Handle()), msg, static_cast<WPARAM>(wParam),
                        static_cast<LPARAM>(lParam));
}

}  // namespace mosaro
