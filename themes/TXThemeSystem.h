// What the theme manager needs from the platform beyond the version (ITXPlatform), the system
// colours (imaging's ISystemColors) and the visual-styles library (IUxThemeLibrary): the screen's
// colour depth, the system's flat-menu setting, the hot-light colour, the small-caption height,
// the drawing utilities' caches, visual-style handles on the manager's utility window, and that
// window itself, through which system changes and the application's activation reach the manager.
//
// Windows: the system's answers and a hidden top-level window, installed by
// InstallThemesWindowsPlatform (win32/). Headless: HeadlessTXThemeSystem() (a 32-bit screen, no
// flat menus, a hot-light colour, a 16-pixel small caption, no handles, no window), in use until
// a program installs another.
#pragma once

#include "classlib/Graphics.h"

namespace mosaro {

// The receiver of the utility window's system notices (the theme manager).
class ITXSysChangeSink {
public:
    // The system colours, the display or the visual styles changed.
    virtual void SystemChanged() = 0;
    // The application was activated (Active) or deactivated.
    virtual void AppActivated(bool active) = 0;

protected:
    ~ITXSysChangeSink() = default;
};

class ITXThemeSystem {
public:
    virtual ~ITXThemeSystem() = default;
    // Bits per pixel times planes of the screen.
    virtual int ScreenColorBits() = 0;
    // The system's flat-menu setting (asked only where the platform has one).
    virtual bool SystemFlatMenus() = 0;
    // Whether the system has a hot-light colour (its colour brush 26 exists).
    virtual bool HasHotLightColor() = 0;
    // The system's small-caption height (system metric 51).
    virtual int SmallCaptionHeight() = 0;
    // Re-creates the drawing utilities' cached objects and drops their gradient ramps.
    virtual void RefreshDrawingCaches() = 0;
    // Makes the utility window, whose notices go to Sink, and destroys it again.
    virtual void OpenWindow(ITXSysChangeSink& sink) = 0;
    virtual void CloseWindow() = 0;
    // The utility window (nil when none).
    virtual void* WindowHandle() = 0;
    // A visual-style handle for ClassName on the utility window (the visual-styles library is
    // loaded), nil when none; closes one.
    virtual void* OpenThemeData(const char* className) = 0;
    virtual void CloseThemeData(void* handle) = 0;
    // A colour property of a visual-style handle; false when the style has none.
    virtual bool GetThemeColor(void* handle, int part, int state, int propertyId, TColor& color) = 0;
};

// The system in use: the one installed last, else the headless one.
ITXThemeSystem& TXThemeSystem();
// Installs System (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed; install it while no theme manager exists.
ITXThemeSystem* SetTXThemeSystem(ITXThemeSystem* system);
ITXThemeSystem& HeadlessTXThemeSystem();

}  // namespace mosaro
