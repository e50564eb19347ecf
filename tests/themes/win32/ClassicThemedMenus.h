// The world the themed window tests run in: the system's flat menus off, the theme manager
// started with the classic drawing (the visual styles of the test's system do not matter), the
// three themes registered, the nexus on the Default theme and the menus without animation. All of
// it is undone when the object goes, in the reverse order.
#pragma once

#include <windows.h>

#include "themes/TXMenuAnimation.h"
#include "themes/TXNexus.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "themes/win32/TXStripesTheme.h"

namespace mosaro::testing {

class ClassicThemedMenus {
public:
    ClassicThemedMenus() {
        SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat_, 0);
        SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(FALSE), 0);
        StartThemeManager();
        xpStyles_ = GetThemeSysParam(tspXPStyles);
        SetThemeSysParam(tspXPStyles, 1);
        RegisterDefaultTheme();
        RegisterOfficeXPTheme();
        RegisterStripesTheme();
        StartNexus("Default");
        previousAnimation_ = SetMenuAnimationObject(&noAnimation_);
    }
    ~ClassicThemedMenus() {
        SetMenuAnimationObject(previousAnimation_);
        StopNexus();
        SetThemeSysParam(tspXPStyles, xpStyles_ == 0 ? 0 : 1);
        StopThemeManager();
        SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(flat_)), 0);
    }
    ClassicThemedMenus(const ClassicThemedMenus&) = delete;
    ClassicThemedMenus& operator=(const ClassicThemedMenus&) = delete;

private:
    BOOL flat_ = FALSE;
    int xpStyles_ = 0;
    TTXMenuAnimation noAnimation_{amNone};
    TTXMenuAnimation* previousAnimation_ = nullptr;
};

}  // namespace mosaro::testing
