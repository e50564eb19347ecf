// The styles of a page's elements: the cascade of the page view's defaults (with, for a page in
// quirks mode, tables that start with the plain font and alignment), the presentational
// attributes (bgcolor, align, width, cellpadding, ...), the page's style sheets in document
// order and the style attributes, by importance, origin, specificity and order; inherited
// properties pass from parent to child. Each element's style is computed once: lengths in pixels
// (em and ex resolved), percentages kept for the layout, colours as TColor.
//
// The properties read are colour and background (colour, image, repeat), font (the list of
// families, size, weight, style), text alignment, decoration and line height, margins, padding,
// borders, width, height, display (none, block, inline, list-item), the marker of list items,
// table cell spacing (border-spacing, border-collapse) and the vertical alignment of table
// cells. Others are skipped, as are values that cannot be read. Selectors with ":hover" match
// the element under the mouse and the elements that hold it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "classlib/CssParser.h"
#include "classlib/CssValues.h"
#include "classlib/HtmlDocument.h"

namespace mosaro {

enum class TCssDisplay : uint8_t { Inline, Block, None };
enum class TCssTextAlign : uint8_t { Left, Right, Center, Justify };
enum class TCssVerticalAlign : uint8_t { Baseline, Top, Middle, Bottom };
enum class TCssBorderStyle : uint8_t { None, Solid, Dashed, Dotted, Double, Inset, Outset, Groove, Ridge };
enum class TCssRepeat : uint8_t { Repeat, RepeatX, RepeatY, NoRepeat };
enum TCssDecoration : uint8_t { cdUnderline = 1, cdLineThrough = 2 };
enum class TCssListStyle : uint8_t { None, Disc, Circle, Square, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

struct TCssBorder {
    int Width = 0;  // pixels; 0 when the style is none
    TCssBorderStyle Style = TCssBorderStyle::None;
    TColor Color = clBlack;
    bool operator==(const TCssBorder&) const = default;
};

// Sides are in the order top, right, bottom, left.
enum TCssSide : uint8_t { csTop, csRight, csBottom, csLeft };

struct TCssStyle {
    TCssDisplay Display = TCssDisplay::Inline;
    bool ListItem = false;  // a block shown with a marker (display: list-item)

    // Inherited.
    TColor Color = clBlack;
    std::string FontFamily = "Times New Roman";  // the first of FontFamilies (a generic one as its usual face)
    // The families to try in order: names of faces, and the generic families "serif",
    // "sans-serif", "monospace", "cursive" and "fantasy" in lower case.
    std::vector<std::string> FontFamilies{"Times New Roman", "serif"};
    double FontSize = 16;  // pixels
    bool Bold = false;
    bool Italic = false;
    TCssTextAlign TextAlign = TCssTextAlign::Left;
    double LineHeight = 0;        // pixels; 0 with LineHeightFactor 0: normal
    double LineHeightFactor = 0;  // a number given: the font size times it
    int BorderSpacing = 0;
    bool BorderCollapse = false;
    TCssListStyle ListStyle = TCssListStyle::Disc;  // the marker of a list item

    // Not inherited (the decorations are the element's and its ancestors').
    TColor Background = clNone;
    std::string BackgroundImage;
    TCssRepeat BackgroundRepeat = TCssRepeat::Repeat;
    uint8_t Decorations = 0;
    std::array<TCssLength, 4> Margin{TCssLength::Px(0), TCssLength::Px(0), TCssLength::Px(0), TCssLength::Px(0)};
    std::array<TCssLength, 4> Padding{TCssLength::Px(0), TCssLength::Px(0), TCssLength::Px(0), TCssLength::Px(0)};
    std::array<TCssBorder, 4> Border{};
    TCssLength Width;
    TCssLength Height;
    TCssVerticalAlign VerticalAlign = TCssVerticalAlign::Baseline;

    // The height of a line in pixels; 0 for normal (the font's own).
    int LineHeightPx() const;
};

class THtmlStyles {
public:
    static constexpr std::size_t MaxSheets = 32;

    THtmlStyles();
    ~THtmlStyles();
    THtmlStyles(const THtmlStyles&) = delete;
    THtmlStyles& operator=(const THtmlStyles&) = delete;

    // Computes the style of every element of Doc with the page's Sheets (their first MaxSheets,
    // in document order), Hovered being the element under the mouse (nil: none). Forgets what
    // was computed before.
    void Compute(const THtmlDocument& Doc, const std::vector<TCssStyleSheet>& Sheets,
                 const THtmlElement* Hovered = nullptr);
    // True when a rule of the sheets last computed with depends on the element under the mouse.
    bool UsesHover() const { return usesHover_; }
    // The style of Element (of a text node: its parent's); the initial style for an element
    // that was not computed.
    const TCssStyle& Of(const THtmlElement& Element) const;
    void Clear() {
        styles_.clear();
        usesHover_ = false;
    }

private:
    std::unordered_map<const THtmlElement*, TCssStyle> styles_;
    TCssStyle initial_;
    bool usesHover_ = false;
};

}  // namespace mosaro
