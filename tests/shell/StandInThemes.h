// The game's menus are themed: in tests where the themes do not run (natively, or a Windows test
// program that does not start them), themes that paint nothing stand in under the game's three
// theme names, "Default" current, for the life of this object.
#pragma once

#include "tests/themes/NullTheme.h"
#include "themes/TXNexus.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeRegistry.h"

namespace mosaro::testing {

class TStandInThemes {
public:
    TStandInThemes() {
        if (Nexus()) return;  // the real themes run
        started_ = true;
        StartThemeManager();
        for (const char* name : {"Default", "OfficeXP", "Stripes"})
            if (!IsThemeRegistered(name)) RegisterTheme(name, ThemeFactory<TNullTheme>());
        StartNexus("Default");
    }
    ~TStandInThemes() {
        if (!started_) return;
        StopNexus();
        StopThemeManager();
    }
    TStandInThemes(const TStandInThemes&) = delete;
    TStandInThemes& operator=(const TStandInThemes&) = delete;

private:
    bool started_ = false;
};

}  // namespace mosaro::testing
