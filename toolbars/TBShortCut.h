// Shortcut values: a virtual-key code in the low byte with Shift (0x2000), Ctrl (0x4000) and Alt
// (0x8000) bits, and their text ("Ctrl+S").
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Events.h"

namespace mosaro {

inline constexpr uint16_t scShift = 0x2000;
inline constexpr uint16_t scCtrl = 0x4000;
inline constexpr uint16_t scAlt = 0x8000;

uint16_t MakeShortCut(uint16_t key, TShiftState shift);
// "" for 0.
std::string ShortCutToText(uint16_t shortCut);

}  // namespace mosaro
