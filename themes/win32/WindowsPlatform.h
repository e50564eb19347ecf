// The themes' Windows platform: the version helpers, the display's nearest colour, the nexus's
// messages to windows, the theme manager's system and window, the visual-styles library
// ("uxtheme.dll" from the system directory only), the themed viewers' painting and the themed
// containers' windows. InstallThemesWindowsPlatform installs them; a Windows program calls it
// first thing in its main, as the Windows test programs' main does.
#pragma once

#include "classlib/win32/GdiHandle.h"
#include "themes/TXNexus.h"
#include "themes/TXPlatform.h"
#include "themes/TXThemeSystem.h"
#include "themes/UxTheme.h"
#include "themes/win32/TXContainerWindowsWin.h"
#include "themes/win32/TXPainterWin.h"

namespace mosaro {

void InstallThemesWindowsPlatform();

class TWindowsTXPlatform final : public ITXPlatform {
public:
    bool VersionAtLeast(int major, int minor) override;
    // Through the drawing utilities' nearest-colour device (TXCache.h).
    uint32_t NearestColor(uint32_t rgb) override;
    int ScrollBarWidth() override;
};

// The nexus's messages to themed windows (TXNexusWin.cpp).
class TWindowsTXMessenger final : public ITXMessenger {
public:
    intptr_t Send(TWinControl& window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
};

// The theme manager's platform: the system's answers and the manager's hidden top-level window
// (TXThemeSystemWin.cpp).
class TWindowsTXThemeSystem final : public ITXThemeSystem {
public:
    int ScreenColorBits() override;
    bool SystemFlatMenus() override;
    bool HasHotLightColor() override;
    int SmallCaptionHeight() override;
    void RefreshDrawingCaches() override;
    void OpenWindow(ITXSysChangeSink& sink) override;
    void CloseWindow() override;
    void* WindowHandle() override;
    void* OpenThemeData(const char* className) override;
    void CloseThemeData(void* handle) override;
    bool GetThemeColor(void* handle, int part, int state, int propertyId, TColor& color) override;

private:
    HWND window_ = nullptr;
};

class TWindowsUxThemeLibrary final : public IUxThemeLibrary {
public:
    void* Load() override;
    void* Entry(void* module, const char* name) override;
    void Free(void* module) override;
    int CallBool(void* entry) override;
};

}  // namespace mosaro
