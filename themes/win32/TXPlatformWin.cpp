// The theme platform of Windows: GetSysColor, the version helpers, and the nearest colour of a
// memory DC made like the screen's.
#include <windows.h>
#include <versionhelpers.h>

#include "classlib/win32/GdiHandle.h"
#include "themes/TXPlatform.h"

namespace mosaro {

namespace {

class WindowsTXPlatform final : public ITXPlatform {
public:
    uint32_t SysColor(int index) override { return GetSysColor(index); }
    bool VersionAtLeast(int major, int minor) override {
        return IsWindowsVersionOrGreater(static_cast<WORD>(major), static_cast<WORD>(minor), 0);
    }
    uint32_t NearestColor(uint32_t rgb) override {
        if (!dc_) dc_ = TMemoryDC(nullptr);
        if (!dc_) return rgb & 0xFFFFFF;
        const COLORREF nearest = GetNearestColor(dc_.Get(), rgb & 0xFFFFFF);
        return nearest == CLR_INVALID ? rgb & 0xFFFFFF : nearest;
    }

private:
    TMemoryDC dc_;
};

}  // namespace

ITXPlatform& SystemTXPlatform() {
    static WindowsTXPlatform platform;
    return platform;
}

}  // namespace mosaro
