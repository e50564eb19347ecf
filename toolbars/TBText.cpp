/*
 * Implements the caption routines declared in TBText.h, plus case-insensitive comparison for two
 * single-byte code pages and a rounding division. Every caption scan walks left to right. It steps
 * two bytes over a lead byte that has a byte after it, so a trail byte is never taken for "&" or
 * ":". Other bytes take one step, and a lead byte in last position counts as a single byte.
 */
#include "toolbars/TBText.h"


#include "toolbars/TBSettings.h"

namespace mosaro {

namespace {

uint8_t At(const std::string& s, std::size_t i) { return static_cast<uint8_t>(s[i]); }

// True when the byte at Index is the second byte of a double-byte character.
bool IsTrailByte(const std::string& s, std::size_t index, TLeadByteRule isLead) {
    // The scan must start at 0 because a trail byte can only be told from what precedes it; ending
    // past Index means Index fell inside a pair. With a lead byte at 0 and Index 1, i jumps from 0
    // to 2, giving true.
    std::size_t i = 0;
    while (i < index) i += (isLead(At(s, i)) && i + 1 < s.size()) ? 2 : 1;
    return i > index;
}

}  // namespace

bool SystemLeadByte(uint8_t byte) { return TBSysSettings().IsLeadByte(byte); }

std::string StripAccelChars(const std::string& s, TLeadByteRule isLead) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (isLead(At(s, i)) && i + 1 < s.size()) {
            out += s[i];
            out += s[i + 1];
            i += 2;
        } else if (s[i] == '&') {
            // "&&" yields one "&", and a lone "&" is dropped, including one at the very end.
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                i += 2;
            } else {
                ++i;
            }
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::string EscapeAmpersands(const std::string& s, TLeadByteRule isLead) {
    std::string out;
    out.reserve(s.size() + 4);
    for (std::size_t i = 0; i < s.size();) {
        if (isLead(At(s, i)) && i + 1 < s.size()) {
            out += s[i];
            out += s[i + 1];
            i += 2;
        } else {
            if (s[i] == '&') out += '&';
            out += s[i++];
        }
    }
    return out;
}

std::string StripTrailingPunctuation(const std::string& s, TLeadByteRule isLead) {
    // The colon is tried first, so "Save...:" loses only its colon and keeps the dots; the "..."
    // test takes no notice of lead bytes.
    if (!s.empty() && s.back() == ':' && !IsTrailByte(s, s.size() - 1, isLead)) return s.substr(0, s.size() - 1);
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, "...") == 0) return s.substr(0, s.size() - 3);
    return s;
}

int FindAccelCharIndex(const std::string& s, TLeadByteRule isLead) {
    for (std::size_t i = 0; i < s.size();) {
        if (isLead(At(s, i)) && i + 1 < s.size()) {
            i += 2;
        } else if (s[i] == '&') {
            // An "&" in last position has no character to mark.
            if (i + 1 >= s.size()) return -1;
            if (s[i + 1] == '&') {
                i += 2;
                continue;
            }
            // The index of the marked character, not of the "&": "Sa&ve" gives 3.
            return static_cast<int>(i + 1);
        } else {
            ++i;
        }
    }
    return -1;
}

char FindAccelChar(const std::string& s, TLeadByteRule isLead) {
    const int i = FindAccelCharIndex(s, isLead);
    // For a double-byte character after "&", only its lead byte comes back.
    return i < 0 ? '\0' : s[static_cast<std::size_t>(i)];
}

namespace {

// The capital of a small letter of the code page (other bytes stay).
uint8_t AnsiCapital(uint8_t c, int codePage) {
    // ASCII small letters fold the same way in every code page; other bytes below 0x80 stay as
    // they are.
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 0x20);
    if (c < 0x80) return c;
    switch (codePage) {
        case 1251:
            if (c >= 0xE0) return static_cast<uint8_t>(c - 0x20);  // а..я
            switch (c) {
                case 0x90: return 0x80;  // ђ
                case 0x83: return 0x81;  // ѓ
                case 0x9A: return 0x8A;  // љ
                case 0x9C: return 0x8C;  // њ
                case 0x9D: return 0x8D;  // ќ
                case 0x9E: return 0x8E;  // ћ
                case 0x9F: return 0x8F;  // џ
                case 0xA2: return 0xA1;  // ў
                case 0xBC: return 0xA3;  // ј
                case 0xB4: return 0xA5;  // ґ
                case 0xB8: return 0xA8;  // ё
                case 0xBA: return 0xAA;  // є
                case 0xBF: return 0xAF;  // ї
                case 0xB3: return 0xB2;  // і
                case 0xBE: return 0xBD;  // ѕ
                default: return c;
            }
        case 1252:
            if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return static_cast<uint8_t>(c - 0x20);  // à..þ but ÷
            switch (c) {
                case 0x9A: return 0x8A;  // š
                case 0x9C: return 0x8C;  // œ
                case 0x9E: return 0x8E;  // ž
                case 0xFF: return 0x9F;  // ÿ
                default: return c;
            }
        default:
            return c;
    }
}

}  // namespace

bool AnsiSameTextIgnoreCase(const std::string& a, const std::string& b, int codePage) {
    // The comparison goes byte by byte, so texts of different lengths never match and double-byte
    // characters are compared as two separate bytes.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AnsiCapital(static_cast<uint8_t>(a[i]), codePage) != AnsiCapital(static_cast<uint8_t>(b[i]), codePage))
            return false;
    return true;
}

int DivRoundUp(int x, int y) {
    // C++ division truncates toward zero, so a remainder moves the quotient one step further from
    // zero: 7/2 gives q 3 and then 4; -7/2 gives q -3 and, because the signs differ, -4.
    const int q = x / y;
    if (x % y == 0) return q;
    return ((x < 0) != (y < 0)) ? q - 1 : q + 1;
}

}  // namespace mosaro
