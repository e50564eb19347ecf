// Mouse and keyboard input for window tests, through the system's input queue (as a user's).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace mosaro::testing {

// Queues a mouse event; with MOUSEEVENTF_MOVE in Flags the pointer goes to P (screen pixels).
void SendMouse(DWORD flags, POINT p = {0, 0});
void MoveTo(POINT p);
void Press();
void Release();
// Two presses and releases where the pointer is.
void DoubleClick();
// Queues a key going down (or, with Up, up).
void Key(WORD vk, bool up);
// Queues the characters of Text as typed keys (each as a character of its own, whatever the
// keyboard layout).
void TypeText(const std::wstring& text);
// A point of a window on the screen (window coordinates, frame included).
POINT On(HWND wnd, int x, int y);
// Waits until no window holds the capture and the left button is up, then runs what is queued.
void WaitForMouseRelease();
// Presses at From, moves through Path, lets go and waits for it to be done.
void Drag(POINT from, const std::vector<POINT>& path);

}  // namespace mosaro::testing
