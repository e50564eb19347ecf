#include "toolbars/TBText.h"


#include "toolbars/TBSettings.h"

namespace mosaro {

namespace {

uint8_t At(const std::string& s, std::size_t i) { return static_cast<uint8_t>(s[i]); }

// True when the byte at Index is the second byte of a double-byte character.
bool IsTrailByte(const std::string& s, std::size_t index, TLeadByteRule isLead) {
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
    if (!s.empty() && s.back() == ':' && !IsTrailByte(s, s.size() - 1, isLead)) return s.substr(0, s.size() - 1);
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, "...") == 0) return s.substr(0, s.size() - 3);
    return s;
}

int FindAccelCharIndex(const std::string& s, TLeadByteRule isLead) {
    for (std::size_t i = 0; i < s.size();) {
        if (isLead(At(s, i)) && i + 1 < s.size()) {
            i += 2;
        } else if (s[i] == '&') {
            if (i + 1 >= s.size()) return -1;
            if (s[i + 1] == '&') {
                i += 2;
                continue;
            }
            return static_cast<int>(i + 1);
        } else {
            ++i;
        }
    }
    return -1;
}

char FindAccelChar(const std::string& s, TLeadByteRule isLead) {
    const int i = FindAccelCharIndex(s, isLead);
    return i < 0 ? '\0' : s[static_cast<std::size_t>(i)];
}

int DivRoundUp(int x, int y) {
    const int q = x / y;
    if (x % y == 0) return q;
    return ((x < 0) != (y < 0)) ? q - 1 : q + 1;
}

}  // namespace mosaro
