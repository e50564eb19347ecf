// The menu loop's session on Windows: the mouse captured on a hidden window (or a toolbar's),
// the thread's messages turned into loop events, and everything undone when the session ends.
#include <windows.h>

#include <imm.h>

#include "classlib/Application.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBView.h"
#include "toolbars/win32/TBCommonWin.h"
#include "toolbars/win32/TBPopupWindowWin.h"
#include "toolbars/win32/WindowsPlatform.h"
#include "classlib/win32/WindowHandle.h"

namespace mosaro {

namespace {

// Class of the hidden window that holds the capture when no existing window is given.
constexpr const char* kHandlerClass = "MosaroTBModalHandler";

using LockForegroundProc = BOOL(WINAPI*)(UINT);

// LockSetForegroundWindow is looked up once at run time; when user32 lacks it the result is null
// and callers skip the lock.
LockForegroundProc LockForeground() {
    static const LockForegroundProc proc = [] {
        HMODULE user = GetModuleHandleA("user32.dll");
        return user ? reinterpret_cast<LockForegroundProc>(
                          reinterpret_cast<void*>(GetProcAddress(user, "LockSetForegroundWindow")))
                    : nullptr;
    }();
    return proc;
}

LRESULT CALLBACK HandlerWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_CANCELMODE, sent to cancel modes such as mouse capture, ends the loop of the root view
    // stored in the window's user data, hiding its popups; before SetRootView the data is null and
    // nothing happens.
    if (msg == WM_CANCELMODE) {
        return TBExceptionBarrier(
            [&]() -> LRESULT {
                auto* root = reinterpret_cast<TTBView*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
                if (root) root->EndModalWithHide();
                return 0;
            },
            LRESULT(0));
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// One pump per menu-loop session: the constructor takes the capture and locks the foreground, and
// the destructor undoes both. The loop calls Peek, then Remove, then Translate and Dispatch, all
// on the same msg_.
class Win32ModalPump final : public ITBModalPump {
public:
    explicit Win32ModalPump(HWND existing) {
        const DWORD pos = GetMessagePos();
        // Seeded from the screen position of the last message retrieved, before any loop event
        // arrives.
        TBLastMousePos() = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
        if (existing) {
            wnd_ = existing;
        } else {
            // Registered once per process; if registration fails, CreateWindowExA fails too.
            static const bool registered = [] {
                WNDCLASSA wc{};
                wc.lpfnWndProc = HandlerWndProc;
                wc.hInstance = GetModuleHandleA(nullptr);
                wc.lpszClassName = kHandlerClass;
                return RegisterClassA(&wc) != 0;
            }();
            (void)registered;
            // A zero-sized popup that is never shown: it only holds the capture and receives
            // WM_CANCELMODE.
            wnd_ = CreateWindowExA(0, kHandlerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
            owns_ = true;
        }
        if (auto lock = LockForeground()) lock(LSFW_LOCK);
        SetCapture(wnd_);
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        // Peek ends the session once the active window differs from this one.
        active_ = GetActiveWindow();
    }
    ~Win32ModalPump() override {
        if (auto lock = LockForeground()) lock(LSFW_UNLOCK);
        // Released only if still ours, so a capture another window took meanwhile is left alone.
        if (GetCapture() == wnd_) ReleaseCapture();
        if (owns_) DestroyWindow(wnd_);
    }

    uintptr_t CaptureWindow() override { return reinterpret_cast<uintptr_t>(wnd_); }

    void SetRootView(TTBView* root) override {
        // Only the hidden window owned here stores the root; a window passed in keeps its own user
        // data.
        if (owns_) SetWindowLongPtrA(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(root));
    }

    // False ends the loop: when capture or activation has moved, or a WM_QUIT waits, which stays
    // queued. An empty queue sleeps in WaitMessage and then checks again.
    bool Peek(TTBLoopEvent& e) override {
        for (;;) {
            if (GetCapture() != wnd_ || GetActiveWindow() != active_) return false;
            if (!PeekMessageA(&msg_, nullptr, 0, 0, PM_NOREMOVE)) {
                WaitMessage();
                continue;
            }
            if (msg_.message == WM_QUIT) return false;
            e = Classify(msg_);
            return true;
        }
    }

    bool Remove() override {
        MSG m;
        // The same filter as the message peeked, so that no other message comes first.
        if (!PeekMessageA(&m, msg_.hwnd, msg_.message, msg_.message, PM_REMOVE)) return false;
        // A quit removed here is posted again so the application's own loop still sees it.
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        msg_ = m;
        return true;
    }

    void Dispatch() override { DispatchMessageA(&msg_); }
    void Translate() override { TranslateMessage(&msg_); }

private:
    // Messages not listed keep the event's default kind, as do timers outside the view's range or
    // not on a popup window.
    static TTBLoopEvent Classify(const MSG& m) {
        TTBLoopEvent e;
        // Mouse messages go to the capture window: the screen position of the message is used.
        e.Pos = {m.pt.x, m.pt.y};
        e.Shift = KeyboardShiftState();
        switch (m.message) {
            case WM_TIMER:
                if (m.wParam >= static_cast<WPARAM>(kTBViewTimerBase) &&
                    m.wParam <= static_cast<WPARAM>(kTBViewTimerBase + vtScrollDown) &&
                    TTBPopupWindowWin::FromHandle(m.hwnd)) {
                    e.Kind = TTBLoopEventKind::Timer;
                    e.TimerWindow = reinterpret_cast<uintptr_t>(m.hwnd);
                    e.TimerId = static_cast<int>(m.wParam);
                }
                break;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: {
                e.Kind = TTBLoopEventKind::KeyDown;
                UINT key = static_cast<UINT>(m.wParam);
                // While an input method handles a key, wParam is VK_PROCESSKEY; ImmGetVirtualKey
                // recovers the real key.
                if (key == VK_PROCESSKEY) key = ImmGetVirtualKey(m.hwnd);
                e.Key = static_cast<uint16_t>(key);
                e.LeftDown = GetKeyState(VK_LBUTTON) < 0;
                e.RightDown = GetKeyState(VK_RBUTTON) < 0;
                break;
            }
            case WM_CHAR:
            case WM_SYSCHAR:
                e.Kind = TTBLoopEventKind::Char;
                e.Key = static_cast<uint16_t>(m.wParam & 0xFF);
                e.SysChar = m.message == WM_SYSCHAR;
                e.LeftDown = GetKeyState(VK_LBUTTON) < 0;
                e.RightDown = GetKeyState(VK_RBUTTON) < 0;
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
            case WM_DEADCHAR:
            case WM_SYSDEADCHAR:
                e.Kind = TTBLoopEventKind::KeyOther;
                break;
            case 0x004D:
            case WM_CONTEXTMENU:
            case 0x0118:
                e.Kind = TTBLoopEventKind::Swallowed;
                break;
            case WM_MOUSEMOVE:
                e.Kind = TTBLoopEventKind::MouseMove;
                break;
            case WM_LBUTTONDOWN:
                e.Kind = TTBLoopEventKind::LButtonDown;
                break;
            case WM_LBUTTONDBLCLK:
                e.Kind = TTBLoopEventKind::LButtonDblClk;
                break;
            case WM_RBUTTONDOWN:
                e.Kind = TTBLoopEventKind::RButtonDown;
                break;
            case WM_LBUTTONUP:
                e.Kind = TTBLoopEventKind::LButtonUp;
                break;
            case WM_RBUTTONUP:
                e.Kind = TTBLoopEventKind::RButtonUp;
                break;
            case WM_MOUSEWHEEL:
                e.Kind = TTBLoopEventKind::MouseWheel;
                // Signed: one notch toward the user gives -120, one away gives +120.
                e.WheelDelta = GET_WHEEL_DELTA_WPARAM(m.wParam);
                break;
            default:
                break;
        }
        return e;
    }

    HWND wnd_ = nullptr;
    bool owns_ = false;
    HWND active_ = nullptr;
    // The message last peeked; Remove overwrites it with the copy removed, which Translate and
    // Dispatch then use.
    MSG msg_{};
};

class Win32ModalPlatform final : public ITBModalPlatform {
public:
    std::unique_ptr<ITBModalPump> BeginModal(uintptr_t existingWindow) override {
        // An existingWindow of 0 makes the pump create its own hidden window.
        return std::make_unique<Win32ModalPump>(reinterpret_cast<HWND>(existingWindow));
    }
    void FinishModal() override {
        // Character messages still queued from the loop's keystrokes are discarded rather than
        // delivered after it.
        RemoveMessages(WM_CHAR, WM_DEADCHAR);
        RemoveMessages(WM_SYSCHAR, WM_SYSDEADCHAR);
        RemoveMessages(0x004D, 0x004D);
    }
    void SendSystemMenuKey(uintptr_t window, unsigned character) override {
        // SC_KEYMENU with a character opens the window's menu as Alt with that key would.
        SendMessageA(reinterpret_cast<HWND>(window), WM_SYSCOMMAND, SC_KEYMENU, character);
    }
    void ShowHelp(int context) override {
        // The help button in the active form's caption asks for a pop-up of the item's help.
        HWND active = GetActiveWindow();
        const bool helpButton = active && (GetWindowLongPtrA(active, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
        Application().HelpCommand(helpButton ? HELP_CONTEXTPOPUP : HELP_CONTEXT, context);
    }
};

class Win32InputState final : public ITBInputState {
public:
    TPoint MessagePos() override {
        const DWORD pos = GetMessagePos();
        // The casts to short keep coordinates left of or above the primary monitor negative:
        // 0xFFF6 becomes -10.
        return {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    }
    void Beep() override { MessageBeep(0); }
    void SetPointer(TCursor cursor) override {
        HCURSOR shape = CursorHandle(cursor);
        ::SetCursor(shape ? shape : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
    }
    uintptr_t ActiveWindow() override { return reinterpret_cast<uintptr_t>(GetActiveWindow()); }
};

}  // namespace

// Function-local statics: one instance per process, created on first use.
ITBModalPlatform& WindowsTBModalPlatform() {
    static Win32ModalPlatform platform;
    return platform;
}

ITBInputState& WindowsTBInputState() {
    static Win32InputState state;
    return state;
}

}  // namespace mosaro
