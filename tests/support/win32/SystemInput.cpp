/*
 * Drives the mouse and keyboard through SendInput, as a user would; the helpers build on SendMouse
 * and Key, and Drag waits through PumpUntil until the button is up and no window holds the
 * capture.
 */
#include "tests/support/win32/SystemInput.h"

#include "classlib/Application.h"
#include "tests/support/win32/PumpUntil.h"

namespace mosaro::testing {

void SendMouse(DWORD flags, POINT p) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    if (flags & MOUSEEVENTF_MOVE) {
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        // Absolute moves use a 0 to 65536 scale across the primary screen, and adding half the
        // size rounds to nearest: x 960 on a 1920-wide screen gives (960 * 65536 + 960) / 1920 =
        // 32768.
        in.mi.dx = static_cast<LONG>((static_cast<long long>(p.x) * 65536 + w / 2) / w);
        in.mi.dy = static_cast<LONG>((static_cast<long long>(p.y) * 65536 + h / 2) / h);
        flags |= MOUSEEVENTF_ABSOLUTE;
    }
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(in));
}

void MoveTo(POINT p) { SendMouse(MOUSEEVENTF_MOVE, p); }
void Press() { SendMouse(MOUSEEVENTF_LEFTDOWN); }
void Release() { SendMouse(MOUSEEVENTF_LEFTUP); }

void DoubleClick() {
    Press(), Release(), Press(), Release();
}

void Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof(in));
}

void TypeText(const std::wstring& text) {
    std::vector<INPUT> keys;
    for (const wchar_t c : text)
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the character goes in wScan and no virtual key is used, so
            // the keyboard layout plays no part.
            in.ki.wScan = c;
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            keys.push_back(in);
        }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

POINT On(HWND wnd, int x, int y) {
    RECT r;
    // The window rectangle includes the frame, so the offsets count from the outer corner, not the
    // client area.
    GetWindowRect(wnd, &r);
    return {r.left + x, r.top + y};
}

void WaitForMouseRelease() {
    PumpUntil([] { return GetCapture() == nullptr && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; });
    Application().ProcessMessages();
}

void Drag(POINT from, const std::vector<POINT>& path) {
    MoveTo(from);
    Press();
    for (POINT p : path) MoveTo(p);
    Release();
    WaitForMouseRelease();
}

}  // namespace mosaro::testing
