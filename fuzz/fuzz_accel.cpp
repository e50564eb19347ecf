// The accelerator and text routines of menu captions (project text) on arbitrary bytes, with and
// without a double-byte lead-byte rule: nothing is read past the text, stripping what was escaped
// gives the text back, and the accelerator found is a character of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolbars/TBText.h"

using namespace mosaro;

namespace {
bool NoLead(uint8_t) { return false; }
bool Cp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TLeadByteRule rule = (data[0] & 1) ? Cp932Lead : NoLead;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (StripAccelChars(EscapeAmpersands(text, rule), rule) != text) std::abort();
    if (StripAccelChars(text, rule).size() > text.size()) std::abort();
    const int i = FindAccelCharIndex(text, rule);
    if (i >= static_cast<int>(text.size()) || i == 0) std::abort();
    if (i > 0 && text[static_cast<std::size_t>(i) - 1] != '&') std::abort();
    if (StripTrailingPunctuation(text, rule).size() > text.size()) std::abort();
    return 0;
}
