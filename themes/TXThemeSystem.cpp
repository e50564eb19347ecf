/*
 * Selects the platform services behind the themes: an installed ITXThemeSystem or a built-in
 * headless one with fixed answers. TXThemeSystem returns the installed one when set, and
 * SetTXThemeSystem swaps it and hands back the one it replaces.
 */
#include "themes/TXThemeSystem.h"

namespace mosaro {

namespace {

class THeadlessTXThemeSystem final : public ITXThemeSystem {
public:
    int ScreenColorBits() override { return 32; }
    bool SystemFlatMenus() override { return false; }
    bool HasHotLightColor() override { return true; }
    int SmallCaptionHeight() override { return 16; }
    void RefreshDrawingCaches() override {}
    void OpenWindow(ITXSysChangeSink&) override {}
    void CloseWindow() override {}
    void* WindowHandle() override { return nullptr; }
    void* OpenThemeData(const char*) override { return nullptr; }
    void CloseThemeData(void*) override {}
    bool GetThemeColor(void*, int, int, int, TColor&) override { return false; }
};

// Not owned; nullptr selects the headless system.
ITXThemeSystem* installed = nullptr;

}  // namespace

ITXThemeSystem& HeadlessTXThemeSystem() {
    static THeadlessTXThemeSystem system;
    return system;
}

ITXThemeSystem& TXThemeSystem() { return installed ? *installed : HeadlessTXThemeSystem(); }

ITXThemeSystem* SetTXThemeSystem(ITXThemeSystem* system) {
    // Returns the headless system rather than nullptr, so a caller can restore whatever was in
    // use.
    ITXThemeSystem* previous = installed ? installed : &HeadlessTXThemeSystem();
    installed = system;
    return previous;
}

}  // namespace mosaro
