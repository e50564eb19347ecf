#include "themes/win32/WindowsPlatform.h"

#include <versionhelpers.h>

namespace mosaro {

void InstallThemesWindowsPlatform() {
    static TWindowsTXPlatform platform;
    SetTXPlatform(&platform);
}

bool TWindowsTXPlatform::VersionAtLeast(int major, int minor) {
    return IsWindowsVersionOrGreater(static_cast<WORD>(major), static_cast<WORD>(minor), 0);
}

uint32_t TWindowsTXPlatform::NearestColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (!dc_) dc_ = TMemoryDC(nullptr);
    if (!dc_) return rgb;
    const COLORREF nearest = GetNearestColor(dc_.Get(), rgb);
    return nearest == CLR_INVALID ? rgb : nearest;
}

}  // namespace mosaro
