// The virtual-key codes the menus' and their items' keys are read by (the platform's values).
#pragma once

#include <cstdint>

namespace mosaro {

enum : uint16_t {
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkMenu = 0x12,
    kVkEscape = 0x1B,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkF1 = 0x70,
    kVkF4 = 0x73,
    kVkF10 = 0x79,
};

}  // namespace mosaro
