// What the files of the page layout share: the limits of its work, the helpers for a box's
// sides and attributes, and the flow of lines being laid (with the inline frames and list
// markers waiting on the current line).
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/HtmlLayout.h"

namespace mosaro {

namespace html_layout {

constexpr int kUnbounded = 1000000;  // the width content is measured in for its widest form
constexpr int kMaxColumns = 256;
constexpr int kMaxColumnSpan = 64;
constexpr int kMaxImageSide = 4096;
constexpr int kNotSet = INT_MIN;

inline std::string Lowered(std::string s) { return CssLower(s); }

inline int AttributeNumber(const THtmlElement& e, const char* name, int fallback) {
    const std::string text = e.Attribute(name);
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::min(std::stoi(text), kMaxImageSide);
}

inline uint8_t FontStyleOf(const TCssStyle& s) {
    uint8_t style = 0;
    if (s.Bold) style |= fsBold;
    if (s.Italic) style |= fsItalic;
    if (s.Decorations & cdUnderline) style |= fsUnderline;
    if (s.Decorations & cdLineThrough) style |= fsStrikeOut;
    return style;
}

inline bool IsBullet(TCssListStyle style) {
    return style == TCssListStyle::Disc || style == TCssListStyle::Circle || style == TCssListStyle::Square;
}

inline int Width(const TCssBorder& b) { return b.Style == TCssBorderStyle::None ? 0 : b.Width; }

// A box's sides resolved in pixels against the width of its container.
struct TEdges {
    int Top = 0, Right = 0, Bottom = 0, Left = 0;
};
inline TEdges Padding(const TCssStyle& s, int base) {
    return {s.Padding[csTop].Resolve(base), s.Padding[csRight].Resolve(base), s.Padding[csBottom].Resolve(base),
            s.Padding[csLeft].Resolve(base)};
}
inline TEdges Borders(const TCssStyle& s) {
    return {Width(s.Border[csTop]), Width(s.Border[csRight]), Width(s.Border[csBottom]), Width(s.Border[csLeft])};
}

inline void Translate(std::vector<THtmlBox>& boxes, std::size_t first, std::size_t end, int dx, int dy) {
    for (std::size_t i = first; i < end; ++i) {
        TRect& r = boxes[i].Rect;
        r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
    }
}

}  // namespace html_layout

// An inline element that paints (background or borders) with content on the current line.
struct THtmlLayout::TSpan {
    const THtmlElement* Element = nullptr;
    const TCssStyle* Style = nullptr;
    std::size_t Frame = 0;  // its frame box on this line
    std::size_t First = 0;  // its content: the boxes from First to End
    std::size_t End = 0;
    bool Open = true;      // not ended yet: it goes on on the next line
    bool Started = true;   // its start is on this line
};

// A list item's marker waiting for the item's first line.
struct THtmlLayout::TMarker {
    std::size_t Box = 0;  // its box, placed with the line
    const TCssStyle* Style = nullptr;
    int ContentLeft = 0;  // where the item's content starts
};

struct THtmlLayout::TFlow {
    // A run of white space, collapsed to one space of the text it was in.
    struct TSpace {
        bool Pending = false;
        THtmlElement* Owner = nullptr;
        const TCssStyle* Style = nullptr;
    };
    struct TItem {
        std::size_t First, End;
        int X, Width, Height, LineHeight;
    };

    int Left = 0;
    int Right = 0;
    int Y = 0;  // the top of the current line
    int X = 0;  // the pen on the current line, from Left
    int MaxRight = 0;
    TCssTextAlign Align = TCssTextAlign::Left;
    bool Measuring = false;  // widths of content are measured: no alignment, no stretching
    int PositiveMargin = 0;  // the collapsing margins not yet laid
    int NegativeMargin = 0;
    std::vector<int*> AwaitingTop;  // tops of blocks that start where their first content does
    TSpace Space;
    int EmptyLineHeight = 0;  // a line break on an empty line
    std::vector<TItem> Items;
    std::vector<TSpan> Spans;
    std::vector<TMarker> Markers;
};

}  // namespace mosaro
