// Windows access to the class library's windows and its utility window.
#pragma once

#include <windows.h>

#include "classlib/Cursors.h"

namespace mosaro {

class TWinControl;

// The control's window, made when missing.
HWND ControlHandle(TWinControl& control);
// The control whose window this is, or nullptr.
TWinControl* FindControl(HWND wnd);

// The GUI thread's hidden message-only window that carries timers and the application's posted
// calls.
HWND UtilityWindow();

// A standard control's notification (WM_COMMAND, WM_NOTIFY) reaches the control's WndProc as
// kReflectBase + the message, with the parent's wParam and lParam.
inline constexpr UINT kReflectBase = 0xBC00;
// A key message for a windowed control inside a form reaches the form's WndProc first as
// kPreviewBase + the message; a form that handles it swallows the key.
inline constexpr UINT kPreviewBase = 0xB000;

// The system's pointer for a shape; nullptr for crDefault and shapes the system has none for.
HCURSOR CursorHandle(TCursor cursor);

// The shift state of a mouse message's wParam (Alt read from the keyboard).
unsigned char MouseShiftState(WPARAM wParam);
// The shift state of the keyboard now.
unsigned char KeyboardShiftState();

}  // namespace mosaro
