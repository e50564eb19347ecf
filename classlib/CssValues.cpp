/*
 * Parses the text of style values into colours, numbers, lengths and url targets without throwing.
 * Each parser reports failure by returning false, or an empty string for urls, and writes its
 * output only on success. ParseCssColor tries the hex forms first, then rgb() and rgba() through
 * FunctionColor and Channel, then "transparent" and the keyword table. ParseCssLength splits off a
 * trailing unit, reads the number with ParseCssNumber and converts the value to pixels.
 */
#include "classlib/CssValues.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "classlib/CssParser.h"
#include "classlib/Numbers.h"

namespace mosaro {

namespace {

// Limit in pixels for both signs: ParseCssLength refuses a percentage or a converted length beyond
// it, so 1000001px and -2000000px both fail.
constexpr double kMaxPixels = 1000000;

// The colour keywords of style sheets, as 0xRRGGBB.
constexpr std::pair<std::string_view, uint32_t> kColorNames[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkgrey", 0xA9A9A9}, {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F}, {"darkslategrey", 0x2F4F4F}, {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969}, {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0}, {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF}, {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000}, {"greenyellow", 0xADFF2F},
    {"grey", 0x808080}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD}, {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF}, {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA}, {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899}, {"lightsteelblue", 0xB0C4DE}, {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00},
    {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6}, {"magenta", 0xFF00FF}, {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD}, {"navy", 0x000080}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000},
    {"olivedrab", 0x6B8E23}, {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399},
    {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
};

// Packs red into the low byte, green into the next and blue into bits 16-23; every caller passes
// 0..255, so no channel spills into another.
TColor FromRgb(uint32_t r, uint32_t g, uint32_t b) { return static_cast<TColor>(b << 16 | g << 8 | r); }

// Value of one hex digit, or -1; setting bit 0x20 lowercases ASCII letters, so 'B' and 'b' both
// give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(c | 0x20);
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

// One channel of rgb(): a number 0..255 or a percentage, clamped.
bool Channel(std::string_view text, uint32_t& value) {
    double v = 0;
    // An empty text is no percentage and then fails in ParseCssNumber.
    const bool percent = !text.empty() && text.back() == '%';
    if (!ParseCssNumber(percent ? text.substr(0, text.size() - 1) : text, v)) return false;
    if (percent) v = v * 255 / 100;
    // A percentage is a share of 255, so "20%" gives 51; plain values are clamped, so "300" gives
    // 255 and "-5" gives 0.
    value = static_cast<uint32_t>(RoundInt(std::clamp(v, 0.0, 255.0)));
    return true;
}

// The prefix test on the lower-cased copy ensures Text is at least four characters long, so back()
// and the substr are in range; inside is what lies between the parentheses, so "rgb(1,2,3)" gives
// "1,2,3".
bool FunctionColor(std::string_view text, TColor& color) {
    const std::string lower = CssLower(text);
    const bool alpha = lower.rfind("rgba(", 0) == 0;
    if (!alpha && lower.rfind("rgb(", 0) != 0) return false;
    if (text.back() != ')') return false;
    const std::string_view inside = text.substr(alpha ? 5 : 4, text.size() - (alpha ? 6 : 5));
    std::vector<std::string> parts;
    // Parts that are a lone comma are dropped, so only values are counted: three for rgb(), four
    // for rgba().
    for (const std::string& part : SplitCssValue(inside, true))
        if (part != ",") parts.push_back(part);
    if (parts.size() != (alpha ? 4u : 3u)) return false;
    uint32_t rgb[3];
    for (int i = 0; i < 3; ++i)
        if (!Channel(parts[i], rgb[i])) return false;
    // The alpha must be a plain number; zero or less gives clNone, and any higher alpha gives the
    // colour with no alpha kept.
    if (alpha) {
        double a = 0;
        if (!ParseCssNumber(parts[3], a)) return false;
        if (a <= 0) {
            color = clNone;
            return true;
        }
    }
    color = FromRgb(rgb[0], rgb[1], rgb[2]);
    return true;
}

}  // namespace

// Only A-Z are folded; every other byte, non-ASCII ones included, passes through unchanged.
std::string CssLower(std::string_view Text) {
    std::string r(Text);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Px rounds Value, Percent takes that share of Base (50% of 300 gives 150), and Auto answers the
// caller's Auto.
int TCssLength::Resolve(int Base, int Auto) const {
    switch (Unit) {
        case TUnit::Px: return RoundInt(Value);
        case TUnit::Percent: return RoundInt(Value * Base / 100);
        case TUnit::Auto: break;
    }
    return Auto;
}

// Accepts an optional sign, digits and at most one point, in no more than 24 characters, with no
// exponent, unit or space. At least one digit is needed, so ".5" gives 0.5 while "." and "-" fail.
// For "-1.25" the value becomes 1, then 0.2 and 0.05 are added as scale shrinks, and the sign
// gives -1.25.
bool ParseCssNumber(std::string_view Text, double& Number) {
    if (Text.empty() || Text.size() > 24) return false;
    std::size_t pos = 0;
    const bool negative = Text[0] == '-';
    if (Text[0] == '-' || Text[0] == '+') ++pos;
    double value = 0, scale = 1;
    bool digits = false, point = false;
    for (; pos < Text.size(); ++pos) {
        const char c = Text[pos];
        // A second point falls through to the digit test and fails.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        digits = true;
        if (point) {
            scale /= 10;
            value += (c - '0') * scale;
        } else {
            value = value * 10 + (c - '0');
        }
    }
    if (!digits) return false;
    Number = negative ? -value : value;
    return true;
}

// Tries in order: #rgb or #rrggbb, rgb() or rgba(), "transparent", then a case-insensitive linear
// search of kColorNames.
bool ParseCssColor(std::string_view Text, TColor& Color) {
    if (Text.empty()) return false;
    if (Text[0] == '#') {
        const std::string_view hex = Text.substr(1);
        if (hex.size() != 3 && hex.size() != 6) return false;
        uint32_t v[6];
        for (std::size_t i = 0; i < hex.size(); ++i) {
            const int d = HexDigit(hex[i]);
            if (d < 0) return false;
            v[i] = static_cast<uint32_t>(d);
        }
        // Each of three digits is multiplied by 17, so "#abc" gives 170, 187, 204; six digits are
        // read in pairs, so "#1a2b3c" gives 26, 43, 60.
        Color = hex.size() == 3 ? FromRgb(v[0] * 17, v[1] * 17, v[2] * 17)
                                : FromRgb(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
        return true;
    }
    if (FunctionColor(Text, Color)) return true;
    const std::string name = CssLower(Text);
    if (name == "transparent") {
        Color = clNone;
        return true;
    }
    for (const auto& [n, rgb] : kColorNames)
        if (n == name) {
            // The table holds 0xRRGGBB, so it is split into channels and repacked in FromRgb's
            // order.
            Color = FromRgb(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
            return true;
        }
    return false;
}

bool ParseCssLength(std::string_view Text, double FontSize, double RootSize, bool AllowPercent, TCssLength& Length) {
    // The unit is the run of letters and % at the end, compared in lower case: "12pt" gives 16
    // pixels (12 * 96 / 72), and "1.5em" with FontSize 16 gives 24.
    std::size_t unitAt = Text.size();
    while (unitAt > 0 && ((Text[unitAt - 1] >= 'a' && Text[unitAt - 1] <= 'z') ||
                          (Text[unitAt - 1] >= 'A' && Text[unitAt - 1] <= 'Z') || Text[unitAt - 1] == '%'))
        --unitAt;
    double v = 0;
    if (!ParseCssNumber(Text.substr(0, unitAt), v)) return false;
    const std::string unit = CssLower(Text.substr(unitAt));
    double px = 0;
    // A percentage stays unresolved for TCssLength::Resolve and is taken only with AllowPercent
    // and within the same limit.
    if (unit == "%") {
        if (!AllowPercent) return false;
        if (v > kMaxPixels || v < -kMaxPixels) return false;
        Length = {TCssLength::TUnit::Percent, v};
        return true;
    }
    // A number without a unit counts only when it is zero, so "5" fails, as does any unknown unit.
    if (unit == "px") px = v;
    else if (unit == "pt") px = v * 96 / 72;
    else if (unit == "pc") px = v * 16;
    else if (unit == "in") px = v * 96;
    else if (unit == "cm") px = v * 96 / 2.54;
    else if (unit == "mm") px = v * 96 / 25.4;
    else if (unit == "em") px = v * FontSize;
    else if (unit == "ex") px = v * FontSize / 2;
    else if (unit == "rem") px = v * RootSize;
    else if (unit.empty() && v == 0) px = 0;
    else return false;
    // The limit applies after conversion, so "11000in" (1056000 pixels) fails even though its
    // number is small.
    if (px > kMaxPixels || px < -kMaxPixels) return false;
    Length = TCssLength::Px(px);
    return true;
}

// Needs at least the five characters of "url()", the prefix in any case and a closing parenthesis.
// Spaces and tabs around the target are trimmed, then one pair of matching quotes is removed:
// "url( 'a.png' )" gives a.png, while mismatched quotes stay.
std::string CssUrl(std::string_view Text) {
    if (Text.size() < 5 || CssLower(Text.substr(0, 4)) != "url(" || Text.back() != ')') return {};
    std::string_view inside = Text.substr(4, Text.size() - 5);
    while (!inside.empty() && (inside.front() == ' ' || inside.front() == '\t')) inside.remove_prefix(1);
    while (!inside.empty() && (inside.back() == ' ' || inside.back() == '\t')) inside.remove_suffix(1);
    if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'') && inside.back() == inside.front())
        inside = inside.substr(1, inside.size() - 2);
    return std::string(inside);
}

}  // namespace mosaro
