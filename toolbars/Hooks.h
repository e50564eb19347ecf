// Window hooks shared by the toolbars of a thread.
//
// Docked and floating toolbars react to events of windows they do not own: activation of a form
// or of the application, moves of windows, destruction of windows, and messages taken from the
// queue. Users register a handler procedure for a set of event kinds; the hooks that deliver
// those kinds are installed for the calling thread while at least one registration needs them.
// Registrations are counted per user, so many toolbars share one set of hooks.
//
// Everything here is per thread. The hooks themselves are installed through IHookInstaller: the
// system's thread hooks on Windows, a recording fake in tests.
#pragma once

#include <cstdint>

namespace mosaro {

// The events a handler can ask for.
enum THookEventKind : uint8_t {
    hkActivate = 0,           // WM_ACTIVATE sent to a window of the thread
    hkActivateApp = 1,        // WM_ACTIVATEAPP
    hkWindowPosChanged = 2,   // WM_WINDOWPOSCHANGED
    hkDestroyWindow = 3,      // a window is about to be destroyed
    hkGetMessage = 4,         // a message is taken from the queue
};
// A set of event kinds: bit (1 << kind) per kind.
using THookEventKinds = uint8_t;
inline constexpr THookEventKinds HookKind(THookEventKind kind) { return static_cast<THookEventKinds>(1u << kind); }

// The hooks that deliver the kinds: 0 sent messages (kinds 0-2), 1 window life (kind 3),
// 2 the message queue (kind 4).
enum THookType : uint8_t { htCallWndProc = 0, htCBT = 1, htGetMessage = 2 };
inline constexpr int kHookTypeCount = 3;
// A set of hook types: bit (1 << type) per type.
using THookTypes = uint8_t;
inline constexpr THookTypes kAllHookTypes = 0x07;
// The hook types needed by a set of kinds.
THookTypes HookTypesOf(THookEventKinds kinds);

// A handler: (event kind, window, wParam, lParam). For the sent-message kinds these are the
// message's window and parameters; for hkDestroyWindow (window, 0, 0); for hkGetMessage
// (0, the removal flag, the address of the message record).
using THookProc = void (*)(THookEventKind Code, uintptr_t Wnd, uintptr_t WParam, intptr_t LParam);

// Installs and removes the thread's hooks (the system's on Windows).
class IHookInstaller {
public:
    virtual ~IHookInstaller() = default;
    // Installs the hook of Type for the calling thread; returns its handle, 0 on failure.
    virtual uintptr_t Install(THookType type) = 0;
    virtual void Uninstall(THookType type, uintptr_t handle) = 0;
};

// The installer in use: the one installed last, else the headless one.
IHookInstaller& HookInstaller();
// Installs Installer (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
IHookInstaller* SetHookInstaller(IHookInstaller* installer);
// Without a window system: hands out tokens and hooks nothing.
IHookInstaller& HeadlessHookInstaller();

// Registers User's interest in Kinds through Proc. A procedure has one registration (its kinds are
// those of its first registration); each user of it holds a node with the hook types it keeps
// installed. Registering again adds the types of Kinds to the user's node.
void InstallHookProc(const void* User, THookProc Proc, THookEventKinds Kinds);
// Drops User's node from Proc's registration and releases its hook types; does nothing when
// either is unknown. Safe from inside a handler that is being called.
void UninstallHookProc(const void* User, THookProc Proc);

// Counts a reference on each type of Types not yet in Installed (adding it there), then installs
// every type of Installed whose hook is missing.
void InstallHooks(THookTypes Types, THookTypes& Installed);
// Drops a reference on each type of Types (unless Force) and removes the hooks of Types whose count
// reached zero (every one of them with Force, which leaves the counts alone).
void RemoveHooks(THookTypes Types, bool Force);

// --- Read by the hook procedures -------------------------------------------------------------
// Whether a registration of this thread wants Kind (the hook procedures' fast path).
bool HookEventWanted(THookEventKind kind);
// Calls every registration that wants Kind, in registration order. A handler that raises is
// skipped over; handlers may register and unregister (themselves too) while being called: one
// unregistered meanwhile is not called, one added meanwhile sees the next event.
void DispatchHookEvent(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam);
// The thread's handle of a hook type, 0 when not installed.
uintptr_t HookHandle(THookType type);
// The thread's reference count of a hook type.
int HookRefCount(THookType type);

}  // namespace mosaro
