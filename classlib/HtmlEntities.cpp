/*
 * Maps the names and codes of character references to Unicode characters, each lookup a linear
 * scan over constant tables. Named lookup tries three tables in turn: two are positional, so a
 * name's index gives its code, and the third lists explicit pairs. Numeric lookup rewrites a few
 * ranges and returns every other code unchanged.
 */
#include "classlib/HtmlEntities.h"

#include <array>
#include <utility>

#include "classlib/CodePage.h"

namespace mosaro {

namespace {

// The Latin-1 characters 0xA0 to 0xFF, in order.
constexpr std::array<std::string_view, 96> kLatin1 = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// The Greek letters from 0x391 (capitals, no final sigma among them) and from 0x3B1.
constexpr std::array<std::string_view, 25> kGreek = {
    "Alpha", "Beta", "Gamma", "Delta",   "Epsilon", "Zeta", "Eta", "Theta", "Iota",
    "Kappa", "Lambda", "Mu",  "Nu",      "Xi",      "Omicron", "Pi", "Rho", "",
    "Sigma", "Tau",  "Upsilon", "Phi",   "Chi",     "Psi",  "Omega"};

// The named characters whose codes follow no run, each with its code; searched last, so a name
// here is used only when neither positional table matches it.
constexpr std::pair<std::string_view, char32_t> kOthers[] = {
    {"quot", 0x22},      {"amp", 0x26},      {"apos", 0x27},     {"lt", 0x3C},       {"gt", 0x3E},
    {"OElig", 0x152},    {"oelig", 0x153},   {"Scaron", 0x160},  {"scaron", 0x161},  {"Yuml", 0x178},
    {"fnof", 0x192},     {"circ", 0x2C6},    {"tilde", 0x2DC},   {"sigmaf", 0x3C2},  {"thetasym", 0x3D1},
    {"upsih", 0x3D2},    {"piv", 0x3D6},     {"ensp", 0x2002},   {"emsp", 0x2003},   {"thinsp", 0x2009},
    {"zwnj", 0x200C},    {"zwj", 0x200D},    {"lrm", 0x200E},    {"rlm", 0x200F},    {"ndash", 0x2013},
    {"mdash", 0x2014},   {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"ldquo", 0x201C},
    {"rdquo", 0x201D},   {"bdquo", 0x201E},  {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022},
    {"hellip", 0x2026},  {"permil", 0x2030}, {"prime", 0x2032},  {"Prime", 0x2033},  {"lsaquo", 0x2039},
    {"rsaquo", 0x203A},  {"oline", 0x203E},  {"frasl", 0x2044},  {"euro", 0x20AC},   {"image", 0x2111},
    {"weierp", 0x2118},  {"real", 0x211C},   {"trade", 0x2122},  {"alefsym", 0x2135}, {"larr", 0x2190},
    {"uarr", 0x2191},    {"rarr", 0x2192},   {"darr", 0x2193},   {"harr", 0x2194},   {"crarr", 0x21B5},
    {"lArr", 0x21D0},    {"uArr", 0x21D1},   {"rArr", 0x21D2},   {"dArr", 0x21D3},   {"hArr", 0x21D4},
    {"forall", 0x2200},  {"part", 0x2202},   {"exist", 0x2203},  {"empty", 0x2205},  {"nabla", 0x2207},
    {"isin", 0x2208},    {"notin", 0x2209},  {"ni", 0x220B},     {"prod", 0x220F},   {"sum", 0x2211},
    {"minus", 0x2212},   {"lowast", 0x2217}, {"radic", 0x221A},  {"prop", 0x221D},   {"infin", 0x221E},
    {"ang", 0x2220},     {"and", 0x2227},    {"or", 0x2228},     {"cap", 0x2229},    {"cup", 0x222A},
    {"int", 0x222B},     {"there4", 0x2234}, {"sim", 0x223C},    {"cong", 0x2245},   {"asymp", 0x2248},
    {"ne", 0x2260},      {"equiv", 0x2261},  {"le", 0x2264},     {"ge", 0x2265},     {"sub", 0x2282},
    {"sup", 0x2283},     {"nsub", 0x2284},   {"sube", 0x2286},   {"supe", 0x2287},   {"oplus", 0x2295},
    {"otimes", 0x2297},  {"perp", 0x22A5},   {"sdot", 0x22C5},   {"lceil", 0x2308},  {"rceil", 0x2309},
    {"lfloor", 0x230A},  {"rfloor", 0x230B}, {"lang", 0x2329},   {"rang", 0x232A},   {"loz", 0x25CA},
    {"spades", 0x2660},  {"clubs", 0x2663},  {"hearts", 0x2665}, {"diams", 0x2666},
};

}  // namespace

// The first match wins, in the order Latin-1, Greek, others; a result of 0 means no match, as no
// table entry has code 0.
char32_t HtmlNamedCharacter(std::string_view Name) {
    if (Name.empty()) return 0;
    // Position gives the code: "copy" sits at index 9, so it reads as 0xA9.
    for (std::size_t i = 0; i < kLatin1.size(); ++i)
        if (kLatin1[i] == Name) return static_cast<char32_t>(0xA0 + i);
    for (std::size_t i = 0; i < kGreek.size(); ++i) {
        // Index 17 is blank so that later names keep their place ("Sigma" at index 18 gives
        // 0x3A3), and the blank can never match.
        if (kGreek[i].empty()) continue;
        // Capitals match exactly first: "Gamma" at index 2 gives 0x393, while "gamma" falls to the
        // test below and gives 0x3B3.
        if (kGreek[i] == Name) return static_cast<char32_t>(0x391 + i);
        // The small letters are named as the capitals in lower case.
        if (Name.size() == kGreek[i].size() && Name[0] == kGreek[i][0] - 'A' + 'a' &&
            Name.substr(1) == kGreek[i].substr(1))
            return static_cast<char32_t>(0x3B1 + i);
    }
    // Compared with case, so "Yuml" here and "yuml" in the Latin-1 table stay distinct.
    for (const auto& [name, ch] : kOthers)
        if (name == Name) return ch;
    return 0;
}

// Any code outside the two cases below is returned as it is; 0x41 stays 0x41.
char32_t HtmlNumericCharacter(uint32_t Code) {
    // Where WesternCharacter gives 0 for a code in this range, the raw code is kept.
    if (Code >= 0x80 && Code <= 0x9F) {
        const char32_t western = WesternCharacter(static_cast<uint8_t>(Code));
        return western ? western : Code;
    }
    // Zero, values past the last Unicode code point and lone surrogate halves all become U+FFFD;
    // 0xD83D, for instance, gives 0xFFFD.
    if (Code == 0 || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0xFFFD;
    return Code;
}

}  // namespace mosaro
