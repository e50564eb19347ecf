// The Windows message queue of the application, its utility window and the window timers.
#include <windows.h>

#include <map>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/Hints.h"
#include "classlib/Synchronize.h"
#include "classlib/Timer.h"
#include "classlib/win32/WindowHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

constexpr UINT kPostedCallMessage = WM_APP + 0x3A0;
constexpr UINT kSynchronizeMessage = WM_APP + 0x3A1;
constexpr wchar_t kUtilityClass[] = L"MosaroUtilityWindow";

// Window timers. Each start takes a fresh id, so a WM_TIMER already queued for a timer that was
// stopped, restarted or freed finds no timer and is dropped.
class TWindowTimerBackend final : public TTimerBackend {
public:
    void Start(TTimer& timer, uint32_t interval) override {
        Stop(timer);
        const UINT_PTR id = nextId_++;
        if (!SetTimer(UtilityWindow(), id, interval, nullptr)) return;
        byId_[id] = &timer;
        byTimer_[&timer] = id;
    }
    void Stop(TTimer& timer) override {
        auto it = byTimer_.find(&timer);
        if (it == byTimer_.end()) return;
        KillTimer(UtilityWindow(), it->second);
        byId_.erase(it->second);
        byTimer_.erase(it);
    }
    void Fire(UINT_PTR id) {
        auto it = byId_.find(id);
        if (it == byId_.end()) return;
        TTimer* timer = it->second;
        // The tick may end the timer: it is named as the exception's sender only while it lives.
        const TEventScope busy(*timer);
        try {
            timer->Tick();
        } catch (...) {
            Application().HandleException(busy.Alive() ? timer : nullptr);
        }
    }

private:
    std::map<UINT_PTR, TTimer*> byId_;
    std::map<const TTimer*, UINT_PTR> byTimer_;
    UINT_PTR nextId_ = 1;
};

// Never destroyed: timers released by the application's last posted calls still stop themselves
// during the program's exit.
TWindowTimerBackend& WindowTimers() {
    static auto* backend = new TWindowTimerBackend;
    return *backend;
}

LRESULT CALLBACK UtilityWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_TIMER:
            WindowTimers().Fire(wParam);
            return 0;
        case kPostedCallMessage:
            Application().RunPostedCall();
            return 0;
        case kSynchronizeMessage:
            CheckSynchronize();
            return 0;
        default: break;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

// The application's key-down notice for a key taken from the queue (toolbars take their
// shortcuts here); true when a handler took it.
bool KeyTakenByApplication(const MSG& msg) {
    auto* active = dynamic_cast<TForm*>(FindControl(GetActiveWindow()));
    try {
        return Application().KeyDownNotice(active, static_cast<uint16_t>(msg.wParam), KeyboardShiftState());
    } catch (...) {
        Application().HandleException(nullptr);
        return true;
    }
}

}  // namespace

HWND UtilityWindow() {
    static HWND wnd = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = UtilityWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kUtilityClass;
        RegisterClassW(&wc);
        return CreateWindowExW(0, kUtilityClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return wnd;
}

TTimerBackend& TWindowsWindowSystem::Timers() { return WindowTimers(); }

bool TWindowsWindowSystem::ProcessOne(bool& quit) {
    quit = false;
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        quit = true;
        return true;
    }
    switch (msg.message) {
        // A press or a key puts the hint away.
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN: HintManager().CancelHint(); break;
        default: break;
    }
    if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && KeyTakenByApplication(msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void TWindowsWindowSystem::WaitMessage() { ::WaitMessage(); }

void TWindowsWindowSystem::PostQuit() { PostQuitMessage(0); }

void TWindowsWindowSystem::PostCallWake() { PostMessageW(UtilityWindow(), kPostedCallMessage, 0, 0); }

// Called by worker threads: the utility window was made on the GUI thread when the platform was
// installed.
void TWindowsWindowSystem::SynchronizeWake() { PostMessageW(UtilityWindow(), kSynchronizeMessage, 0, 0); }

unsigned char MouseShiftState(WPARAM wParam) {
    unsigned char shift = 0;
    if (wParam & MK_SHIFT) shift |= ssShift;
    if (wParam & MK_CONTROL) shift |= ssCtrl;
    if (wParam & MK_LBUTTON) shift |= ssLeft;
    if (wParam & MK_RBUTTON) shift |= ssRight;
    if (wParam & MK_MBUTTON) shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

unsigned char KeyboardShiftState() {
    unsigned char shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

}  // namespace mosaro
