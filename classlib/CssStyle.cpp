#include "classlib/CssStyle.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "classlib/Numbers.h"

namespace mosaro {

namespace {

constexpr double kMaxFontSize = 1000;
constexpr std::size_t kMaxClassesPerElement = 32;

// What a page shows when it says nothing: the view's own style sheet.
constexpr std::string_view kDefaultSheet = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, li, dl, dt, dd, blockquote, pre, center, form, hr,
address, table, caption, thead, tbody, tfoot, tr, td, th { display: block }
head, title, style, script, meta, link, base { display: none }
body { margin: 8px }
h1 { font-size: 2em; margin: .67em 0 }
h2 { font-size: 1.5em; margin: .83em 0 }
h3 { font-size: 1.17em; margin: 1em 0 }
h4 { margin: 1.33em 0 }
h5 { font-size: .83em; margin: 1.67em 0 }
h6 { font-size: .67em; margin: 2.33em 0 }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
p, ul, ol, dl { margin: 1em 0 }
blockquote { margin: 1em 40px }
ul, ol { padding-left: 40px }
li { display: list-item }
ul { list-style-type: disc }
ol { list-style-type: decimal }
ul ul, ol ul { list-style-type: circle }
ul ul ul, ol ul ul, ul ol ul, ol ol ul { list-style-type: square }
ul ul, ul ol, ol ul, ol ol { margin-top: 0; margin-bottom: 0 }
dd { margin-left: 40px }
i, em, cite, var, address, dfn { font-style: italic }
pre, tt, code, kbd, samp { font-family: monospace }
u, ins { text-decoration: underline }
s, strike, del { text-decoration: line-through }
big { font-size: larger }
small, sub, sup { font-size: smaller }
center { text-align: center }
a:link { color: #0000EE; text-decoration: underline }
hr { border: 1px inset #808080; margin: .5em 0 }
table { border-spacing: 2px }
td, th { padding: 1px; vertical-align: middle }
th { text-align: center }
caption { text-align: center }
input, button, select, textarea { font-size: 13.333px; font-family: sans-serif; font-weight: normal; font-style: normal }
)";

// What a page in quirks mode shows besides: a table starts afresh with the font and alignment
// of a page that says nothing (its face and colour are still its surroundings').
constexpr std::string_view kQuirksSheet = R"(
table { font-size: medium; font-weight: normal; font-style: normal; line-height: normal; text-align: left }
)";

const TCssStyleSheet& DefaultSheet() {
    static const TCssStyleSheet sheet = [] {
        TCssStyleSheet s;
        s.Parse(kDefaultSheet);
        return s;
    }();
    return sheet;
}

const TCssStyleSheet& QuirksSheet() {
    static const TCssStyleSheet sheet = [] {
        TCssStyleSheet s;
        s.Parse(kQuirksSheet);
        return s;
    }();
    return sheet;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// What matching needs of an element, found once.
struct TElementFacts {
    std::string Id;
    std::vector<std::string> Classes;
    bool Link = false;
    bool Hovered = false;
};

// A selector of a sheet with where it stands in the cascade.
struct TIndexedSelector {
    const TCssSelector* Selector;
    const TCssRule* Rule;
    uint8_t Origin;  // 0 the view's, 2 the page's
    uint32_t Order;
};

// The selectors of sheets by the last part's id, first class, tag, or none of these.
struct TSheetIndex {
    std::map<std::string, std::vector<TIndexedSelector>> ById, ByClass, ByTag;
    std::vector<TIndexedSelector> Universal;
    uint32_t Order = 0;

    void Add(const TCssStyleSheet& sheet, uint8_t origin) {
        for (const TCssRule& rule : sheet.Rules()) {
            const uint32_t order = Order++;
            for (const TCssSelector& selector : rule.Selectors) {
                const TIndexedSelector entry{&selector, &rule, origin, order};
                const TCssCompound& last = selector.Parts.back();
                if (!last.Id.empty()) ById[last.Id].push_back(entry);
                else if (!last.Classes.empty()) ByClass[last.Classes.front()].push_back(entry);
                else if (!last.Tag.empty()) ByTag[last.Tag].push_back(entry);
                else Universal.push_back(entry);
            }
        }
    }
};

// The view's own sheets: the default one, followed for a page in quirks mode by the quirks one.
const TSheetIndex& DefaultIndex(bool quirks) {
    static const TSheetIndex standard = [] {
        TSheetIndex i;
        i.Add(DefaultSheet(), 0);
        return i;
    }();
    static const TSheetIndex legacy = [] {
        TSheetIndex i;
        i.Add(DefaultSheet(), 0);
        i.Add(QuirksSheet(), 0);
        return i;
    }();
    return quirks ? legacy : standard;
}

// A declaration that applies to an element, with its weight in the cascade.
struct TApplied {
    const TCssDeclaration* Declaration;
    bool Important;
    uint8_t Origin;  // 0 the view's, 1 attributes, 2 the page's sheets, 3 the style attribute
    uint32_t Specificity;
    uint32_t Order;
};

bool Before(const TApplied& a, const TApplied& b) {
    if (a.Important != b.Important) return !a.Important;
    if (a.Origin != b.Origin) return a.Origin < b.Origin;
    if (a.Specificity != b.Specificity) return a.Specificity < b.Specificity;
    return a.Order < b.Order;
}

// ---- Reading values into a style ------------------------------------------------------------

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
    constexpr std::size_t kMaxFamilies = 16;
    std::vector<std::string> list;
    std::string name;
    bool quoted = false;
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
    for (const std::string& part : SplitCssValue(value, true)) {
        if (part == ",") {
            if (!finish()) return false;
            continue;
        }
        if (part.size() >= 2 && (part.front() == '"' || part.front() == '\'')) {
            if (!name.empty()) return false;
            name = part.substr(1, part.size() - 2);
            quoted = true;
            continue;
        }
        if (quoted) return false;
        if (!name.empty()) name += ' ';
        name += part;
    }
    if (!finish()) return false;
    families = std::move(list);
    return true;
}

// A font-family list into the style: the list, and its first family (a generic one as the face
// that usually stands for it).
bool FontFamilyOf(std::string_view value, TCssStyle& s) {
    std::vector<std::string> families;
    if (!FamilyList(value, families)) return false;
    s.FontFamily = GenericFamily(families.front());
    s.FontFamilies = std::move(families);
    return true;
}

// The value a keyword names in Names, whatever its case; false for a word Names lacks.
template <typename T, std::size_t N>
bool KeywordOf(std::string_view value, const std::pair<std::string_view, T> (&names)[N], T& out) {
    const std::string lower = CssLower(value);
    for (const auto& [name, v] : names)
        if (lower == name) {
            out = v;
            return true;
        }
    return false;
}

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

bool WeightOf(std::string_view value, bool& bold) {
    const std::string lower = CssLower(value);
    double n = 0;
    if (lower == "normal" || lower == "lighter") bold = false;
    else if (lower == "bold" || lower == "bolder") bold = true;
    else if (ParseCssNumber(lower, n) && n >= 1 && n <= 1000) bold = n >= 600;
    else return false;
    return true;
}

bool ItalicOf(std::string_view value, bool& italic) {
    const std::string lower = CssLower(value);
    if (lower == "normal") italic = false;
    else if (lower == "italic" || lower == "oblique") italic = true;
    else return false;
    return true;
}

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
    std::array<T, 4> v{};
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!read(parts[i], v[i])) return false;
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

class TStyleReader {
public:
    TStyleReader(TCssStyle& style, const TCssStyle& parent, double rootSize)
        : s_(style), parent_(parent), root_(rootSize) {}

    // Border colours not given are the element's colour, known only at the end.
    std::array<bool, 4> BorderColourSet{};

    void Apply(const TCssDeclaration& d) {
        const std::string& p = d.Property;
        const std::string& v = d.Value;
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
            FourSides<TCssLength>(v, [&](const std::string& t, TCssLength& l) { return Margin(t, l); }, s_.Margin);
        } else if (SideOf(p, "margin-", "", side)) {
            Margin(v, s_.Margin[side]);
        } else if (p == "padding") {
            FourSides<TCssLength>(v, [&](const std::string& t, TCssLength& l) { return Padding(t, l); }, s_.Padding);
        } else if (SideOf(p, "padding-", "", side)) {
            Padding(v, s_.Padding[side]);
        } else if (p == "border") {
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
            if (CssLower(v) == "auto") length = {};
            else if (!ParseCssLength(v, s_.FontSize, root_, true, length) || length.Value < 0) return;
            (p == "width" ? s_.Width : s_.Height) = length;
        } else if (p == "display") {
            const std::string lower = CssLower(v);
            if (lower == "none") s_.Display = TCssDisplay::None;
            else if (lower == "block" || lower == "list-item") s_.Display = TCssDisplay::Block;
            else if (lower == "inline") s_.Display = TCssDisplay::Inline;
            else return;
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
            if (lower == "top") s_.VerticalAlign = TCssVerticalAlign::Top;
            else if (lower == "middle") s_.VerticalAlign = TCssVerticalAlign::Middle;
            else if (lower == "bottom") s_.VerticalAlign = TCssVerticalAlign::Bottom;
            else if (lower == "baseline") s_.VerticalAlign = TCssVerticalAlign::Baseline;
        }
    }

    uint8_t OwnDecorations = 0;

private:
    bool Margin(const std::string& text, TCssLength& length) const {
        if (CssLower(text) == "auto") {
            length = {};
            return true;
        }
        return ParseCssLength(text, s_.FontSize, root_, true, length);
    }
    bool Padding(const std::string& text, TCssLength& length) const {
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
    void SetBorderColour(TCssSide side, TColor colour) {
        s_.Border[side].Color = colour;
        BorderColourSet[side] = true;
    }
    // border: 1px solid #ccc (any order, any part left out: it takes its initial value).
    void BorderSide(std::string_view value, TCssSide side) {
        int width = 3;
        TCssBorderStyle style = TCssBorderStyle::None;
        TColor colour = clNone;
        bool hasColour = false;
        for (const std::string& part : SplitCssValue(value)) {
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
        BorderColourSet[side] = hasColour;
        if (hasColour) s_.Border[side].Color = colour;
    }
    // background: #fff url(top.gif) repeat-x top left; parts not read (positions,
    // attachment) are passed over.
    void Background(std::string_view value) {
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
        if (!FontSizeOf(std::string_view(sizePart).substr(0, slash), parent_.FontSize, root_, size)) return;
        TCssStyle family;
        const std::size_t familyStart = value.find(parts[i + 1], value.find(sizePart) + sizePart.size());
        if (familyStart == std::string_view::npos || !FontFamilyOf(value.substr(familyStart), family)) return;
        TCssStyle lineHeight = s_;
        lineHeight.LineHeight = lineHeight.LineHeightFactor = 0;
        if (slash != std::string::npos && !LineHeightOf(std::string_view(sizePart).substr(slash + 1), size, root_, lineHeight))
            return;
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
        if (value.empty()) s_.TextAlign = parent_.TextAlign;
        else if (lower == "left" || lower == "start") s_.TextAlign = TCssTextAlign::Left;
        else if (lower == "right" || lower == "end") s_.TextAlign = TCssTextAlign::Right;
        else if (lower == "center") s_.TextAlign = TCssTextAlign::Center;
        else if (lower == "justify") s_.TextAlign = TCssTextAlign::Justify;
    }
    void Decoration(std::string_view value) {
        uint8_t d = 0;
        for (const std::string& part : SplitCssValue(value)) {
            const std::string lower = CssLower(part);
            if (lower == "underline") d |= cdUnderline;
            else if (lower == "line-through") d |= cdLineThrough;
            else if (lower != "none" && lower != "overline" && lower != "blink") return;
        }
        OwnDecorations = d;
    }

    TCssStyle& s_;
    const TCssStyle& parent_;
    double root_;
};

// ---- Presentational attributes --------------------------------------------------------------

// An attribute's number of pixels or percentage ("200", "50%"), as a declaration's value.
std::string AttributeLength(const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && digits < 6 && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return {};
    const bool percent = digits < text.size() && text[digits] == '%';
    return text.substr(0, digits) + (percent ? "%" : "px");
}

void AddHint(std::vector<TCssDeclaration>& out, const char* property, std::string value) {
    if (value.empty() || value.size() > TCssStyleSheet::MaxValue) return;
    out.push_back({property, std::move(value), false});
}

// An attribute colour: a CSS colour, or six hexadecimal digits without their '#'.
std::string AttributeColour(const std::string& text) {
    TColor c;
    if (ParseCssColor(text, c)) return text;
    if (text.size() == 6 && ParseCssColor("#" + text, c)) return "#" + text;
    return {};
}

std::string AttributeAlign(const std::string& text) {
    const std::string lower = CssLower(text);
    if (lower == "left" || lower == "right" || lower == "center" || lower == "justify") return lower;
    if (lower == "middle") return "center";
    return {};
}

// The declarations the element's presentational attributes stand for.
std::vector<TCssDeclaration> Hints(const THtmlElement& e, const THtmlElement& body) {
    std::vector<TCssDeclaration> out;
    const std::string& tag = e.TagName();
    const bool cell = tag == "TD" || tag == "TH";
    if (tag == "BODY" || tag == "TABLE" || tag == "TR" || cell) {
        AddHint(out, "background-color", AttributeColour(e.Attribute("bgcolor")));
        if (const std::string image = e.Attribute("background"); !image.empty() && image.find(')') == std::string::npos)
            AddHint(out, "background-image", "url(\"" + image + "\")");
    }
    if (tag == "BODY") AddHint(out, "color", AttributeColour(e.Attribute("text")));
    if (tag == "A" && e.HasAttribute("href")) AddHint(out, "color", AttributeColour(body.Attribute("link")));
    if (tag == "FONT") {
        AddHint(out, "color", AttributeColour(e.Attribute("color")));
        if (const std::string face = e.Attribute("face"); face.find_first_of(";{}\"") == std::string::npos)
            AddHint(out, "font-family", face);
        static constexpr const char* sizes[] = {"10px", "13px", "16px", "18px", "24px", "32px", "48px"};
        const std::string size = e.Attribute("size");
        if (size.size() == 1 && size[0] >= '1' && size[0] <= '7') AddHint(out, "font-size", sizes[size[0] - '1']);
    }
    if (tag == "P" || tag == "DIV" || tag == "TR" || cell || tag == "CAPTION" ||
        (tag.size() == 2 && tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '6'))
        AddHint(out, "text-align", AttributeAlign(e.Attribute("align")));
    if (tag == "IMG" || tag == "TABLE" || cell || tag == "INPUT") {
        AddHint(out, "width", AttributeLength(e.Attribute("width")));
        AddHint(out, "height", AttributeLength(e.Attribute("height")));
    }
    if (cell || tag == "TR") {
        const std::string valign = CssLower(e.Attribute("valign"));
        if (valign == "top" || valign == "middle" || valign == "bottom" || valign == "baseline")
            AddHint(out, "vertical-align", valign);
    }
    if (tag == "TABLE") {
        if (CssLower(e.Attribute("align")) == "center") {
            AddHint(out, "margin-left", "auto");
            AddHint(out, "margin-right", "auto");
        }
        if (const std::string border = AttributeLength(e.Attribute("border")); !border.empty() && border.back() == 'x')
            AddHint(out, "border", border + " outset #808080");
        if (const std::string spacing = AttributeLength(e.Attribute("cellspacing")); !spacing.empty() && spacing.back() == 'x')
            AddHint(out, "border-spacing", spacing);
    }
    if (cell) {
        // The table's border and padding attributes reach its cells.
        for (const THtmlElement* t = e.ParentElement(); t; t = t->ParentElement()) {
            if (t->TagName() != "TABLE") continue;
            const std::string border = AttributeLength(t->Attribute("border"));
            if (!border.empty() && border != "0px" && border.back() == 'x') AddHint(out, "border", "1px inset #808080");
            const std::string padding = AttributeLength(t->Attribute("cellpadding"));
            if (!padding.empty() && padding.back() == 'x') AddHint(out, "padding", padding);
            break;
        }
    }
    if (tag == "IMG") {
        const std::string border = AttributeLength(e.Attribute("border"));
        if (!border.empty() && border.back() == 'x') AddHint(out, "border", border + " solid");
    }
    return out;
}

}  // namespace

int TCssStyle::LineHeightPx() const {
    if (LineHeight > 0) return RoundInt(LineHeight);
    if (LineHeightFactor > 0) return RoundInt(LineHeightFactor * FontSize);
    return 0;
}

THtmlStyles::THtmlStyles() = default;
THtmlStyles::~THtmlStyles() = default;

const TCssStyle& THtmlStyles::Of(const THtmlElement& Element) const {
    const THtmlElement* e = Element.IsText() ? Element.ParentElement() : &Element;
    if (!e) return initial_;
    const auto found = styles_.find(e);
    return found == styles_.end() ? initial_ : found->second;
}

namespace {

class TCascade {
public:
    TCascade(const THtmlDocument& doc, const std::vector<TCssStyleSheet>& sheets,
             std::unordered_map<const THtmlElement*, TCssStyle>& styles, const THtmlElement* hovered)
        : doc_(doc), styles_(styles) {
        for (std::size_t i = 0; i < sheets.size() && i < THtmlStyles::MaxSheets; ++i) page_.Add(sheets[i], 2);
        doc.ForEachElement([&](THtmlElement& e) { facts_.emplace(&e, FactsOf(e)); });
        // The element under the mouse and every element holding it are hovered.
        for (const THtmlElement* e = hovered; e; e = e->ParentElement())
            if (const auto found = facts_.find(e); found != facts_.end()) found->second.Hovered = true;
        for (std::size_t i = 0; i < sheets.size() && i < THtmlStyles::MaxSheets && !usesHover_; ++i)
            for (const TCssRule& rule : sheets[i].Rules())
                for (const TCssSelector& selector : rule.Selectors)
                    for (const TCssCompound& part : selector.Parts) usesHover_ = usesHover_ || part.Hover;
    }

    bool UsesHover() const { return usesHover_; }

    void Run() {
        const TCssStyle initial;
        Compute(doc_.DocumentElement(), initial, 0);
    }

private:
    static TElementFacts FactsOf(const THtmlElement& e) {
        TElementFacts f;
        f.Id = e.Id();
        const std::string cls = e.Attribute("class");
        for (std::size_t i = 0; i < cls.size() && f.Classes.size() < kMaxClassesPerElement;) {
            if (IsSpace(cls[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < cls.size() && !IsSpace(cls[end])) ++end;
            f.Classes.push_back(cls.substr(i, end - i));
            i = end;
        }
        f.Link = e.TagName() == "A" && e.HasAttribute("href");
        return f;
    }

    bool Matches(const TCssCompound& part, const THtmlElement& e) const {
        if (!part.Tag.empty() && part.Tag != e.TagName()) return false;
        const TElementFacts& f = facts_.at(&e);
        if (!part.Id.empty() && part.Id != f.Id) return false;
        if (part.Link && !f.Link) return false;
        if (part.Hover && !f.Hovered) return false;
        for (const std::string& c : part.Classes)
            if (std::find(f.Classes.begin(), f.Classes.end(), c) == f.Classes.end()) return false;
        return true;
    }

    // The last part on the element, each earlier one on an ancestor of the element the next
    // one matched (the nearest such ancestor is the right choice for descendant steps).
    bool Matches(const TCssSelector& selector, const THtmlElement& e) const {
        const std::vector<TCssCompound>& parts = selector.Parts;
        if (!Matches(parts.back(), e)) return false;
        const THtmlElement* at = e.ParentElement();
        for (std::size_t i = parts.size() - 1; i-- > 0;) {
            while (at && !Matches(parts[i], *at)) at = at->ParentElement();
            if (!at) return false;
            at = at->ParentElement();
        }
        return true;
    }

    void Collect(const std::vector<TIndexedSelector>* entries, const THtmlElement& e, std::vector<TApplied>& out) const {
        if (!entries) return;
        for (const TIndexedSelector& entry : *entries) {
            if (!Matches(*entry.Selector, e)) continue;
            for (const TCssDeclaration& d : entry.Rule->Declarations)
                out.push_back({&d, d.Important, entry.Origin, entry.Selector->Specificity, entry.Order});
        }
    }

    template <typename Map>
    static const std::vector<TIndexedSelector>* Find(const Map& map, const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    void Compute(const THtmlElement& e, const TCssStyle& parent, int depth) {
        if (e.IsText() || depth > THtmlDocument::MaxDepth + 4) return;
        const TElementFacts& f = facts_.at(&e);
        std::vector<TApplied> applied;
        for (const TSheetIndex* index : {&DefaultIndex(doc_.QuirksMode()), static_cast<const TSheetIndex*>(&page_)}) {
            Collect(&index->Universal, e, applied);
            Collect(Find(index->ByTag, e.TagName()), e, applied);
            if (!f.Id.empty()) Collect(Find(index->ById, f.Id), e, applied);
            for (const std::string& c : f.Classes) Collect(Find(index->ByClass, c), e, applied);
        }
        const std::vector<TCssDeclaration> hints = Hints(e, doc_.Body());
        for (const TCssDeclaration& d : hints) applied.push_back({&d, false, 1, 0, 0});
        const std::vector<TCssDeclaration> inlineStyle =
            e.HasAttribute("style") ? ParseCssDeclarations(e.Attribute("style")) : std::vector<TCssDeclaration>{};
        for (const TCssDeclaration& d : inlineStyle) applied.push_back({&d, d.Important, 3, 0, 0});
        std::stable_sort(applied.begin(), applied.end(), Before);

        TCssStyle& s = styles_[&e];
        Inherit(s, parent);
        const double root = depth == 0 ? 16 : rootSize_;
        // The font size first: em lengths of the other properties are of the element's size.
        for (const TApplied& a : applied) {
            const TCssDeclaration& d = *a.Declaration;
            if (d.Property == "font-size") {
                if (CssLower(d.Value) == "inherit") s.FontSize = parent.FontSize;
                else FontSizeOf(d.Value, parent.FontSize, root, s.FontSize);
            } else if (d.Property == "font") {
                TCssStyle probe = s;
                TStyleReader(probe, parent, root).Apply(d);
                s.FontSize = probe.FontSize;
            }
        }
        TStyleReader reader(s, parent, root);
        for (const TApplied& a : applied) reader.Apply(*a.Declaration);
        for (int i = 0; i < 4; ++i) {
            TCssBorder& b = s.Border[i];
            if (!reader.BorderColourSet[i]) b.Color = s.Color;
            if (b.Style == TCssBorderStyle::None) b.Width = 0;
        }
        s.Decorations = static_cast<uint8_t>(parent.Decorations | reader.OwnDecorations);
        if (depth == 0) rootSize_ = s.FontSize;

        // Elements of the map stay where they are while more are added.
        for (const auto& child : e.Children()) Compute(*child, s, depth + 1);
    }

    static void Inherit(TCssStyle& s, const TCssStyle& parent) {
        s = TCssStyle{};
        s.Color = parent.Color;
        s.FontFamily = parent.FontFamily;
        s.FontFamilies = parent.FontFamilies;
        s.FontSize = parent.FontSize;
        s.Bold = parent.Bold;
        s.Italic = parent.Italic;
        s.TextAlign = parent.TextAlign;
        s.LineHeight = parent.LineHeight;
        s.LineHeightFactor = parent.LineHeightFactor;
        s.BorderSpacing = parent.BorderSpacing;
        s.BorderCollapse = parent.BorderCollapse;
        s.ListStyle = parent.ListStyle;
    }

    const THtmlDocument& doc_;
    std::unordered_map<const THtmlElement*, TCssStyle>& styles_;
    std::unordered_map<const THtmlElement*, TElementFacts> facts_;
    TSheetIndex page_;
    double rootSize_ = 16;
    bool usesHover_ = false;
};

}  // namespace

void THtmlStyles::Compute(const THtmlDocument& Doc, const std::vector<TCssStyleSheet>& Sheets,
                          const THtmlElement* Hovered) {
    styles_.clear();
    TCascade cascade(Doc, Sheets, styles_, Hovered);
    cascade.Run();
    usesHover_ = cascade.UsesHover();
}

}  // namespace mosaro
