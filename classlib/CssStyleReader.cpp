/*
 * Turns CSS declarations, one at a time, into changes to an element's computed TCssStyle.
 * ApplyDeclaration builds a TStyleReader over the style being computed, the parent's finished
 * style, the root font size and a TDeclarationsRead record. Apply then dispatches on the property
 * name to small readers for keywords, lengths, colours, box shorthands, font and family lists.
 * Every length is resolved against s_.FontSize, and the font-size branch does nothing, so the font
 * size must already be in the style before other declarations arrive; FontSizeOf is exported for
 * that step. Border colours given explicitly and the element's own decorations are reported
 * through the TDeclarationsRead record rather than only in the style.
 */
#include "classlib/CssStyleReader.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mosaro {

namespace {

// Upper bound in pixels on a font size read from a length or percentage; keyword and
// larger/smaller sizes are not capped.
constexpr double kMaxFontSize = 1000;

// Maps a generic family name, compared through CssLower, to a face name for FontFamily, so
// "Sans-Serif" gives "Arial". Any other name comes back unchanged, in its own case.
std::string GenericFamily(const std::string& name) {
    const std::string lower = CssLower(name);
    if (lower == "serif") return "Times New Roman";
    if (lower == "sans-serif") return "Arial";
    if (lower == "monospace") return "Courier New";
    if (lower == "cursive") return "Comic Sans MS";
    if (lower == "fantasy") return "Impact";
    return name;
}

// The families of a font-family list ("Trebuchet MS", Arial, sans-serif) in their order: quoted
// names as written, unquoted ones with their words joined by one space, the generic families
// in lower case. False when a name cannot be read.
bool FamilyList(std::string_view value, std::vector<std::string>& families) {
    // Families after the sixteenth are still checked for being readable, but they are not kept.
    constexpr std::size_t kMaxFamilies = 16;
    std::vector<std::string> list;
    std::string name;
    bool quoted = false;
    // finish closes the name being built. An empty name or one over 64 characters fails the whole
    // list. An unquoted generic name is lowered, so Serif is stored as "serif", while a quoted
    // "Serif" stays as written. It then resets name and quoted for the next family.
    const auto finish = [&] {
        if (name.empty() || name.size() > 64) return false;
        const std::string lower = CssLower(name);
        if (!quoted && (lower == "serif" || lower == "sans-serif" || lower == "monospace" || lower == "cursive" ||
                        lower == "fantasy"))
            name = lower;
        if (list.size() < kMaxFamilies) list.push_back(std::move(name));
        name.clear();
        quoted = false;
        return true;
    };
    // Each comma part ends a family, so a leading, doubled or trailing comma leaves an empty name
    // and fails the list.
    for (const std::string& part : SplitCssValue(value, true)) {
        if (part == ",") {
            if (!finish()) return false;
            continue;
        }
        // A quoted part must stand alone: words before it, or any part after it before the next
        // comma, fail the list. The first and last characters are dropped as the quotes.
        if (part.size() >= 2 && (part.front() == '"' || part.front() == '\'')) {
            if (!name.empty()) return false;
            name = part.substr(1, part.size() - 2);
            quoted = true;
            continue;
        }
        if (quoted) return false;
        // Unquoted words are joined with one space, so Times New Roman read as three parts gives
        // "Times New Roman".
        if (!name.empty()) name += ' ';
        name += part;
    }
    if (!finish()) return false;
    // families is written only on success, so a failed list leaves the caller's vector as it was.
    families = std::move(list);
    return true;
}

// A font-family list into the style: the list, and its first family (a generic one as the face
// that usually stands for it).
bool FontFamilyOf(std::string_view value, TCssStyle& s) {
    std::vector<std::string> families;
    if (!FamilyList(value, families)) return false;
    // families is never empty here, because finish rejects an empty name. For "sans-serif, Arial",
    // FontFamily becomes Arial and FontFamilies keeps both names.
    s.FontFamily = GenericFamily(families.front());
    s.FontFamilies = std::move(families);
    return true;
}

// The value a keyword names in Names, whatever its case; false for a word Names lacks.
template <typename T, std::size_t N>
bool KeywordOf(std::string_view value, const std::pair<std::string_view, T> (&names)[N], T& out) {
    // Only the lowered value is compared, so Names must be listed in lower case. The first match
    // wins, and out is written only on a match.
    const std::string lower = CssLower(value);
    for (const auto& [name, v] : names)
        if (lower == name) {
            out = v;
            return true;
        }
    return false;
}

// The -latin keywords map to the same markers as the -alpha ones.
bool ListStyleTypeOf(std::string_view value, TCssListStyle& style) {
    static constexpr std::pair<std::string_view, TCssListStyle> names[] = {
        {"none", TCssListStyle::None},
        {"disc", TCssListStyle::Disc},
        {"circle", TCssListStyle::Circle},
        {"square", TCssListStyle::Square},
        {"decimal", TCssListStyle::Decimal},
        {"lower-alpha", TCssListStyle::LowerAlpha},
        {"lower-latin", TCssListStyle::LowerAlpha},
        {"upper-alpha", TCssListStyle::UpperAlpha},
        {"upper-latin", TCssListStyle::UpperAlpha},
        {"lower-roman", TCssListStyle::LowerRoman},
        {"upper-roman", TCssListStyle::UpperRoman},
    };
    return KeywordOf(value, names, style);
}

}  // namespace

// Keywords give fixed sizes (medium is 16), and larger and smaller scale the parent's size by 1.2,
// so a parent of 20 gives 24 or about 16.67. A percentage is of the parent's size, so 150% of 12
// gives 18. Negative lengths fail.
bool FontSizeOf(std::string_view value, double parentSize, double rootSize, double& size) {
    static constexpr std::pair<std::string_view, double> keywords[] = {
        {"xx-small", 9}, {"x-small", 10}, {"small", 13}, {"medium", 16}, {"large", 18}, {"x-large", 24}, {"xx-large", 32},
    };
    if (KeywordOf(value, keywords, size)) return true;
    const std::string lower = CssLower(value);
    if (lower == "larger" || lower == "smaller") {
        size = lower == "larger" ? parentSize * 1.2 : parentSize / 1.2;
        return true;
    }
    TCssLength length;
    if (!ParseCssLength(value, parentSize, rootSize, true, length) || length.Value < 0) return false;
    size = length.Unit == TCssLength::TUnit::Percent ? parentSize * length.Value / 100 : length.Value;
    size = std::min(size, kMaxFontSize);
    return true;
}

namespace {

// Weight collapses to one bold flag. Numbers from 1 to 1000 are bold from 600 up, so 500 is
// normal. Bolder and lighter do not look at the parent's weight.
bool WeightOf(std::string_view value, bool& bold) {
    const std::string lower = CssLower(value);
    double n = 0;
    if (lower == "normal" || lower == "lighter") bold = false;
    else if (lower == "bold" || lower == "bolder") bold = true;
    else if (ParseCssNumber(lower, n) && n >= 1 && n <= 1000) bold = n >= 600;
    else return false;
    return true;
}

// Oblique is shown as italic. Any other word fails and leaves italic unchanged.
bool ItalicOf(std::string_view value, bool& italic) {
    const std::string lower = CssLower(value);
    if (lower == "normal") italic = false;
    else if (lower == "italic" || lower == "oblique") italic = true;
    else return false;
    return true;
}

// After a successful read, at most one of LineHeight and LineHeightFactor is nonzero. A bare
// number is tested before a length, so 1.5 becomes a factor, capped at 100. A length or percentage
// is fixed to pixels now, so 150% at font size 12 gives 18.
bool LineHeightOf(std::string_view value, double fontSize, double rootSize, TCssStyle& s) {
    double n = 0;
    TCssLength length;
    if (CssLower(value) == "normal") {
        s.LineHeight = s.LineHeightFactor = 0;
    } else if (ParseCssNumber(value, n) && n >= 0) {
        s.LineHeight = 0;
        s.LineHeightFactor = std::min(n, 100.0);
    } else if (ParseCssLength(value, fontSize, rootSize, true, length) && length.Value >= 0) {
        s.LineHeightFactor = 0;
        s.LineHeight = length.Unit == TCssLength::TUnit::Percent ? fontSize * length.Value / 100 : length.Value;
    } else {
        return false;
    }
    return true;
}

// Thin, medium and thick give 1, 3 and 5 pixels. A length is resolved with Resolve(0) and capped
// at 1000. width is untouched on failure.
bool BorderWidthOf(std::string_view value, double fontSize, double rootSize, int& width) {
    const std::string lower = CssLower(value);
    if (lower == "thin") width = 1;
    else if (lower == "medium") width = 3;
    else if (lower == "thick") width = 5;
    else {
        TCssLength length;
        if (!ParseCssLength(value, fontSize, rootSize, false, length) || length.Value < 0) return false;
        width = std::min(length.Resolve(0), 1000);
    }
    return true;
}

// Hidden is stored as None.
bool BorderStyleOf(std::string_view value, TCssBorderStyle& style) {
    static constexpr std::pair<std::string_view, TCssBorderStyle> names[] = {
        {"none", TCssBorderStyle::None},     {"hidden", TCssBorderStyle::None},   {"solid", TCssBorderStyle::Solid},
        {"dashed", TCssBorderStyle::Dashed}, {"dotted", TCssBorderStyle::Dotted}, {"double", TCssBorderStyle::Double},
        {"inset", TCssBorderStyle::Inset},   {"outset", TCssBorderStyle::Outset}, {"groove", TCssBorderStyle::Groove},
        {"ridge", TCssBorderStyle::Ridge},
    };
    return KeywordOf(value, names, style);
}

// The one, two, three or four values of a box shorthand (margin: 0 auto) as top, right,
// bottom, left.
template <typename T>
bool FourSides(std::string_view value, const std::function<bool(const std::string&, T&)>& read, std::array<T, 4>& out) {
    const std::vector<std::string> parts = SplitCssValue(value);
    if (parts.empty() || parts.size() > 4) return false;
    // Parts are read into a local array, so out changes only when every part reads.
    std::array<T, 4> v{};
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!read(parts[i], v[i])) return false;
    // Missing sides copy their opposite: 1px 2px 3px gives top 1, right 2, bottom 3 and left 2.
    switch (parts.size()) {
        case 1: out = {v[0], v[0], v[0], v[0]}; break;
        case 2: out = {v[0], v[1], v[0], v[1]}; break;
        case 3: out = {v[0], v[1], v[2], v[1]}; break;
        default: out = v;
    }
    return true;
}

// A side's name in a longhand property ("margin-left" gives csLeft); false when the name does
// not end in one.
bool SideOf(std::string_view property, std::string_view prefix, std::string_view suffix, TCssSide& side) {
    // The side is the text between prefix and suffix. border-left-width with prefix border- and
    // suffix -width gives left. border-width is too short to match, and border-left-style with an
    // empty suffix leaves left-style, which is not a side.
    if (property.size() <= prefix.size() + suffix.size() || property.substr(0, prefix.size()) != prefix ||
        property.substr(property.size() - suffix.size()) != suffix)
        return false;
    const std::string_view name = property.substr(prefix.size(), property.size() - prefix.size() - suffix.size());
    static constexpr std::pair<std::string_view, TCssSide> sides[] = {
        {"top", csTop}, {"right", csRight}, {"bottom", csBottom}, {"left", csLeft}};
    for (const auto& [n, s] : sides)
        if (n == name) {
            side = s;
            return true;
        }
    return false;
}

// Holds references to the style being computed, the parent's finished style and the record of what
// was read. It lives for one Apply call only.
class TStyleReader {
public:
    TStyleReader(TCssStyle& style, const TCssStyle& parent, double rootSize, TDeclarationsRead& read)
        : s_(style), parent_(parent), root_(rootSize), read_(read) {}

    void Apply(const TCssDeclaration& d) {
        const std::string& p = d.Property;
        const std::string& v = d.Value;
        // Inherit is honoured only by the branches that test it. Elsewhere it is an unreadable
        // value and the declaration is skipped.
        const bool inherit = CssLower(v) == "inherit";
        TCssSide side = csTop;
        if (p == "color") {
            if (inherit) s_.Color = parent_.Color;
            else if (TColor c; ParseCssColor(v, c) && c != clNone) s_.Color = c;
        } else if (p == "background-color") {
            if (TColor c; ParseCssColor(v, c)) s_.Background = c;
        } else if (p == "background-image") {
            if (CssLower(v) == "none") s_.BackgroundImage.clear();
            else if (const std::string url = CssUrl(v); !url.empty()) s_.BackgroundImage = url;
        } else if (p == "background-repeat") {
            Repeat(v, s_.BackgroundRepeat);
        } else if (p == "background") {
            Background(v);
        } else if (p == "font-family") {
            if (inherit) {
                s_.FontFamily = parent_.FontFamily;
                s_.FontFamilies = parent_.FontFamilies;
            } else {
                FontFamilyOf(v, s_);
            }
        } else if (p == "font-size") {
            // Already taken before the other declarations (em lengths depend on it).
        } else if (p == "font-weight") {
            if (inherit) s_.Bold = parent_.Bold;
            else WeightOf(v, s_.Bold);
        } else if (p == "font-style") {
            if (inherit) s_.Italic = parent_.Italic;
            else ItalicOf(v, s_.Italic);
        } else if (p == "font") {
            Font(v);
        } else if (p == "text-align") {
            // An empty text stands for inherit in TextAlign, so an empty value also takes the
            // parent's alignment.
            TextAlign(inherit ? "" : v);
        } else if (p == "text-decoration") {
            Decoration(v);
        } else if (p == "line-height") {
            if (inherit) {
                s_.LineHeight = parent_.LineHeight;
                s_.LineHeightFactor = parent_.LineHeightFactor;
            } else {
                LineHeightOf(v, s_.FontSize, root_, s_);
            }
        } else if (p == "margin") {
            // Margin stores auto as a default TCssLength, the same value that width: auto gives.
            FourSides<TCssLength>(v, [&](const std::string& t, TCssLength& l) { return Margin(t, l); }, s_.Margin);
        } else if (SideOf(p, "margin-", "", side)) {
            Margin(v, s_.Margin[side]);
        } else if (p == "padding") {
            FourSides<TCssLength>(v, [&](const std::string& t, TCssLength& l) { return Padding(t, l); }, s_.Padding);
        } else if (SideOf(p, "padding-", "", side)) {
            Padding(v, s_.Padding[side]);
        } else if (p == "border") {
            // The same value is read once for each side; BorderSide writes nothing for a side when
            // a part is unreadable.
            for (int i = 0; i < 4; ++i) BorderSide(v, static_cast<TCssSide>(i));
        } else if (SideOf(p, "border-", "", side)) {
            BorderSide(v, side);
        } else if (p == "border-width") {
            std::array<int, 4> w{};
            if (FourSides<int>(v, [&](const std::string& t, int& x) { return BorderWidthOf(t, s_.FontSize, root_, x); }, w))
                for (int i = 0; i < 4; ++i) s_.Border[i].Width = w[i];
        } else if (SideOf(p, "border-", "-width", side)) {
            BorderWidthOf(v, s_.FontSize, root_, s_.Border[side].Width);
        } else if (p == "border-style") {
            std::array<TCssBorderStyle, 4> st{};
            if (FourSides<TCssBorderStyle>(v, [](const std::string& t, TCssBorderStyle& x) { return BorderStyleOf(t, x); }, st))
                for (int i = 0; i < 4; ++i) s_.Border[i].Style = st[i];
        } else if (SideOf(p, "border-", "-style", side)) {
            BorderStyleOf(v, s_.Border[side].Style);
        } else if (p == "border-color") {
            std::array<TColor, 4> c{};
            if (FourSides<TColor>(v, [](const std::string& t, TColor& x) { return ParseCssColor(t, x); }, c))
                for (int i = 0; i < 4; ++i) SetBorderColour(static_cast<TCssSide>(i), c[i]);
        } else if (SideOf(p, "border-", "-color", side)) {
            if (TColor c; ParseCssColor(v, c)) SetBorderColour(side, c);
        } else if (p == "width" || p == "height") {
            TCssLength length;
            // Auto resets to a default TCssLength. A negative or unreadable length returns and
            // leaves the old value.
            if (CssLower(v) == "auto") length = {};
            else if (!ParseCssLength(v, s_.FontSize, root_, true, length) || length.Value < 0) return;
            (p == "width" ? s_.Width : s_.Height) = length;
        } else if (p == "display") {
            const std::string lower = CssLower(v);
            // List-item is a block with ListItem set. Other display values, such as table, return
            // before anything is changed.
            if (lower == "none") s_.Display = TCssDisplay::None;
            else if (lower == "block" || lower == "list-item") s_.Display = TCssDisplay::Block;
            else if (lower == "inline") s_.Display = TCssDisplay::Inline;
            else return;
            // Every accepted display value clears ListItem except list-item.
            s_.ListItem = lower == "list-item";
        } else if (p == "list-style-type") {
            if (inherit) s_.ListStyle = parent_.ListStyle;
            else ListStyleTypeOf(v, s_.ListStyle);
        } else if (p == "list-style") {
            // list-style: square inside; a position or a picture beside the type is passed over.
            for (const std::string& part : SplitCssValue(v))
                if (ListStyleTypeOf(part, s_.ListStyle)) break;
        } else if (p == "border-spacing") {
            const std::vector<std::string> parts = SplitCssValue(v);
            TCssLength length;
            if (inherit) s_.BorderSpacing = parent_.BorderSpacing;
            else if (!parts.empty() && parts.size() <= 2 && ParseCssLength(parts[0], s_.FontSize, root_, false, length) &&
                     length.Value >= 0)
                s_.BorderSpacing = std::min(length.Resolve(0), 1000);
        } else if (p == "border-collapse") {
            const std::string lower = CssLower(v);
            if (lower == "collapse" || lower == "separate") s_.BorderCollapse = lower == "collapse";
            else if (inherit) s_.BorderCollapse = parent_.BorderCollapse;
        } else if (p == "vertical-align") {
            const std::string lower = CssLower(v);
            // Other values, lengths and inherit included, leave VerticalAlign unchanged.
            if (lower == "top") s_.VerticalAlign = TCssVerticalAlign::Top;
            else if (lower == "middle") s_.VerticalAlign = TCssVerticalAlign::Middle;
            else if (lower == "bottom") s_.VerticalAlign = TCssVerticalAlign::Bottom;
            else if (lower == "baseline") s_.VerticalAlign = TCssVerticalAlign::Baseline;
        }
    }

private:
    // Margins accept auto and negative lengths. Padding below refuses negatives.
    bool Margin(const std::string& text, TCssLength& length) const {
        if (CssLower(text) == "auto") {
            length = {};
            return true;
        }
        return ParseCssLength(text, s_.FontSize, root_, true, length);
    }
    bool Padding(const std::string& text, TCssLength& length) const {
        // The length is parsed into a local, so a failed or negative value leaves the padding as
        // it was.
        TCssLength l;
        if (!ParseCssLength(text, s_.FontSize, root_, true, l) || l.Value < 0) return false;
        length = l;
        return true;
    }
    static bool Repeat(std::string_view text, TCssRepeat& repeat) {
        static constexpr std::pair<std::string_view, TCssRepeat> names[] = {
            {"repeat", TCssRepeat::Repeat}, {"repeat-x", TCssRepeat::RepeatX},
            {"repeat-y", TCssRepeat::RepeatY}, {"no-repeat", TCssRepeat::NoRepeat}};
        return KeywordOf(text, names, repeat);
    }
    // Besides storing the colour, marks the side in read_.BorderColourSet.
    void SetBorderColour(TCssSide side, TColor colour) {
        s_.Border[side].Color = colour;
        read_.BorderColourSet[side] = true;
    }
    // border: 1px solid #ccc (any order, any part left out: it takes its initial value).
    void BorderSide(std::string_view value, TCssSide side) {
        // Parts start at their initial values: width 3, style none and no colour. So border: solid
        // gives a 3-pixel solid border and clears the side's colour mark, while keeping its old
        // Color.
        int width = 3;
        TCssBorderStyle style = TCssBorderStyle::None;
        TColor colour = clNone;
        bool hasColour = false;
        for (const std::string& part : SplitCssValue(value)) {
            // A style keyword is tried before a width, and a width before a colour. A part that is
            // none of them rejects the whole shorthand before anything is written.
            if (BorderStyleOf(part, style)) continue;
            if (BorderWidthOf(part, s_.FontSize, root_, width)) continue;
            if (ParseCssColor(part, colour)) {
                hasColour = true;
                continue;
            }
            return;
        }
        s_.Border[side].Width = width;
        s_.Border[side].Style = style;
        read_.BorderColourSet[side] = hasColour;
        if (hasColour) s_.Border[side].Color = colour;
    }
    // background: #fff url(top.gif) repeat-x top left; parts not read (positions,
    // attachment) are passed over.
    void Background(std::string_view value) {
        // Every part the shorthand leaves out is reset, so background: red clears the image and
        // sets repeat to Repeat. A later colour or url part replaces an earlier one.
        TColor colour = clNone;
        std::string image;
        TCssRepeat repeat = TCssRepeat::Repeat;
        for (const std::string& part : SplitCssValue(value)) {
            if (TColor c; ParseCssColor(part, c)) colour = c;
            else if (const std::string url = CssUrl(part); !url.empty()) image = url;
            else Repeat(part, repeat);
        }
        s_.Background = colour;
        s_.BackgroundImage = image;
        s_.BackgroundRepeat = repeat;
    }
    // font: [style] [weight] size[/line-height] family.
    void Font(std::string_view value) {
        // Leading parts that are normal, small-caps, a style or a weight are consumed in any
        // order, so 700 12px Arial is bold. A style or weight that is not given resets to normal.
        const std::vector<std::string> parts = SplitCssValue(value);
        bool italic = false, bold = false;
        std::size_t i = 0;
        for (; i < parts.size(); ++i) {
            const std::string lower = CssLower(parts[i]);
            if (lower == "normal" || lower == "small-caps") continue;
            if (ItalicOf(lower, italic)) continue;
            if (WeightOf(lower, bold)) continue;
            break;
        }
        if (i + 1 >= parts.size()) return;  // a size and a family are needed
        const std::string& sizePart = parts[i];
        const std::size_t slash = sizePart.find('/');
        double size = 0;
        // A percentage size is of parent_.FontSize, not s_.FontSize. So bold 150%/2 serif under a
        // 12-pixel parent gives size 18 and line factor 2.
        if (!FontSizeOf(std::string_view(sizePart).substr(0, slash), parent_.FontSize, root_, size)) return;
        TCssStyle family;
        // The family text is the rest of the original value, found by searching past the size
        // text. This keeps quoted names and commas as written for FamilyList.
        const std::size_t familyStart = value.find(parts[i + 1], value.find(sizePart) + sizePart.size());
        if (familyStart == std::string_view::npos || !FontFamilyOf(value.substr(familyStart), family)) return;
        // Line height is worked out on a copy reset to normal. Without a slash the shorthand sets
        // normal, and an unreadable one returns with s_ untouched.
        TCssStyle lineHeight = s_;
        lineHeight.LineHeight = lineHeight.LineHeightFactor = 0;
        // The part after the slash is read against the new size, so 12px/150% gives 18 pixels.
        if (slash != std::string::npos && !LineHeightOf(std::string_view(sizePart).substr(slash + 1), size, root_, lineHeight))
            return;
        // Nothing is written until the size, the family and the line height have all been read.
        s_.Italic = italic;
        s_.Bold = bold;
        s_.FontSize = size;
        s_.FontFamily = family.FontFamily;
        s_.FontFamilies = std::move(family.FontFamilies);
        s_.LineHeight = lineHeight.LineHeight;
        s_.LineHeightFactor = lineHeight.LineHeightFactor;
    }
    void TextAlign(std::string_view value) {
        const std::string lower = CssLower(value);
        // Start and end are taken as left and right. An unknown word keeps the current alignment.
        if (value.empty()) s_.TextAlign = parent_.TextAlign;
        else if (lower == "left" || lower == "start") s_.TextAlign = TCssTextAlign::Left;
        else if (lower == "right" || lower == "end") s_.TextAlign = TCssTextAlign::Right;
        else if (lower == "center") s_.TextAlign = TCssTextAlign::Center;
        else if (lower == "justify") s_.TextAlign = TCssTextAlign::Justify;
    }
    // Collects underline and line-through as bits. None, overline and blink add nothing, so
    // underline overline gives cdUnderline alone. Any other word drops the whole value. The result
    // goes to read_.OwnDecorations, not to s_.Decorations.
    void Decoration(std::string_view value) {
        uint8_t d = 0;
        for (const std::string& part : SplitCssValue(value)) {
            const std::string lower = CssLower(part);
            if (lower == "underline") d |= cdUnderline;
            else if (lower == "line-through") d |= cdLineThrough;
            else if (lower != "none" && lower != "overline" && lower != "blink") return;
        }
        read_.OwnDecorations = d;
    }

    TCssStyle& s_;
    const TCssStyle& parent_;
    double root_;
    TDeclarationsRead& read_;
};

}  // namespace

// A new reader is built for each declaration and keeps nothing between calls, so everything
// carried from one declaration to the next is in Style and Read.
void ApplyDeclaration(const TCssDeclaration& Declaration, TCssStyle& Style, const TCssStyle& Parent, double RootSize,
                      TDeclarationsRead& Read) {
    TStyleReader(Style, Parent, RootSize, Read).Apply(Declaration);
}

}  // namespace mosaro
