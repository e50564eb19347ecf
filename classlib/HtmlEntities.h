// The characters a page's character references stand for.
#pragma once

#include <cstdint>
#include <string_view>

namespace mosaro {

// The character of the named reference Name (the text between '&' and ';', case counts): the
// named characters of HTML 4 (the Latin-1 set, the typographic marks, the Greek letters and the
// mathematical symbols) and "apos"; 0 for a name that is none of them.
char32_t HtmlNamedCharacter(std::string_view Name);

// The character a numeric reference to Code stands for, as browsers read it: the codes 0x80 to
// 0x9F are the characters code page 1252 has there; zero, surrogates and codes beyond Unicode
// give the replacement character U+FFFD.
char32_t HtmlNumericCharacter(uint32_t Code);

}  // namespace mosaro
