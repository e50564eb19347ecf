/*
 * Starts and stops the themes' shared services in a fixed order and keeps module-level flags
 * saying how far start-up got. StartThemes sets started before doing anything. If any step throws,
 * StopThemes can undo the partial work and the exception is rethrown. StopThemes reverses the
 * steps and calls StopThemeManager only if the manager really started. A low-priority thread is
 * started once to make a sound call in the background; it owns a heap copy of its call.
 */
#include "themes/win32/ThemesStartup.h"

#include <windows.h>
#include <mmsystem.h>

#include <memory>

#include "classlib/ColorNames.h"
#include "classlib/SystemColors.h"
#include "imaging/win32/ThemeNexus.h"
#include "themes/TXMenuAnimation.h"
#include "themes/TXNexus.h"
#include "themes/TXPlatform.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXCache.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "themes/win32/TXStripesTheme.h"

namespace mosaro {

namespace {

struct TColorNameValue {
    const char* Name;
    TColor Value;
};

// One table drives both registering and unregistering, so every name added is later removed by the
// same name.
constexpr TColorNameValue kThemeColorNames[] = {
    {"clHotLight", clHotLight}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},
};

// Reserved, not committed: the thread touches a few pages of it.
constexpr SIZE_T kWarmUpStack = 256 * 1024;

// Set at the start of StartThemes so the StopThemes called from its catch block does not return
// early.
bool started = false;
bool managerStarted = false;  // this start-up holds one count of the manager
// Owned here; the menu animation global only gets the raw pointer.
std::unique_ptr<TTXMenuAnimation> animation;

DWORD WINAPI SoundWarmUp(LPVOID parameter) {
    // Takes ownership of the copy StartSoundWarmUp allocated and frees it when the thread returns.
    const std::unique_ptr<TSoundWarmUpCall> call(static_cast<TSoundWarmUpCall*>(parameter));
    try {
        (*call)();
    } catch (...) {
        // a thread entry lets nothing out
    }
    return 0;
}

}  // namespace

void RegisterThemeColorNames() {
    for (const TColorNameValue& name : kThemeColorNames) RegisterColorName(name.Name, name.Value);
}

void UnregisterThemeColorNames() {
    for (const TColorNameValue& name : kThemeColorNames) UnregisterColorName(name.Name);
}

bool PlayNoSound() { return PlaySoundA(nullptr, nullptr, SND_NODEFAULT) != FALSE; }

bool StartSoundWarmUp(TSoundWarmUpCall call) {
    // A null call, or a system older than 5.0, starts no thread.
    if (!call || !TXPlatform().VersionAtLeast(5, 0)) return false;
    auto parameter = std::make_unique<TSoundWarmUpCall>(call);
    // Created suspended so its priority is lowered before it runs; the flag makes kWarmUpStack a
    // reservation size.
    HANDLE thread = CreateThread(nullptr, kWarmUpStack, SoundWarmUp, parameter.get(),
                                 CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // On failure, the unique_ptr still owns the copy and frees it.
    if (!thread) return false;
    parameter.release();  // the thread frees it
    SetThreadPriority(thread, THREAD_PRIORITY_LOWEST);
    ResumeThread(thread);
    // Closing the handle does not end the thread.
    CloseHandle(thread);
    return true;
}

bool ThemesStarted() { return started; }

void StartThemes() {
    if (started) return;
    started = true;
    try {
        StartThemeNexus();
        StartThemeManager();
        managerStarted = true;
        StartSoundWarmUp();
        RegisterDefaultTheme();
        RegisterOfficeXPTheme();
        RegisterStripesTheme();
        StartNexus("Default");
        animation = std::make_unique<TTXMenuAnimation>(amSystem);
        SetMenuAnimationObject(animation.get());
        RegisterThemeColorNames();
    } catch (...) {
        // Works because started is already true; managerStarted limits what is undone.
        StopThemes();
        throw;
    }
}

void StopThemes() {
    if (!started) return;
    started = false;
    UnregisterThemeColorNames();
    // Clears the global only if it still points at this object, so an animation object installed
    // by someone else is left alone.
    if (MenuAnimationObject() == animation.get()) SetMenuAnimationObject(nullptr);
    animation.reset();
    StopNexus();  // releases the current theme while the registry still holds it
    if (managerStarted) StopThemeManager();  // frees the manager and empties the registry
    managerStarted = false;
    FreeTXCachedObjects();
    StopThemeNexus();
}

}  // namespace mosaro
