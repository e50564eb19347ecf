// The system's thread hooks behind the toolbar hook registry.
#include <windows.h>

#include "toolbars/Hooks.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

LRESULT PassOn(THookType type, int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(reinterpret_cast<HHOOK>(HookHandle(type)), code, wParam, lParam);
}

// Each procedure takes the fast path (straight to the next hook) unless a registration wants the
// event, and never lets an exception into the system's frames.
LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        try {
            const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
            int kind = -1;
            switch (msg->message) {
                case WM_ACTIVATE: kind = hkActivate; break;
                case WM_ACTIVATEAPP: kind = hkActivateApp; break;
                case WM_WINDOWPOSCHANGED: kind = hkWindowPosChanged; break;
                default: break;
            }
            if (kind >= 0 && HookEventWanted(static_cast<THookEventKind>(kind)))
                DispatchHookEvent(static_cast<THookEventKind>(kind), reinterpret_cast<uintptr_t>(msg->hwnd),
                                  msg->wParam, msg->lParam);
        } catch (...) {
        }
    }
    return PassOn(htCallWndProc, code, wParam, lParam);
}

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND && HookEventWanted(hkDestroyWindow)) {
        try {
            DispatchHookEvent(hkDestroyWindow, wParam, 0, 0);
        } catch (...) {
        }
    }
    return PassOn(htCBT, code, wParam, lParam);
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && HookEventWanted(hkGetMessage)) {
        try {
            DispatchHookEvent(hkGetMessage, 0, wParam, lParam);
        } catch (...) {
        }
    }
    return PassOn(htGetMessage, code, wParam, lParam);
}

class TWin32HookInstaller final : public IHookInstaller {
public:
    uintptr_t Install(THookType type) override {
        static constexpr int kIds[kHookTypeCount] = {WH_CALLWNDPROC, WH_CBT, WH_GETMESSAGE};
        static constexpr HOOKPROC kProcs[kHookTypeCount] = {CallWndProcHook, CbtHook, GetMessageHook};
        return reinterpret_cast<uintptr_t>(SetWindowsHookExW(kIds[type], kProcs[type], nullptr, GetCurrentThreadId()));
    }
    void Uninstall(THookType, uintptr_t handle) override { UnhookWindowsHookEx(reinterpret_cast<HHOOK>(handle)); }
};

TWin32HookInstaller g_system;

// The hooks of the thread that ends the program go with it.
struct THookFinalizer {
    ~THookFinalizer() { RemoveHooks(kAllHookTypes, true); }
} g_finalizer;

}  // namespace

IHookInstaller& WindowsHookInstaller() { return g_system; }

}  // namespace mosaro
