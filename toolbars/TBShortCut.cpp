/*
 * Packs a virtual-key code and shift state into one 16-bit shortcut value, and turns such a value
 * back into text like "Ctrl+S". MakeShortCut keeps the key's low byte and ORs in the modifier
 * bits. ShortCutToText names the low byte through KeyName and puts the modifiers in front in
 * Shift, Ctrl, Alt order.
 */
#include "toolbars/TBShortCut.h"

namespace mosaro {

uint16_t MakeShortCut(uint16_t key, TShiftState shift) {
    // Masking to the low byte stops high bits of the key from landing on the modifier bits.
    uint16_t sc = key & 0xFF;
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

namespace {

// Digits and capitals name themselves; 0x70..0x87 become "F1".."F24" and 0x60..0x69 "Num 0".."Num
// 9"; any unlisted code gives "".
std::string KeyName(int key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    if (key >= 0x70 && key <= 0x87) return std::string("F").append(std::to_string(key - 0x70 + 1));
    if (key >= 0x60 && key <= 0x69) return std::string("Num ").append(std::to_string(key - 0x60));
    switch (key) {
        case 0x08: return "BkSp";
        case 0x09: return "Tab";
        case 0x0D: return "Enter";
        case 0x1B: return "Esc";
        case 0x20: return "Space";
        case 0x21: return "PgUp";
        case 0x22: return "PgDn";
        case 0x23: return "End";
        case 0x24: return "Home";
        case 0x25: return "Left";
        case 0x26: return "Up";
        case 0x27: return "Right";
        case 0x28: return "Down";
        case 0x2D: return "Ins";
        case 0x2E: return "Del";
        default: return "";
    }
}

}  // namespace

std::string ShortCutToText(uint16_t shortCut) {
    const std::string name = KeyName(shortCut & 0xFF);
    // A key with no name gives "" whatever modifiers are set, so both 0 and scCtrl alone come out
    // empty.
    if (name.empty()) return "";
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}

}  // namespace mosaro
