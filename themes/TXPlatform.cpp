/*
 * Keeps the installed platform pointer and a headless fallback, in the same way as the painter.
 * SetTXPlatform returns the headless one rather than nullptr, so the result can be reinstalled as
 * it is.
 */
#include "themes/TXPlatform.h"

namespace mosaro {

namespace {

class THeadlessTXPlatform final : public ITXPlatform {
public:
    // Any version up to 6.1 counts as present, so VersionAtLeast(6, 2) is false.
    bool VersionAtLeast(int major, int minor) override { return major < 6 || (major == 6 && minor <= 1); }
    // Only the low three bytes are kept.
    uint32_t NearestColor(uint32_t rgb) override { return rgb & 0xFFFFFF; }
    int ScrollBarWidth() override { return 17; }
};

ITXPlatform* installed = nullptr;

}  // namespace

ITXPlatform& HeadlessTXPlatform() {
    static THeadlessTXPlatform platform;
    return platform;
}

ITXPlatform& TXPlatform() { return installed ? *installed : HeadlessTXPlatform(); }

ITXPlatform* SetTXPlatform(ITXPlatform* platform) {
    ITXPlatform* previous = installed ? installed : &HeadlessTXPlatform();
    installed = platform;
    return previous;
}

}  // namespace mosaro
