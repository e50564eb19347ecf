#include "themes/TXPlatform.h"

#include <array>

namespace mosaro {

namespace {

ITXPlatform* installed = nullptr;

#ifndef _WIN32
// The classic scheme's colours by system colour index.
constexpr std::array<uint32_t, 31> kClassicColors = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xC0C0C0,
    0x808080, 0x808080, 0x000000, 0x000000, 0xFFFFFF, 0x404040, 0xDFDFDF, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};

class HeadlessTXPlatform final : public ITXPlatform {
public:
    uint32_t SysColor(int index) override {
        return index >= 0 && index < static_cast<int>(kClassicColors.size()) ? kClassicColors[index] : 0;
    }
    bool VersionAtLeast(int major, int minor) override { return major < 6 || (major == 6 && minor <= 1); }
    uint32_t NearestColor(uint32_t rgb) override { return rgb & 0xFFFFFF; }
};
#endif

}  // namespace

#ifndef _WIN32
ITXPlatform& SystemTXPlatform() {
    static HeadlessTXPlatform platform;
    return platform;
}
#endif

ITXPlatform& TXPlatform() { return installed ? *installed : SystemTXPlatform(); }

void SetTXPlatform(ITXPlatform* platform) { installed = platform; }

}  // namespace mosaro
