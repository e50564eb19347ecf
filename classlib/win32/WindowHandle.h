// Windows access to the class library's windows and its utility window.
#pragma once

#include <windows.h>

namespace mosaro {

class TWinControl;

// The control's window, made when missing.
HWND ControlHandle(TWinControl& control);
// The control whose window this is, or nullptr.
TWinControl* FindControl(HWND wnd);

// The GUI thread's hidden message-only window that carries timers and the application's posted
// calls.
HWND UtilityWindow();

// The shift state of a mouse message's wParam (Alt read from the keyboard).
unsigned char MouseShiftState(WPARAM wParam);
// The shift state of the keyboard now.
unsigned char KeyboardShiftState();

}  // namespace mosaro
