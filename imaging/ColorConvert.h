// Making TColor32 values from the class library's colours and from channel bytes.
#pragma once

#include <cstdint>

#include "classlib/Graphics.h"
#include "imaging/Color32.h"

namespace mosaro {

// A class-library colour (COLORREF 0x00BBGGRR, or negative for a system colour, which is looked
// up) as an opaque TColor32 0xFFRRGGBB.
TColor32 Color32(TColor WinColor);

constexpr TColor32 Color32(uint8_t R, uint8_t G, uint8_t B, uint8_t A = 0xFF) {
    return static_cast<TColor32>(A) << 24 | static_cast<TColor32>(R) << 16 |
           static_cast<TColor32>(G) << 8 | B;
}

// The platform's system colour Index as a COLORREF.
uint32_t SystemColorRef(int Index);

// The system colours. Windows: the user's scheme, installed by InstallImagingWindowsPlatform
// (win32/). Headless: HeadlessSystemColors() (the classic standard scheme), in use until a
// program installs another.
class ISystemColors {
public:
    virtual ~ISystemColors() = default;
    // Colour Index as a COLORREF (0 for an unknown index).
    virtual uint32_t ColorRef(int index) = 0;
};

ISystemColors& SystemColors();
// Installs Colors (nullptr: the headless ones) and returns the ones it replaces.
ISystemColors* SetSystemColors(ISystemColors* colors);
ISystemColors& HeadlessSystemColors();

}  // namespace mosaro
