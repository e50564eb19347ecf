// The themes' Windows platform: the version helpers and the display's nearest colour.
// InstallThemesWindowsPlatform installs it; a Windows program calls it first thing in its main, as
// the Windows test programs' main does.
#pragma once

#include "classlib/win32/GdiHandle.h"
#include "themes/TXPlatform.h"

namespace mosaro {

void InstallThemesWindowsPlatform();

class TWindowsTXPlatform final : public ITXPlatform {
public:
    bool VersionAtLeast(int major, int minor) override;
    uint32_t NearestColor(uint32_t rgb) override;

private:
    TMemoryDC dc_;  // made like the screen's on first use
};

}  // namespace mosaro
