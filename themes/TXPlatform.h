// What the theme drawing utilities need from the platform beyond the system colours (which come
// through imaging's ISystemColors): the platform's version, the display's nearest colour (for
// palette displays) and the width of a vertical scroll bar.
//
// Windows: the version helpers and a memory DC made like the screen's, installed by
// InstallThemesWindowsPlatform (win32/). Headless: HeadlessTXPlatform() (a current version on a
// true-colour display, 17-pixel scroll bars), in use until a program installs another.
#pragma once

#include <cstdint>

namespace mosaro {

class ITXPlatform {
public:
    virtual ~ITXPlatform() = default;
    // The platform's version is Major.Minor or later.
    virtual bool VersionAtLeast(int major, int minor) = 0;
    // The colour (0x00BBGGRR) the display shows for Rgb: Rgb itself on a true-colour display.
    virtual uint32_t NearestColor(uint32_t rgb) = 0;
    // The width of the system's vertical scroll bars (a list item's bar).
    virtual int ScrollBarWidth() = 0;
};

// The platform in use: the one installed last, else the headless one.
ITXPlatform& TXPlatform();
// Installs Platform (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITXPlatform* SetTXPlatform(ITXPlatform* platform);
ITXPlatform& HeadlessTXPlatform();

}  // namespace mosaro
