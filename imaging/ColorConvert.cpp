/*
 * Converts class-library colours to TColor32 and looks up system colours through a replaceable
 * ISystemColors source. SetSystemColors stores a pointer in a file-level variable. While that
 * pointer is null, SystemColors falls back to a built-in scheme held in a function-local static.
 */
#include "imaging/ColorConvert.h"

namespace mosaro {

TColor32 Color32(TColor WinColor) {
    const uint32_t ref = WinColor < 0 ? SystemColorRef(WinColor & 0xFF) : static_cast<uint32_t>(WinColor);
    // Swaps red and blue and forces alpha to 255: COLORREF 0x00336699 becomes 0xFF996633. A
    // negative colour uses its low byte as the system colour index.
    return 0xFF000000 | (ref & 0xFF) << 16 | (ref & 0xFF00) | (ref >> 16 & 0xFF);
}

namespace {

// Without the platform, the system colours of the classic standard scheme.
class TStandardScheme final : public ISystemColors {
public:
    uint32_t ColorRef(int Index) override {
        static constexpr uint32_t kScheme[] = {
            0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
            0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
            0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
            0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
        };
        // Any index outside the table, negative ones included, gives 0.
        return Index >= 0 && Index < static_cast<int>(sizeof kScheme / sizeof kScheme[0]) ? kScheme[Index] : 0;
    }
};

ISystemColors* g_installed = nullptr;

}  // namespace

ISystemColors& HeadlessSystemColors() {
    static TStandardScheme scheme;
    return scheme;
}

ISystemColors& SystemColors() { return g_installed ? *g_installed : HeadlessSystemColors(); }

ISystemColors* SetSystemColors(ISystemColors* colors) {
    ISystemColors* previous = g_installed;
    g_installed = colors;
    return previous;
}

uint32_t SystemColorRef(int Index) { return SystemColors().ColorRef(Index); }

}  // namespace mosaro
