/*
 * Sends accessibility events to the system through NotifyWinEvent, found in user32 by name the
 * first time an event is sent. The single WinAccEvents object that WindowsTBAccEvents returns
 * drops an event when the window is zero or the function is not there.
 */
#include <windows.h>

#include "toolbars/TBAccEvents.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

using TNotifyWinEvent = void(WINAPI*)(DWORD, HWND, LONG, LONG);

// NotifyWinEvent, looked up by name once per process (nothing is sent where it is missing).
TNotifyWinEvent NotifyWinEventFunc() {
    // The lambda runs only on the first call, and the static keeps its result, null included, so a
    // failed lookup is never tried again.
    static const TNotifyWinEvent func = [] {
        HMODULE user = GetModuleHandleW(L"user32.dll");
        return user ? reinterpret_cast<TNotifyWinEvent>(reinterpret_cast<void*>(GetProcAddress(user, "NotifyWinEvent")))
                    : nullptr;
    }();
    return func;
}

class WinAccEvents final : public ITBAccEvents {
public:
    void Notify(TTBAccEvent event, uintptr_t window, int32_t objectId, int32_t childId) override {
        if (!window) return;
        if (TNotifyWinEvent notify = NotifyWinEventFunc()) notify(event, reinterpret_cast<HWND>(window), objectId, childId);
    }
};

}  // namespace

ITBAccEvents& WindowsTBAccEvents() {
    static WinAccEvents events;
    return events;
}

}  // namespace mosaro
