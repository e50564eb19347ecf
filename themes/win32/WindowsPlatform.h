// The themes' Windows platform: the version helpers, the display's nearest colour, the nexus's
// messages to windows and the visual-styles library ("uxtheme.dll" from the system directory
// only). InstallThemesWindowsPlatform installs them; a Windows program calls it first thing in its
// main, as the Windows test programs' main does.
#pragma once

#include "classlib/win32/GdiHandle.h"
#include "themes/TXNexus.h"
#include "themes/TXPlatform.h"
#include "themes/UxTheme.h"

namespace mosaro {

void InstallThemesWindowsPlatform();

class TWindowsTXPlatform final : public ITXPlatform {
public:
    bool VersionAtLeast(int major, int minor) override;
    uint32_t NearestColor(uint32_t rgb) override;

private:
    // made like the screen's on first use, with a bitmap of the screen's format selected (a bare
    // memory DC holds a one-bit bitmap, whose nearest colours are black and white)
    TGdiBitmap bitmap_;
    TMemoryDC dc_;
};

// The nexus's messages to themed windows (TXNexusWin.cpp).
class TWindowsTXMessenger final : public ITXMessenger {
public:
    intptr_t Send(TWinControl& window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
};

class TWindowsUxThemeLibrary final : public IUxThemeLibrary {
public:
    void* Load() override;
    void* Entry(void* module, const char* name) override;
    void Free(void* module) override;
    int CallBool(void* entry) override;
};

}  // namespace mosaro
