// What the theme drawing utilities need from the platform: the system colours, the platform's
// version and the display's nearest colour (for palette displays).
//
// The Windows build answers from GetSysColor, the version functions and the DC of a small cached
// bitmap; natively (and in tests that install their own) a headless platform answers the classic
// colour scheme on a true-colour display.
#pragma once

#include <cstdint>

#include "classlib/Graphics.h"

namespace mosaro {

class ITXPlatform {
public:
    virtual ~ITXPlatform() = default;
    // The RGB value (0x00BBGGRR) of system colour Index.
    virtual uint32_t SysColor(int index) = 0;
    // The platform's version is Major.Minor or later.
    virtual bool VersionAtLeast(int major, int minor) = 0;
    // The colour the display shows for Rgb (Rgb itself on a true-colour display).
    virtual uint32_t NearestColor(uint32_t rgb) = 0;
};

// The platform in use: the one installed by SetTXPlatform, else the system's.
ITXPlatform& TXPlatform();
// Installs Platform (nil restores the system's). The caller keeps it alive while installed.
void SetTXPlatform(ITXPlatform* platform);
// The system's platform: the Windows one, elsewhere the headless one.
ITXPlatform& SystemTXPlatform();

}  // namespace mosaro
