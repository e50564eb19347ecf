// The number a spin edit holds, as text and back: integer, fixed-point or hexadecimal values with
// an optional prefix and postfix, and a small left-to-right calculator for what the user types
// ("12+3*2" is 30). Stepping by the increment, snapped to its multiples on request, and keeping
// the value within its bounds.
#pragma once

#include <cstdint>
#include <string>

namespace mosaro {

enum TTXSpinValueType : uint8_t { svtInteger, svtFloat, svtHex };

// How a spin value is written.
struct TTXSpinFormat {
    TTXSpinValueType ValueType = svtInteger;
    int Decimals = 2;  // places of a fixed-point value
    std::string Prefix;
    std::string Postfix;
    bool SpaceAfterPrefix = false;
    bool SpaceBeforePostfix = false;
};

// The value as text: the rounded value's decimal or hexadecimal digits, or a fixed-point text
// with the decimals (15 significant digits); then the prefix and postfix.
std::string SpinValueToText(double value, const TTXSpinFormat& format);

// Reads what the user typed: spaces and tabs are skipped; an optional leading sign; operands
// joined by "+", "-", "*" and "/", worked out strictly from left to right; each operand a number
// of the value type, optionally with the prefix before it and the postfix after it. Fails (and
// leaves Value alone) on an empty text, a character that fits nowhere, a division by zero, a
// result that is not a finite number, or, for the integer types, one beyond the 64-bit range.
bool SpinTextToValue(const std::string& text, const TTXSpinFormat& format, double& value);

// One step from Value up (Direction > 0) or down: with Snap, the next multiple of the increment
// in that direction; otherwise Value plus or minus the increment.
double SpinStep(double value, double increment, bool snap, int direction);

// Value kept within Lo .. Hi when Hi is not below Lo; otherwise Value.
double SpinClamp(double value, double lo, double hi);

}  // namespace mosaro
