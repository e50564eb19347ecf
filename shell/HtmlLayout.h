// The layout of a page: the elements of a THtmlDocument with their computed styles (THtmlStyles)
// become boxes in paint order. Blocks stack with their margins (adjacent vertical margins
// collapse), borders, padding, width and height (auto side margins centre a block of a given
// width); text flows in lines that wrap at spaces, each line aligned as its block says and its
// items set on a common bottom with the line height's half-leading (a line of normal height is
// its font's ascent, descent and line gap, as the font gives them); inline elements carry their
// font, colour, decorations, background, borders and side padding; tables size their columns
// from their cells' narrowest and widest content (or the widths given), space their cells by
// their border spacing (collapsed borders are drawn once, the table's outer ones included) and
// align each cell's content vertically. Pictures and inputs are items of a line, with the space
// before them as before a word; a no-break space is part of its word. List items show their
// bullet or number outside their first line. Text is shown in the first face of its font-family
// list that the platform has. What a box is painted with (colours, fonts, borders, background
// pictures) travels with it; the shell platform paints them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "classlib/CssStyle.h"
#include "classlib/Graphics.h"
#include "classlib/HtmlDocument.h"
#include "classlib/Types.h"
#include "shell/HtmlFonts.h"

namespace mosaro {

// A text input (no type, "text" or "password"): the page shows an edit box for it.
bool IsTextInput(const THtmlElement& e);

struct THtmlBox {
    TRect Rect;
    THtmlElement* Element = nullptr;
    std::string Text;
    uint8_t Style = 0;  // font styles (decorations as underline and strike-out)
    int Size = 16;      // pixels: the height of the font's em, as font-size gives it
    // A text's cell, as the system draws it, starts this far below Rect.Top (above it when
    // negative): Rect holds the text's ascent and descent, the cell the font's own.
    int CellTop = 0;
    std::string Font;
    TColor Color = clBlack;
    bool Link = false;
    bool Button = false;  // a raised frame: buttons and button inputs, drawn under their text
    const TGraphic* Image = nullptr;
    // Painted first: the background colour (clNone: none), the background picture and the
    // borders (an image box's borders frame its picture).
    TColor Fill = clNone;
    const TGraphic* Tile = nullptr;
    TCssRepeat Repeat = TCssRepeat::Repeat;
    std::array<TCssBorder, 4> Borders{};
    // A list item's marker, of this style: a bullet (disc, circle or square) filling Rect in
    // Color, or the item's number as Text.
    TCssListStyle Marker = TCssListStyle::None;
};

class THtmlLayout {
public:
    // The extent of Text in a font (family, pixels, styles).
    using TMeasure = std::function<TSize(const std::string& Font, int Pixels, uint8_t Style, const std::string& Text)>;
    // The vertical measures of a font (family, pixels, styles); nil: PlainFontMetrics of the
    // height TMeasure gives its text.
    using TMetrics = std::function<TPageFontMetrics(const std::string& Font, int Pixels, uint8_t Style)>;
    // The picture of an IMG or image input (nil when it has none).
    using TImageOf = std::function<const TGraphic*(THtmlElement& Element)>;
    // The picture a background names (nil when there is none).
    using TBackgroundOf = std::function<const TGraphic*(const std::string& Url)>;
    // The face a font-family list shows text in (nil: the list's first family).
    using TFontFace = std::function<std::string(const std::vector<std::string>& Families)>;
    // The size of a text input's box (its edit control's).
    static constexpr int kInputPadding = 8;
    // A text input's padding and border above and below its line.
    static constexpr int kInputFrame = 6;

    THtmlLayout(const THtmlStyles& Styles, TMeasure Measure, TImageOf ImageOf, TBackgroundOf BackgroundOf,
                TFontFace FontFace = nullptr, TMetrics Metrics = nullptr);

    // Lays Body out in Width pixels into Boxes (replaced) and gives the page's extent.
    TSize Run(THtmlElement& Body, int Width, std::vector<THtmlBox>& Boxes);

    // The whole pixels a font of a size of Pixels is made in.
    static int Pixels(double Pixels);
    // The element whose background is the page's (the root when it has one, else the body).
    static const THtmlElement& CanvasElement(const THtmlDocument& Doc, const THtmlStyles& Styles);
    // The text of a numbered list item's marker ("3.", "c.", "iv."); empty for bullets and none.
    static std::string MarkerText(TCssListStyle Style, int Number);

private:
    struct TFlow;
    struct TSpan;
    struct TMarker;

    void Node(THtmlElement& node, TFlow& flow, int depth);
    void Text(THtmlElement& node, TFlow& flow);
    void Inline(THtmlElement& e, const TCssStyle& s, TFlow& flow, int depth);
    void Block(THtmlElement& e, const TCssStyle& s, TFlow& flow, int depth);
    void Table(THtmlElement& table, const TCssStyle& s, TFlow& flow, int depth);
    void Image(THtmlElement& e, const TCssStyle& s, TFlow& flow);
    // The marker of list item E, placed with its first line.
    void AddMarker(THtmlElement& e, const TCssStyle& s, TFlow& flow);
    void Input(THtmlElement& e, const TCssStyle& s, TFlow& flow);
    void Button(THtmlElement& e, const TCssStyle& s, TFlow& flow, int depth);
    // Lays out the children of E in a box of its own from (Left, Top) Width wide (its border
    // box); the bottom of its border box.
    int Cell(THtmlElement& e, const TCssStyle& s, int left, int top, int width, int depth, int& maxRight);
    // The narrowest and widest widths of E's content with its padding and borders.
    std::pair<int, int> ContentWidths(THtmlElement& e, const TCssStyle& s, int depth);

    // Ends the line when an item Width wide no longer fits on it.
    void Fit(TFlow& flow, int width);
    // An item of the current line: the boxes from First on, laid out from (0, 0), Width by Height,
    // taking LineHeight of the line.
    void PlaceItem(TFlow& flow, std::size_t first, int width, int height, int lineHeight);
    void FinishLine(TFlow& flow);
    // A box of Text (Width wide) in S's font as an item of the line.
    void PlaceText(TFlow& flow, THtmlElement* owner, const TCssStyle& s, const std::string& text, int width);
    // A space collapsed before an item Width wide: laid on the line when the item fits after it
    // (and drawn when it is decorated), else the line ends.
    void PlaceSpace(TFlow& flow, int width);
    // The marker of a list item beside the line just set, Top and LineHeight being the line's.
    void PlaceMarker(const TMarker& marker, int top, int lineHeight);
    void Flush(TFlow& flow);
    void AddMargin(TFlow& flow, int margin);

    THtmlBox FrameOf(THtmlElement& e, const TCssStyle& s);
    static bool Paints(const THtmlBox& frame);
    THtmlBox TextBox(THtmlElement* owner, const TCssStyle& s, const std::string& text);
    TSize MeasureText(const TCssStyle& s, uint8_t style, const std::string& text);
    const TPageFontMetrics& Metrics(const TCssStyle& s, uint8_t style);
    // The height of S's lines: its line-height, else the normal one of its font.
    int LineHeight(const TCssStyle& s, uint8_t style);
    // The face S's text is shown in.
    const std::string& Face(const TCssStyle& s);

    const THtmlStyles& styles_;
    TMeasure measure_;
    TImageOf imageOf_;
    TBackgroundOf backgroundOf_;
    TFontFace fontFace_;
    TMetrics metrics_;
    std::map<std::vector<std::string>, std::string> faces_;
    std::vector<THtmlBox>* boxes_ = nullptr;
    std::map<const THtmlElement*, std::pair<int, int>> widths_;
    std::map<std::tuple<std::string, int, uint8_t, std::string>, TSize> measured_;
    std::map<std::tuple<std::string, int, uint8_t>, TPageFontMetrics> fontMetrics_;
    const THtmlElement* canvas_ = nullptr;
};

}  // namespace mosaro
