/*
 * Keeps colour names in one shared registry, in registration order, and looks them up with
 * ASCII-only case folding. StringToColor reads a colour from text. It tries a registered name
 * first, then hexadecimal after "$" or "0x", then decimal with an optional leading '-'.
 * ParseNumber range-checks the value so that it fits in 32 bits.
 */
#include "classlib/ColorNames.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace mosaro {

namespace {

struct TColorName {
    std::string Name;
    TColor Value = 0;
};

// Registration order is kept, which is why ColorToIdent returns the first name registered for a
// value.
std::vector<TColorName>& Names() {
    static std::vector<TColorName> names;
    return names;
}

// Only ASCII letters are folded; bytes from 0x80 up must match exactly.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

TColorName* Find(std::string_view name) {
    for (TColorName& entry : Names())
        if (SameText(entry.Name, name)) return &entry;
    return nullptr;
}

// The whole of Digits as a number of Base that fits in 32 bits (as unsigned for hexadecimal).
bool ParseNumber(std::string_view digits, int base, bool negative, TColor& color) {
    // An empty digit string (for example "$" or "0x" alone) is rejected; the end check rejects
    // trailing characters, and from_chars on an unsigned type rejects a further sign or leading
    // spaces.
    if (digits.empty()) return false;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    if (negative) {
        // For example, "-2147483648" is allowed (2^31) and gives the smallest 32-bit value, while
        // "-2147483649" fails.
        if (value > uint64_t{1} << 31) return false;
        color = static_cast<TColor>(-static_cast<int64_t>(value));
        return true;
    }
    // Hexadecimal may use all 32 bits but decimal stops at INT32_MAX, so "$FFFFFFFF" parses and
    // "4294967295" does not.
    if (value > (base == 16 ? UINT32_MAX : uint64_t{INT32_MAX})) return false;
    color = static_cast<TColor>(static_cast<uint32_t>(value));
    return true;
}

}  // namespace

// Re-registering a name updates the value in place, keeping the first spelling and the position in
// the order.
void RegisterColorName(const std::string& name, TColor value) {
    if (TColorName* entry = Find(name))
        entry->Value = value;
    else
        Names().push_back({name, value});
}

// Removes every entry that matches in any case.
void UnregisterColorName(std::string_view name) {
    std::erase_if(Names(), [&](const TColorName& entry) { return SameText(entry.Name, name); });
}

bool IdentToColor(std::string_view ident, TColor& color) {
    const TColorName* entry = Find(ident);
    if (!entry) return false;
    color = entry->Value;
    return true;
}

bool ColorToIdent(TColor color, std::string& ident) {
    for (const TColorName& entry : Names()) {
        if (entry.Value != color) continue;
        ident = entry.Name;
        return true;
    }
    return false;
}

bool StringToColor(std::string_view text, TColor& color) {
    // A registered name wins over reading the text as a number.
    if (IdentToColor(text, color)) return true;
    if (text.starts_with('$')) return ParseNumber(text.substr(1), 16, false, color);
    if (text.starts_with("0x") || text.starts_with("0X")) return ParseNumber(text.substr(2), 16, false, color);
    if (text.starts_with('-')) return ParseNumber(text.substr(1), 10, true, color);
    return ParseNumber(text, 10, false, color);
}

}  // namespace mosaro
