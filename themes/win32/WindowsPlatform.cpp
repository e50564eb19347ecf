/*
 * Windows implementations of the themes' platform interfaces and the single function that installs
 * them. Each class forwards to a Win32 call: version checks, system metrics, nearest colour, and
 * loading, binding and freeing the visual-styles library.
 */
#include "themes/win32/WindowsPlatform.h"

#include <versionhelpers.h>

#include "classlib/win32/SystemLibrary.h"
#include "themes/win32/TXCache.h"
#include "themes/win32/TXPopupWindow.h"

namespace mosaro {

// Function-local statics live until program exit, so the pointers handed to the setters stay
// valid. A second call installs the same objects again.
void InstallThemesWindowsPlatform() {
    static TWindowsTXPlatform platform;
    static TWindowsUxThemeLibrary uxTheme;
    static TWindowsTXMessenger messenger;
    static TWindowsTXThemeSystem system;
    static TWindowsTXPainter painter;
    static TWindowsTXContainerWindows containerWindows;
    SetTXPlatform(&platform);
    SetTXMessenger(&messenger);
    SetTXThemeSystem(&system);
    SetUxThemeLibrary(&uxTheme);
    SetTXPopupFactory(&WindowsTXPopupFactory());
    SetTXPainter(&painter);
    SetTXContainerWindows(&containerWindows);
}

bool TWindowsTXPlatform::VersionAtLeast(int major, int minor) {
    // A service pack of 0 means any service pack of that version passes.
    return IsWindowsVersionOrGreater(static_cast<WORD>(major), static_cast<WORD>(minor), 0);
}

uint32_t TWindowsTXPlatform::NearestColor(uint32_t rgb) { return TXNearestColor(rgb); }

int TWindowsTXPlatform::ScrollBarWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

void* TWindowsUxThemeLibrary::Load() {
    return LoadSystemLibrary(L"uxtheme.dll");
}

void* TWindowsUxThemeLibrary::Entry(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void TWindowsUxThemeLibrary::Free(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

// Entry must be a parameterless WINAPI function returning BOOL; its value is returned as an int.
int TWindowsUxThemeLibrary::CallBool(void* entry) {
    using TBoolFunc = BOOL(WINAPI*)();
    return reinterpret_cast<TBoolFunc>(entry)();
}

}  // namespace mosaro
