#include "shell/HtmlLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "classlib/Numbers.h"

namespace mosaro {

namespace {

constexpr int kUnbounded = 1000000;  // the width content is measured in for its widest form
constexpr int kMaxColumns = 256;
constexpr int kMaxColumnSpan = 64;
constexpr int kMaxImageSide = 4096;
constexpr int kNotSet = INT_MIN;

std::string Lowered(std::string s) { return CssLower(s); }

int AttributeNumber(const THtmlElement& e, const char* name, int fallback) {
    const std::string text = e.Attribute(name);
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::min(std::stoi(text), kMaxImageSide);
}

uint8_t FontStyleOf(const TCssStyle& s) {
    uint8_t style = 0;
    if (s.Bold) style |= fsBold;
    if (s.Italic) style |= fsItalic;
    if (s.Decorations & cdUnderline) style |= fsUnderline;
    if (s.Decorations & cdLineThrough) style |= fsStrikeOut;
    return style;
}

bool IsBullet(TCssListStyle style) {
    return style == TCssListStyle::Disc || style == TCssListStyle::Circle || style == TCssListStyle::Square;
}

int Width(const TCssBorder& b) { return b.Style == TCssBorderStyle::None ? 0 : b.Width; }

// A box's sides resolved in pixels against the width of its container.
struct TEdges {
    int Top = 0, Right = 0, Bottom = 0, Left = 0;
};
TEdges Padding(const TCssStyle& s, int base) {
    return {s.Padding[csTop].Resolve(base), s.Padding[csRight].Resolve(base), s.Padding[csBottom].Resolve(base),
            s.Padding[csLeft].Resolve(base)};
}
TEdges Borders(const TCssStyle& s) {
    return {Width(s.Border[csTop]), Width(s.Border[csRight]), Width(s.Border[csBottom]), Width(s.Border[csLeft])};
}

void Translate(std::vector<THtmlBox>& boxes, std::size_t first, std::size_t end, int dx, int dy) {
    for (std::size_t i = first; i < end; ++i) {
        TRect& r = boxes[i].Rect;
        r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
    }
}

}  // namespace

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

THtmlLayout::THtmlLayout(const THtmlStyles& Styles, TMeasure Measure, TImageOf ImageOf, TBackgroundOf BackgroundOf,
                         TFontFace FontFace, TMetrics Metrics)
    : styles_(Styles),
      measure_(std::move(Measure)),
      imageOf_(std::move(ImageOf)),
      backgroundOf_(std::move(BackgroundOf)),
      fontFace_(std::move(FontFace)),
      metrics_(std::move(Metrics)) {}

int THtmlLayout::Pixels(double Pixels) { return std::max(1, RoundInt(Pixels)); }

const THtmlElement& THtmlLayout::CanvasElement(const THtmlDocument& Doc, const THtmlStyles& Styles) {
    const TCssStyle& root = Styles.Of(Doc.DocumentElement());
    if (root.Background != clNone || !root.BackgroundImage.empty()) return Doc.DocumentElement();
    return Doc.Body();
}

TSize THtmlLayout::Run(THtmlElement& Body, int Width, std::vector<THtmlBox>& Boxes) {
    Boxes.clear();
    boxes_ = &Boxes;
    widths_.clear();
    canvas_ = &Body;
    if (const THtmlElement* root = Body.ParentElement()) {
        const TCssStyle& s = styles_.Of(*root);
        if (s.Background != clNone || !s.BackgroundImage.empty()) canvas_ = root;
    }
    TFlow flow;
    flow.Right = std::max(0, Width);
    Node(Body, flow, 0);
    FinishLine(flow);
    const int height = flow.Y + flow.PositiveMargin;
    boxes_ = nullptr;
    return {flow.MaxRight, height};
}

std::string THtmlLayout::MarkerText(TCssListStyle Style, int Number) {
    switch (Style) {
        case TCssListStyle::Decimal: return std::to_string(Number) + ".";
        case TCssListStyle::LowerAlpha:
        case TCssListStyle::UpperAlpha: {
            // a to z, then aa, ab ...; numbers below one as decimals.
            if (Number < 1) return std::to_string(Number) + ".";
            const char first = Style == TCssListStyle::LowerAlpha ? 'a' : 'A';
            std::string letters;
            for (int n = Number; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>(first + (n - 1) % 26));
            return letters + ".";
        }
        case TCssListStyle::LowerRoman:
        case TCssListStyle::UpperRoman: {
            if (Number < 1 || Number > 3999) return std::to_string(Number) + ".";
            static constexpr std::pair<int, const char*> numerals[] = {
                {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},   {4, "iv"},  {1, "i"}};
            std::string text;
            int n = Number;
            for (const auto& [value, letters] : numerals)
                for (; n >= value; n -= value) text += letters;
            if (Style == TCssListStyle::UpperRoman)
                for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
            return text + ".";
        }
        default: return {};
    }
}

const std::string& THtmlLayout::Face(const TCssStyle& s) {
    if (!fontFace_ || s.FontFamilies.empty()) return s.FontFamily;
    const auto found = faces_.find(s.FontFamilies);
    if (found != faces_.end()) return found->second;
    std::string face = fontFace_(s.FontFamilies);
    if (face.empty()) face = s.FontFamily;
    return faces_.emplace(s.FontFamilies, std::move(face)).first->second;
}

TSize THtmlLayout::MeasureText(const TCssStyle& s, uint8_t style, const std::string& text) {
    const int pixels = Pixels(s.FontSize);
    const std::string& face = Face(s);
    auto key = std::make_tuple(face, pixels, style, text);
    const auto found = measured_.find(key);
    if (found != measured_.end()) return found->second;
    const TSize size = measure_(face, pixels, style, text);
    measured_.emplace(std::move(key), size);
    return size;
}

const TPageFontMetrics& THtmlLayout::Metrics(const TCssStyle& s, uint8_t style) {
    // Decorations do not change a font's measures.
    style &= static_cast<uint8_t>(fsBold | fsItalic);
    const int pixels = Pixels(s.FontSize);
    const std::string& face = Face(s);
    auto key = std::make_tuple(face, pixels, style);
    const auto found = fontMetrics_.find(key);
    if (found != fontMetrics_.end()) return found->second;
    TPageFontMetrics m = metrics_ ? metrics_(face, pixels, style) : PlainFontMetrics(MeasureText(s, style, "X").cy);
    // Whatever the font says, a line is never negative nor absurdly tall.
    const auto sane = [&](int v) { return std::clamp(v, 0, 4 * pixels + 16); };
    m = {sane(m.Ascent), sane(m.Descent), sane(m.LineGap), sane(m.CellAscent)};
    return fontMetrics_.emplace(std::move(key), m).first->second;
}

int THtmlLayout::LineHeight(const TCssStyle& s, uint8_t style) {
    const int given = s.LineHeightPx();
    return given > 0 ? given : Metrics(s, style).NormalLineHeight();
}

THtmlBox THtmlLayout::TextBox(THtmlElement* owner, const TCssStyle& s, const std::string& text) {
    THtmlBox box;
    box.Element = owner;
    box.Text = text;
    box.Style = FontStyleOf(s);
    box.Size = Pixels(s.FontSize);
    box.Font = Face(s);
    box.Color = s.Color;
    THtmlElement* anchor = owner ? owner->Closest("A") : nullptr;
    box.Link = anchor && anchor->HasAttribute("href");
    return box;
}

THtmlBox THtmlLayout::FrameOf(THtmlElement& e, const TCssStyle& s) {
    THtmlBox frame;
    frame.Element = &e;
    if (&e != canvas_) {
        frame.Fill = s.Background;
        if (!s.BackgroundImage.empty()) frame.Tile = backgroundOf_(s.BackgroundImage);
        frame.Repeat = s.BackgroundRepeat;
    }
    frame.Borders = s.Border;
    for (TCssBorder& b : frame.Borders) b.Width = Width(b);
    return frame;
}

bool THtmlLayout::Paints(const THtmlBox& frame) {
    return frame.Fill != clNone || frame.Tile ||
           std::any_of(frame.Borders.begin(), frame.Borders.end(), [](const TCssBorder& b) { return b.Width > 0; });
}

// ---- Lines ----------------------------------------------------------------------------------

void THtmlLayout::AddMargin(TFlow& flow, int margin) {
    if (margin > 0) flow.PositiveMargin = std::max(flow.PositiveMargin, margin);
    else flow.NegativeMargin = std::min(flow.NegativeMargin, margin);
}

void THtmlLayout::Flush(TFlow& flow) {
    flow.Y += flow.PositiveMargin + flow.NegativeMargin;
    flow.PositiveMargin = flow.NegativeMargin = 0;
    for (int* top : flow.AwaitingTop) *top = flow.Y;
    flow.AwaitingTop.clear();
}

void THtmlLayout::Fit(TFlow& flow, int width) {
    if (flow.X + width > flow.Right - flow.Left && !flow.Items.empty()) FinishLine(flow);
}

void THtmlLayout::PlaceItem(TFlow& flow, std::size_t first, int width, int height, int lineHeight) {
    if (flow.Items.empty()) Flush(flow);
    flow.Items.push_back({first, boxes_->size(), flow.X, width, height, lineHeight});
    flow.X += width;
}

void THtmlLayout::FinishLine(TFlow& flow) {
    std::vector<THtmlBox>& boxes = *boxes_;
    if (flow.Items.empty()) {
        if (flow.EmptyLineHeight > 0) {
            Flush(flow);
            flow.Y += flow.EmptyLineHeight;
        }
        flow.EmptyLineHeight = 0;
        flow.X = 0;
        flow.Space = {};
        return;
    }
    int lineHeight = 0;
    for (const TFlow::TItem& item : flow.Items) lineHeight = std::max(lineHeight, item.LineHeight);
    const int used = flow.X;
    const int room = flow.Right - flow.Left - used;
    int shift = 0;
    if (!flow.Measuring && room > 0) {
        if (flow.Align == TCssTextAlign::Center) shift = room / 2;
        if (flow.Align == TCssTextAlign::Right) shift = room;
    }
    // Every item's own line stands on the line's bottom, a text in the middle of its own line
    // (half its leading above it, rounded down as browsers do).
    for (const TFlow::TItem& item : flow.Items) {
        const int leading = item.LineHeight - item.Height;
        const int top = flow.Y + lineHeight - item.LineHeight + (leading >= 0 ? leading / 2 : -((1 - leading) / 2));
        Translate(boxes, item.First, item.End, flow.Left + shift + item.X, top);
    }
    flow.MaxRight = std::max(flow.MaxRight, flow.Left + shift + used);
    for (const TMarker& marker : flow.Markers) PlaceMarker(marker, flow.Y, lineHeight);
    flow.Markers.clear();

    // The frames of the inline elements around what they hold on this line.
    std::vector<TSpan> next;
    for (TSpan& span : flow.Spans) {
        const std::size_t end = span.Open ? boxes.size() : span.End;
        TRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (std::size_t i = span.First; i < end; ++i) {
            const TRect& b = boxes[i].Rect;
            if (b.Width() <= 0 && b.Height() <= 0) continue;  // another frame not yet placed
            r = {std::min(r.Left, b.Left), std::min(r.Top, b.Top), std::max(r.Right, b.Right), std::max(r.Bottom, b.Bottom)};
        }
        THtmlBox& frame = boxes[span.Frame];
        if (r.Left < r.Right) {
            const TEdges pad = Padding(*span.Style, flow.Right - flow.Left), border = Borders(*span.Style);
            frame.Rect = {r.Left - (span.Started ? pad.Left + border.Left : 0), r.Top - pad.Top - border.Top,
                          r.Right + (span.Open ? 0 : pad.Right + border.Right), r.Bottom + pad.Bottom + border.Bottom};
            if (!span.Started) frame.Borders[csLeft].Width = 0;
            if (span.Open) frame.Borders[csRight].Width = 0;
        }
        if (span.Open) {
            // It goes on: a frame of its own on the next line.
            THtmlBox more = boxes[span.Frame];
            more.Rect = {};
            more.Borders = span.Style->Border;
            for (TCssBorder& b : more.Borders) b.Width = Width(b);
            TSpan cont = span;
            cont.Started = false;
            next.push_back(cont);
            next.back().Frame = boxes.size();
            boxes.push_back(std::move(more));
            next.back().First = boxes.size();
        }
    }
    flow.Spans = std::move(next);

    flow.Y += lineHeight;
    flow.X = 0;
    flow.Items.clear();
    flow.Space = {};
    flow.EmptyLineHeight = 0;
}

void THtmlLayout::PlaceSpace(TFlow& flow, int width) {
    const TFlow::TSpace space = flow.Space;
    flow.Space = {};
    if (!space.Pending || flow.Items.empty()) return;
    const uint8_t style = FontStyleOf(*space.Style);
    const TSize size = MeasureText(*space.Style, style, " ");
    if (flow.X + size.cx + width > flow.Right - flow.Left) {
        FinishLine(flow);
        return;
    }
    if (!(style & (fsUnderline | fsStrikeOut))) {
        flow.X += size.cx;
        return;
    }
    // An underlined or struck-out space is drawn: the line goes on under it.
    PlaceText(flow, space.Owner, *space.Style, " ", size.cx);
}

void THtmlLayout::PlaceMarker(const TMarker& marker, int top, int lineHeight) {
    const TCssStyle& s = *marker.Style;
    THtmlBox& box = (*boxes_)[marker.Box];
    const TSize space = MeasureText(s, box.Style, " ");
    const TPageFontMetrics& metrics = Metrics(s, box.Style);
    const int height = metrics.Ascent + metrics.Descent;
    // The marker stands on the line as a word of the item's font would.
    const int ownLine = LineHeight(s, box.Style), leading = ownLine - height;
    const int textTop = top + lineHeight - ownLine + (leading >= 0 ? leading / 2 : -((1 - leading) / 2));
    if (!IsBullet(box.Marker)) {
        const TSize size = MeasureText(s, box.Style, box.Text);
        const int right = marker.ContentLeft - space.cx;
        box.Rect = {right - size.cx, textTop, right, textTop + height};
        box.CellTop = metrics.Ascent - metrics.CellAscent;
        return;
    }
    // A bullet two thirds of the font's ascent across, on the middle of its lower-case letters,
    // a little way out from the content.
    const int ascent = metrics.Ascent;
    const int side = std::max(1, (ascent * 2 / 3 + 1) / 2);
    const int y = textTop + 3 * (ascent - ascent * 2 / 3) / 2;
    const int x = marker.ContentLeft - side - 12;
    box.Rect = {x, y, x + side, y + side};
}

// ---- Nodes ----------------------------------------------------------------------------------

void THtmlLayout::Node(THtmlElement& node, TFlow& flow, int depth) {
    if (depth > THtmlDocument::MaxDepth + 2) return;
    if (node.IsText()) {
        Text(node, flow);
        return;
    }
    const TCssStyle& s = styles_.Of(node);
    if (s.Display == TCssDisplay::None) return;
    const std::string& tag = node.TagName();
    if (tag == "SELECT" || tag == "TEXTAREA") return;
    if (tag == "BR") {
        if (flow.Items.empty()) flow.EmptyLineHeight = LineHeight(s, FontStyleOf(s));
        FinishLine(flow);
        return;
    }
    if (tag == "IMG") return Image(node, s, flow);
    if (tag == "INPUT") return Input(node, s, flow);
    if (tag == "BUTTON") return Button(node, s, flow, depth);
    if (tag == "TABLE") return Table(node, s, flow, depth);
    if (s.Display == TCssDisplay::Block) return Block(node, s, flow, depth);
    Inline(node, s, flow, depth);
}

void THtmlLayout::Text(THtmlElement& node, TFlow& flow) {
    THtmlElement* owner = node.ParentElement();
    const TCssStyle& s = owner ? styles_.Of(*owner) : styles_.Of(node);
    const uint8_t style = FontStyleOf(s);
    const std::string& text = node.Text();
    std::size_t i = 0;
    while (i < text.size()) {
        // White space collapses to one space (a no-break space is a character of its word).
        if (static_cast<unsigned char>(text[i]) <= ' ') {
            if (!flow.Space.Pending) flow.Space = {true, owner, &s};
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
        const std::string word = text.substr(i, end - i);
        const TSize size = MeasureText(s, style, word);
        PlaceSpace(flow, size.cx);
        Fit(flow, size.cx);
        PlaceText(flow, owner, s, word, size.cx);
        i = end;
    }
}

void THtmlLayout::PlaceText(TFlow& flow, THtmlElement* owner, const TCssStyle& s, const std::string& text, int width) {
    THtmlBox box = TextBox(owner, s, text);
    const TPageFontMetrics& metrics = Metrics(s, box.Style);
    const int height = metrics.Ascent + metrics.Descent;
    box.Rect = {0, 0, width, height};
    box.CellTop = metrics.Ascent - metrics.CellAscent;
    const std::size_t first = boxes_->size();
    boxes_->push_back(std::move(box));
    PlaceItem(flow, first, width, height, LineHeight(s, FontStyleOf(s)));
}

void THtmlLayout::Inline(THtmlElement& e, const TCssStyle& s, TFlow& flow, int depth) {
    const int base = flow.Right - flow.Left;
    const TEdges pad = Padding(s, base), border = Borders(s);
    const int marginLeft = s.Margin[csLeft].Resolve(base), marginRight = s.Margin[csRight].Resolve(base);
    flow.X += marginLeft + border.Left + pad.Left;
    THtmlBox frame = FrameOf(e, s);
    const bool paints = Paints(frame);
    if (paints) {
        TSpan span;
        span.Element = &e;
        span.Style = &s;
        span.Frame = boxes_->size();
        boxes_->push_back(std::move(frame));
        span.First = boxes_->size();
        flow.Spans.push_back(span);
    }
    for (const auto& child : e.Children()) Node(*child, flow, depth + 1);
    flow.X += pad.Right + border.Right + marginRight;
    if (paints)
        for (auto it = flow.Spans.rbegin(); it != flow.Spans.rend(); ++it)
            if (it->Element == &e && it->Open) {
                it->Open = false;
                it->End = boxes_->size();
                break;
            }
}

void THtmlLayout::Block(THtmlElement& e, const TCssStyle& s, TFlow& flow, int depth) {
    FinishLine(flow);
    const int base = flow.Right - flow.Left;
    const TEdges pad = Padding(s, base), border = Borders(s);
    const bool autoLeft = s.Margin[csLeft].IsAuto(), autoRight = s.Margin[csRight].IsAuto();
    int marginLeft = s.Margin[csLeft].Resolve(base), marginRight = s.Margin[csRight].Resolve(base);
    const bool widthAuto = s.Width.IsAuto() || (flow.Measuring && s.Width.Unit == TCssLength::TUnit::Percent);
    const int sides = border.Left + pad.Left + pad.Right + border.Right;
    int width = widthAuto ? base - marginLeft - marginRight - sides : s.Width.Resolve(base);
    width = std::max(0, width);
    if (!widthAuto) {
        const int room = base - width - sides;
        if (autoLeft && autoRight) marginLeft = marginRight = std::max(0, room / 2);
        else if (autoLeft) marginLeft = std::max(0, room - marginRight);
    }
    const bool fixedHeight = s.Height.Unit == TCssLength::TUnit::Px;

    AddMargin(flow, s.Margin[csTop].Resolve(base));
    THtmlBox frame = FrameOf(e, s);
    const bool paints = Paints(frame);
    const std::size_t frameIndex = boxes_->size();
    if (paints) boxes_->push_back(std::move(frame));
    int top = kNotSet;
    if (border.Top > 0 || pad.Top > 0) {
        Flush(flow);
        top = flow.Y;
        flow.Y += border.Top + pad.Top;
    } else {
        flow.AwaitingTop.push_back(&top);
    }

    const int savedLeft = flow.Left, savedRight = flow.Right, savedMaxRight = flow.MaxRight;
    const TCssTextAlign savedAlign = flow.Align;
    flow.Left = savedLeft + marginLeft + border.Left + pad.Left;
    flow.Right = flow.Left + width;
    flow.Align = s.TextAlign;
    flow.MaxRight = flow.Left;
    const std::size_t marker = boxes_->size();
    if (s.ListItem && s.ListStyle != TCssListStyle::None && !flow.Measuring) AddMarker(e, s, flow);
    for (const auto& child : e.Children()) Node(*child, flow, depth + 1);
    FinishLine(flow);
    // An item without a line shows no marker.
    std::erase_if(flow.Markers, [&](const TMarker& m) { return m.Box == marker; });
    const int contentRight = flow.MaxRight;

    const bool closedBottom = border.Bottom > 0 || pad.Bottom > 0 || fixedHeight;
    if (top == kNotSet) {
        flow.AwaitingTop.erase(std::remove(flow.AwaitingTop.begin(), flow.AwaitingTop.end(), &top), flow.AwaitingTop.end());
        if (closedBottom) Flush(flow);
        top = closedBottom ? flow.Y : flow.Y + flow.PositiveMargin + flow.NegativeMargin;
    }
    // A bottom edge keeps the last child's margin inside; without one it passes on.
    if (closedBottom) Flush(flow);
    const int contentTop = top + border.Top + pad.Top;
    int contentBottom = std::max(flow.Y, contentTop);
    if (fixedHeight) contentBottom = contentTop + std::max(0, s.Height.Resolve(0));
    const int bottom = contentBottom + pad.Bottom + border.Bottom;
    if (closedBottom) flow.Y = bottom;
    AddMargin(flow, s.Margin[csBottom].Resolve(base));

    const int left = savedLeft + marginLeft;
    const int right = left + sides + width;
    if (paints) (*boxes_)[frameIndex].Rect = {left, top, right, bottom};
    const int contentEdge = contentRight + pad.Right + border.Right;
    const int edge = flow.Measuring && widthAuto ? contentEdge : std::max(right, contentEdge);
    flow.Left = savedLeft;
    flow.Right = savedRight;
    flow.Align = savedAlign;
    flow.MaxRight = std::max(savedMaxRight, edge + marginRight);
}

void THtmlLayout::AddMarker(THtmlElement& e, const TCssStyle& s, TFlow& flow) {
    THtmlBox box = TextBox(&e, s, {});
    box.Style &= static_cast<uint8_t>(~(fsUnderline | fsStrikeOut));
    box.Link = false;
    box.Marker = s.ListStyle;
    if (!IsBullet(s.ListStyle)) {
        // The item's number among the list's items, from the list's start.
        int number = 1;
        if (const THtmlElement* list = e.ParentElement()) {
            const std::string start = list->TagName() == "OL" ? list->Attribute("start") : std::string();
            if (!start.empty() && start.size() <= 6 &&
                std::all_of(start.begin(), start.end(), [](char c) { return c >= '0' && c <= '9'; }))
                number = std::stoi(start);
            for (const auto& sibling : list->Children()) {
                if (sibling.get() == &e) break;
                const TCssStyle& other = styles_.Of(*sibling);
                if (!sibling->IsText() && other.ListItem && other.Display != TCssDisplay::None) ++number;
            }
        }
        box.Text = MarkerText(s.ListStyle, number);
    }
    flow.Markers.push_back({boxes_->size(), &s, flow.Left});
    boxes_->push_back(std::move(box));
}

void THtmlLayout::Image(THtmlElement& e, const TCssStyle& s, TFlow& flow) {
    const TGraphic* picture = imageOf_(e);
    const int naturalWidth = picture ? picture->Width() : 0, naturalHeight = picture ? picture->Height() : 0;
    const int base = flow.Right - flow.Left;
    const bool hasWidth = s.Width.Unit == TCssLength::TUnit::Px || (s.Width.Unit == TCssLength::TUnit::Percent && !flow.Measuring);
    const bool hasHeight = s.Height.Unit == TCssLength::TUnit::Px;
    int w = hasWidth ? s.Width.Resolve(base) : naturalWidth;
    int h = hasHeight ? s.Height.Resolve(0) : naturalHeight;
    // One side given: the other keeps the picture's proportions.
    if (hasWidth && !hasHeight && naturalWidth > 0) h = static_cast<int>(int64_t{w} * naturalHeight / naturalWidth);
    if (hasHeight && !hasWidth && naturalHeight > 0) w = static_cast<int>(int64_t{h} * naturalWidth / naturalHeight);
    w = std::min(w, kMaxImageSide);
    h = std::min(h, kMaxImageSide);
    if (w <= 0 || h <= 0) return;
    const TEdges border = Borders(s);
    THtmlBox box;
    box.Element = &e;
    box.Image = picture;
    box.Borders = s.Border;
    for (TCssBorder& b : box.Borders) b.Width = Width(b);
    const int outerWidth = w + border.Left + border.Right, outerHeight = h + border.Top + border.Bottom;
    box.Rect = {0, 0, outerWidth, outerHeight};
    const bool block = s.Display == TCssDisplay::Block;
    if (block) FinishLine(flow);
    PlaceSpace(flow, outerWidth);
    Fit(flow, outerWidth);
    const std::size_t first = boxes_->size();
    boxes_->push_back(std::move(box));
    PlaceItem(flow, first, outerWidth, outerHeight, outerHeight);
    if (block) FinishLine(flow);
}

void THtmlLayout::Input(THtmlElement& e, const TCssStyle& s, TFlow& flow) {
    const std::string type = Lowered(e.Attribute("type"));
    if (type == "hidden") return;
    THtmlBox box = TextBox(&e, s, {});
    box.Style = 0;
    box.Link = false;
    int w = 0, h = 0;
    if (IsTextInput(e)) {
        const int chars = std::clamp(AttributeNumber(e, "size", 20), 1, 100);
        w = s.Width.Unit == TCssLength::TUnit::Px ? s.Width.Resolve(0) : chars * 7 + kInputPadding;
        // A line of its font with a browser's padding and border around it, and room for the
        // edit control's cell of text inside its own border.
        h = std::max(LineHeight(s, 0) + kInputFrame, MeasureText(s, 0, "X").cy + kInputFrame - 2);
    } else if (type == "image") {
        box.Image = imageOf_(e);
        w = s.Width.Unit == TCssLength::TUnit::Px ? s.Width.Resolve(0) : box.Image ? box.Image->Width() : 0;
        h = s.Height.Unit == TCssLength::TUnit::Px ? s.Height.Resolve(0) : box.Image ? box.Image->Height() : 0;
    } else {
        box.Button = true;
        box.Text = e.Attribute("value");
        if (box.Text.empty()) box.Text = type == "reset" ? "Reset" : "Submit";
        box.Fill = s.Background;
        const TSize size = MeasureText(s, 0, box.Text);
        w = size.cx + 16;
        h = size.cy + 8;
    }
    w = std::min(w, kMaxImageSide);
    h = std::min(h, kMaxImageSide);
    if (w <= 0 || h <= 0) return;
    box.Rect = {0, 0, w, h};
    PlaceSpace(flow, w);
    Fit(flow, w);
    const std::size_t first = boxes_->size();
    boxes_->push_back(std::move(box));
    PlaceItem(flow, first, w, h, h);
}

void THtmlLayout::Button(THtmlElement& e, const TCssStyle& s, TFlow& flow, int depth) {
    // The button's frame comes first so that its content paints over it; the content is laid
    // out on its own and the whole is one item of the line.
    const int estimate = std::max(16, ContentWidths(e, s, depth).second + 16);
    PlaceSpace(flow, estimate);
    Fit(flow, estimate);
    const std::size_t first = boxes_->size();
    THtmlBox frame = FrameOf(e, s);
    frame.Button = true;
    boxes_->push_back(std::move(frame));
    TFlow inner;
    inner.Left = 8;
    inner.Right = std::max(inner.Left, flow.Right - flow.Left - 8);
    inner.Y = 4;
    inner.MaxRight = inner.Left;
    inner.Measuring = true;  // the button is as wide as its content
    for (const auto& child : e.Children()) Node(*child, inner, depth + 1);
    FinishLine(inner);
    Flush(inner);
    const int w = std::max(16, inner.MaxRight + 8), h = std::max(8, inner.Y + 4);
    (*boxes_)[first].Rect = {0, 0, w, h};
    PlaceItem(flow, first, w, h, h);
}

// ---- Tables ---------------------------------------------------------------------------------

std::pair<int, int> THtmlLayout::ContentWidths(THtmlElement& e, const TCssStyle& s, int depth) {
    const auto found = widths_.find(&e);
    if (found != widths_.end()) return found->second;
    const std::size_t mark = boxes_->size();
    const TEdges pad = Padding(s, 0), border = Borders(s);
    int widths[2] = {0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        TFlow f;
        f.Right = pass == 0 ? 0 : kUnbounded;
        f.Measuring = true;
        for (const auto& child : e.Children()) Node(*child, f, depth + 1);
        FinishLine(f);
        widths[pass] = f.MaxRight + pad.Left + pad.Right + border.Left + border.Right;
        boxes_->resize(mark);
    }
    const std::pair<int, int> result{widths[0], std::max(widths[0], widths[1])};
    widths_[&e] = result;
    return result;
}

int THtmlLayout::Cell(THtmlElement& e, const TCssStyle& s, int left, int top, int width, int depth, int& maxRight) {
    const TEdges pad = Padding(s, width), border = Borders(s);
    TFlow inner;
    inner.Left = left + border.Left + pad.Left;
    inner.Right = std::max(inner.Left, left + width - border.Right - pad.Right);
    inner.Y = top + border.Top + pad.Top;
    inner.Align = s.TextAlign;
    inner.MaxRight = inner.Left;
    for (const auto& child : e.Children()) Node(*child, inner, depth + 1);
    FinishLine(inner);
    Flush(inner);
    maxRight = std::max(maxRight, inner.MaxRight + pad.Right + border.Right);
    return inner.Y + pad.Bottom + border.Bottom;
}

void THtmlLayout::Table(THtmlElement& table, const TCssStyle& s, TFlow& flow, int depth) {
    FinishLine(flow);
    struct TCellAt {
        THtmlElement* Element;
        TCssStyle Style;
        int Column, Span;
    };
    std::vector<THtmlElement*> rows;
    const auto addRow = [&](THtmlElement& row) {
        if (row.TagName() == "TR" && styles_.Of(row).Display != TCssDisplay::None) rows.push_back(&row);
    };
    for (const auto& child : table.Children()) {
        addRow(*child);
        const std::string& tag = child->TagName();
        if ((tag == "TBODY" || tag == "THEAD" || tag == "TFOOT") && styles_.Of(*child).Display != TCssDisplay::None)
            for (const auto& row : child->Children()) addRow(*row);
    }
    std::vector<std::vector<TCellAt>> grid(rows.size());
    int columns = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int column = 0;
        for (const auto& cell : rows[r]->Children()) {
            const std::string& tag = cell->TagName();
            if ((tag != "TD" && tag != "TH") || column >= kMaxColumns) continue;
            TCssStyle cs = styles_.Of(*cell);
            if (cs.Display == TCssDisplay::None) continue;
            const int span = std::clamp(AttributeNumber(*cell, "colspan", 1), 1, std::min(kMaxColumnSpan, kMaxColumns - column));
            // Collapsed borders: a cell draws no left or top border where a neighbour's stands.
            if (s.BorderCollapse) {
                if (column > 0) cs.Border[csLeft].Width = 0;
                if (r > 0) cs.Border[csTop].Width = 0;
            }
            grid[r].push_back({cell.get(), std::move(cs), column, span});
            column += span;
        }
        columns = std::max(columns, column);
    }
    // Collapsed borders: the table's own border stands for its cells' borders along its edges.
    if (s.BorderCollapse) {
        const auto drop = [&](TCssBorder& cell, const TCssBorder& table) {
            if (Width(table) >= Width(cell)) cell.Width = 0;
        };
        for (std::size_t r = 0; r < grid.size(); ++r)
            for (TCellAt& cell : grid[r]) {
                std::array<TCssBorder, 4>& b = cell.Style.Border;
                if (cell.Column == 0) drop(b[csLeft], s.Border[csLeft]);
                if (cell.Column + cell.Span >= columns) drop(b[csRight], s.Border[csRight]);
                if (r == 0) drop(b[csTop], s.Border[csTop]);
                if (r + 1 == grid.size()) drop(b[csBottom], s.Border[csBottom]);
            }
    }

    const int base = flow.Right - flow.Left;
    const int spacing = s.BorderCollapse ? 0 : s.BorderSpacing;
    const TEdges pad = Padding(s, base), border = Borders(s);
    const bool autoLeft = s.Margin[csLeft].IsAuto(), autoRight = s.Margin[csRight].IsAuto();
    int marginLeft = s.Margin[csLeft].Resolve(base), marginRight = s.Margin[csRight].Resolve(base);
    const int available = std::max(0, base - marginLeft - marginRight);

    // The columns' narrowest and widest widths, and the widths given.
    std::vector<int64_t> least(columns, 0), most(columns, 0);
    std::vector<bool> fixed(columns, false);
    for (const auto& row : grid)
        for (const TCellAt& cell : row) {
            if (cell.Span != 1) continue;
            auto [narrow, wide] = ContentWidths(*cell.Element, cell.Style, depth + 1);
            const TEdges cp = Padding(cell.Style, 0), cb = Borders(cell.Style);
            const int sides = cp.Left + cp.Right + cb.Left + cb.Right;
            if (cell.Style.Width.Unit == TCssLength::TUnit::Px ||
                (cell.Style.Width.Unit == TCssLength::TUnit::Percent && !flow.Measuring)) {
                wide = std::max(narrow, cell.Style.Width.Resolve(available) + sides);
                narrow = wide;
                fixed[cell.Column] = true;
            }
            least[cell.Column] = std::max<int64_t>(least[cell.Column], narrow);
            most[cell.Column] = std::max<int64_t>(most[cell.Column], wide);
        }
    // A spanning cell widens the columns it spans to its narrowest width.
    for (const auto& row : grid)
        for (const TCellAt& cell : row) {
            if (cell.Span == 1) continue;
            const int narrow = ContentWidths(*cell.Element, cell.Style, depth + 1).first;
            int64_t have = int64_t{spacing} * (cell.Span - 1);
            for (int c = cell.Column; c < cell.Column + cell.Span && c < columns; ++c) have += least[c];
            if (have >= narrow) continue;
            const int64_t each = (narrow - have + cell.Span - 1) / cell.Span;
            for (int c = cell.Column; c < cell.Column + cell.Span && c < columns; ++c) {
                least[c] += each;
                most[c] = std::max(most[c], least[c]);
            }
        }
    int64_t sumLeast = 0, sumMost = 0;
    for (int c = 0; c < columns; ++c) {
        most[c] = std::max(most[c], least[c]);
        sumLeast += least[c];
        sumMost += most[c];
    }
    const int64_t extra = int64_t{spacing} * (columns + 1) + border.Left + border.Right + pad.Left + pad.Right;
    int64_t tableWidth;
    const bool widthGiven = s.Width.Unit == TCssLength::TUnit::Px || (s.Width.Unit == TCssLength::TUnit::Percent && !flow.Measuring);
    if (widthGiven) tableWidth = std::max<int64_t>(s.Width.Resolve(available), sumLeast + extra);
    else tableWidth = std::max(std::min<int64_t>(available, sumMost + extra), sumLeast + extra);
    tableWidth = std::min<int64_t>(tableWidth, kUnbounded);
    const int64_t inner = tableWidth - extra;

    std::vector<int64_t> widths(columns, 0);
    if (inner >= sumMost) {
        // Room to spare (a table wider than its content): the columns not given a width take it.
        int64_t spare = inner - sumMost, weight = 0;
        int flexible = 0;
        for (int c = 0; c < columns; ++c)
            if (!fixed[c]) {
                weight += most[c];
                ++flexible;
            }
        for (int c = 0; c < columns; ++c) {
            widths[c] = most[c];
            if (flexible == 0) widths[c] += spare / columns;
            else if (!fixed[c]) widths[c] += weight > 0 ? spare * most[c] / weight : spare / flexible;
        }
    } else if (sumMost > sumLeast) {
        for (int c = 0; c < columns; ++c)
            widths[c] = least[c] + (most[c] - least[c]) * (inner - sumLeast) / (sumMost - sumLeast);
    } else {
        widths = least;
    }

    if (!widthGiven || tableWidth < available) {
        const int room = static_cast<int>(std::max<int64_t>(0, base - tableWidth));
        // Inside a CENTER element or one aligned to the centre by its attribute, a table is
        // centred as it is in the browsers pages are written for.
        const THtmlElement* parent = table.ParentElement();
        const bool centring = parent && (parent->TagName() == "CENTER" || CssLower(parent->Attribute("align")) == "center");
        if ((autoLeft && autoRight) || (centring && !autoLeft && !autoRight && marginLeft == 0 && marginRight == 0))
            marginLeft = marginRight = room / 2;
        else if (autoLeft) marginLeft = std::max(0, room - marginRight);
    }

    AddMargin(flow, s.Margin[csTop].Resolve(base));
    Flush(flow);
    THtmlBox frame = FrameOf(table, s);
    const bool paints = Paints(frame);
    const std::size_t frameIndex = boxes_->size();
    if (paints) boxes_->push_back(std::move(frame));
    const int left = flow.Left + marginLeft, top = flow.Y;
    std::vector<int> columnLeft(columns + 1, 0);
    columnLeft[0] = left + border.Left + pad.Left + spacing;
    for (int c = 0; c < columns; ++c)
        columnLeft[c + 1] = static_cast<int>(std::min<int64_t>(columnLeft[c] + widths[c] + spacing, kUnbounded * 2));

    int y = top + border.Top + pad.Top + spacing;
    int maxRight = left;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        THtmlBox rowFrame = FrameOf(*rows[r], styles_.Of(*rows[r]));
        rowFrame.Borders = {};
        const bool rowPaints = Paints(rowFrame);
        const std::size_t rowIndex = boxes_->size();
        if (rowPaints) boxes_->push_back(std::move(rowFrame));
        struct TPlaced {
            std::size_t Frame, End;
            int Height;
            bool Framed;
            TCssVerticalAlign Align;
        };
        std::vector<TPlaced> placed;
        int rowHeight = 0;
        for (const TCellAt& cell : grid[r]) {
            const int cellLeft = columnLeft[cell.Column];
            const int cellRight = columnLeft[std::min(columns, cell.Column + cell.Span)] - spacing;
            THtmlBox cellFrame = FrameOf(*cell.Element, cell.Style);
            const bool framed = Paints(cellFrame);
            const std::size_t cellIndex = boxes_->size();
            if (framed) {
                cellFrame.Rect = {cellLeft, y, cellRight, y};
                boxes_->push_back(std::move(cellFrame));
            }
            int height = Cell(*cell.Element, cell.Style, cellLeft, y, cellRight - cellLeft, depth + 1, maxRight) - y;
            if (cell.Style.Height.Unit == TCssLength::TUnit::Px) {
                const TEdges cp = Padding(cell.Style, 0), cb = Borders(cell.Style);
                height = std::max(height, cell.Style.Height.Resolve(0) + cp.Top + cp.Bottom + cb.Top + cb.Bottom);
            }
            rowHeight = std::max(rowHeight, height);
            placed.push_back({cellIndex, boxes_->size(), height, framed, cell.Style.VerticalAlign});
        }
        for (const TPlaced& p : placed) {
            int offset = 0;
            if (p.Align == TCssVerticalAlign::Middle) offset = (rowHeight - p.Height) / 2;
            if (p.Align == TCssVerticalAlign::Bottom) offset = rowHeight - p.Height;
            Translate(*boxes_, p.Frame + (p.Framed ? 1 : 0), p.End, 0, offset);
            if (p.Framed) (*boxes_)[p.Frame].Rect.Bottom = y + rowHeight;
        }
        if (rowPaints) (*boxes_)[rowIndex].Rect = {columnLeft[0], y, columnLeft[columns] - spacing, y + rowHeight};
        y += rowHeight + spacing;
    }
    const int right = static_cast<int>(std::min<int64_t>(left + tableWidth, kUnbounded * 2));
    const int bottom = y + pad.Bottom + border.Bottom;
    if (paints) (*boxes_)[frameIndex].Rect = {left, top, right, bottom};
    flow.Y = bottom;
    AddMargin(flow, s.Margin[csBottom].Resolve(base));
    flow.MaxRight = std::max({flow.MaxRight, right + marginRight, maxRight});
}

bool IsTextInput(const THtmlElement& e) {
    if (e.TagName() != "INPUT") return false;
    const std::string type = Lowered(e.Attribute("type"));
    return type.empty() || type == "text" || type == "password";
}

}  // namespace mosaro
