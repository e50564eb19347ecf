/*
 * Supplies the headless code page 1252 and the text fallback that every code page shares.
 * THeadlessCodePage encodes a code point as a single byte: ASCII and 0xA0 to 0xFF map to
 * themselves, and other characters are searched among the bytes 0x80 to 0x9F through
 * WesternCharacter. CodePage() answers the installed page or the headless one. AnsiText tries the
 * installed page first, then a table of ASCII look-alikes, then the unaccented base letter, and
 * finally "?".
 */
#include "classlib/CodePage.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace mosaro {

namespace {

// The characters of code page 1252 at 0x80 to 0x9F (0: none).
constexpr std::array<char16_t, 32> kWestern80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

class THeadlessCodePage final : public ICodePage {
public:
    // For example, U+00E9 becomes the single byte 0xE9 directly. A character outside both ranges
    // is looked for by scanning the 32 bytes 0x80 to 0x9F, and U+0100, found nowhere, gives an
    // empty string.
    std::string Encode(char32_t Ch) override {
        if (Ch != 0 && (Ch < 0x80 || (Ch >= 0xA0 && Ch <= 0xFF))) return std::string(1, static_cast<char>(Ch));
        for (int byte = 0x80; byte < 0xA0; ++byte)
            if (WesternCharacter(static_cast<uint8_t>(byte)) == Ch) return std::string(1, static_cast<char>(byte));
        return {};
    }
};

ICodePage* installed = nullptr;

// Look-alikes of characters a code page may lack, made of ASCII.
constexpr std::pair<char32_t, std::string_view> kLookAlikes[] = {
    {0x00A0, " "},   {0x00A9, "(c)"}, {0x00AB, "<<"},  {0x00AD, ""},    {0x00AE, "(R)"}, {0x00B1, "+/-"},
    {0x00B2, "2"},   {0x00B3, "3"},   {0x00B7, "."},   {0x00B9, "1"},   {0x00BB, ">>"},  {0x00BC, "1/4"},
    {0x00BD, "1/2"}, {0x00BE, "3/4"}, {0x00C6, "AE"},  {0x00D0, "D"},   {0x00D7, "x"},   {0x00DE, "Th"},
    {0x00DF, "ss"},  {0x00E6, "ae"},  {0x00F0, "d"},   {0x00F7, "/"},   {0x00FE, "th"},  {0x0152, "OE"},
    {0x0153, "oe"},  {0x0160, "S"},   {0x0161, "s"},   {0x0178, "Y"},   {0x017D, "Z"},   {0x017E, "z"},
    {0x0192, "f"},   {0x02C6, "^"},   {0x02DC, "~"},   {0x2002, " "},   {0x2003, " "},   {0x2009, " "},
    {0x200C, ""},    {0x200D, ""},    {0x200E, ""},    {0x200F, ""},    {0x2010, "-"},   {0x2011, "-"},
    {0x2012, "-"},   {0x2013, "-"},   {0x2014, "-"},   {0x2015, "-"},   {0x2018, "'"},   {0x2019, "'"},
    {0x201A, "'"},   {0x201B, "'"},   {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x2020, "+"},
    {0x2021, "+"},   {0x2022, "*"},   {0x2026, "..."}, {0x2030, "o/oo"}, {0x2032, "'"},  {0x2033, "\""},
    {0x2039, "<"},   {0x203A, ">"},   {0x2044, "/"},   {0x20AC, "EUR"}, {0x2122, "TM"},  {0x2190, "<-"},
    {0x2192, "->"},  {0x2194, "<->"}, {0x21D0, "<="},  {0x21D2, "=>"},  {0x21D4, "<=>"}, {0x2212, "-"},
    {0x2217, "*"},   {0x223C, "~"},   {0x2248, "~"},   {0x2260, "!="},  {0x2264, "<="},  {0x2265, ">="},
    {0x22C5, "."},
};

// The letter under the accent of the Latin-1 letters from 0xC0 to 0xFF (0: none of its own).
constexpr char kLatinBases[] = "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";

}  // namespace

ICodePage& HeadlessCodePage() {
    static THeadlessCodePage headless;
    return headless;
}

ICodePage& CodePage() { return installed ? *installed : HeadlessCodePage(); }

// std::exchange returns the previous page; installing nullptr makes CodePage() fall back to the
// headless page.
ICodePage* SetCodePage(ICodePage* CodePage) { return std::exchange(installed, CodePage); }

char32_t WesternCharacter(uint8_t Byte) {
    // Bytes outside 0x80 to 0x9F stand for the code point of the same value, so 0x41 gives U+0041.
    return Byte >= 0x80 && Byte < 0xA0 ? kWestern80[Byte - 0x80] : Byte;
}

std::string AnsiText(char32_t Ch) {
    // The installed page gets the first say, so a character it holds (a soft hyphen, say) keeps
    // its own bytes instead of the look-alike.
    if (std::string own = CodePage().Encode(Ch); !own.empty()) return own;
    // A linear scan; entries with empty text return an empty string, which drops the character
    // from the output.
    for (const auto& [ch, text] : kLookAlikes)
        if (ch == Ch) return std::string(text);
    // The range check keeps the index inside kLatinBases; a '\0' entry means the letter has no
    // base of its own and falls through to "?".
    if (Ch >= 0xC0 && Ch <= 0xFF && kLatinBases[Ch - 0xC0] != '\0') return std::string(1, kLatinBases[Ch - 0xC0]);
    return "?";
}

}  // namespace mosaro
