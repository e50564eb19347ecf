/*
 * Lays out a parsed HTML body into a flat vector of boxes for painting. Run prepares a TFlow and
 * walks the tree with Node, which dispatches on tag and display to Text, Inline, Block, Image,
 * Input, Button or Table; each appends boxes to the caller's vector in paint order, so frames are
 * pushed before the content they enclose. Spans, markers and placed items refer to boxes by index,
 * because later pushes may reallocate the vector. Face, text-size and metric results are cached in
 * members that survive from one Run to the next; only the widths cache is cleared for each Run.
 */
#include "shell/HtmlLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "classlib/Numbers.h"
#include "shell/HtmlLayoutFlow.h"

namespace mosaro {

using namespace html_layout;

THtmlLayout::THtmlLayout(const THtmlStyles& Styles, TMeasure Measure, TImageOf ImageOf, TBackgroundOf BackgroundOf,
                         TFontFace FontFace, TMetrics Metrics)
    : styles_(Styles),
      measure_(std::move(Measure)),
      imageOf_(std::move(ImageOf)),
      backgroundOf_(std::move(BackgroundOf)),
      fontFace_(std::move(FontFace)),
      metrics_(std::move(Metrics)) {}

// Font sizes never drop below one pixel, even when they round to zero or less.
int THtmlLayout::Pixels(double Pixels) { return std::max(1, RoundInt(Pixels)); }

// The root element is the canvas only when it has its own background colour or image; otherwise
// the body is. Run makes the same choice from Body's parent.
const THtmlElement& THtmlLayout::CanvasElement(const THtmlDocument& Doc, const THtmlStyles& Styles) {
    const TCssStyle& root = Styles.Of(Doc.DocumentElement());
    if (root.Background != clNone || !root.BackgroundImage.empty()) return Doc.DocumentElement();
    return Doc.Body();
}

TSize THtmlLayout::Run(THtmlElement& Body, int Width, std::vector<THtmlBox>& Boxes) {
    Boxes.clear();
    // boxes_ points at the caller's vector only during Run and is reset afterwards; the placing
    // methods require it to be set.
    boxes_ = &Boxes;
    widths_.clear();
    canvas_ = &Body;
    // The canvas element's frame gets no fill or tile in FrameOf, so its background is not drawn
    // as a box.
    if (const THtmlElement* root = Body.ParentElement()) {
        const TCssStyle& s = styles_.Of(*root);
        if (s.Background != clNone || !s.BackgroundImage.empty()) canvas_ = root;
    }
    TFlow flow;
    flow.Right = std::max(0, Width);
    Node(Body, flow, 0);
    FinishLine(flow);
    // The height includes a positive margin still pending at the end, for example the last block's
    // bottom margin; the width is the furthest right edge reached, which can exceed Width.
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
            // Bijective base 26: 26 gives "z.", 27 gives "aa.", 28 gives "ab.".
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
        // Styles without a numbering scheme, bullets included, give no text.
        default: return {};
    }
}

const std::string& THtmlLayout::Face(const TCssStyle& s) {
    // Without a face callback or a family list, the style's single family is used unchanged.
    if (!fontFace_ || s.FontFamilies.empty()) return s.FontFamily;
    const auto found = faces_.find(s.FontFamilies);
    if (found != faces_.end()) return found->second;
    std::string face = fontFace_(s.FontFamilies);
    // An empty answer is replaced by the style's family and cached too, so the callback runs once
    // per family list.
    if (face.empty()) face = s.FontFamily;
    // The returned reference points into the cache, which nothing here clears, so callers may keep
    // it while the layout object lives.
    return faces_.emplace(s.FontFamilies, std::move(face)).first->second;
}

TSize THtmlLayout::MeasureText(const TCssStyle& s, uint8_t style, const std::string& text) {
    const int pixels = Pixels(s.FontSize);
    const std::string& face = Face(s);
    // The key is face, pixel size, style bits and text, so each distinct word is measured once.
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
    // Without a metrics callback, the plain split is applied to the height of "X" in this font.
    TPageFontMetrics m = metrics_ ? metrics_(face, pixels, style) : PlainFontMetrics(MeasureText(s, style, "X").cy);
    // Whatever the font says, a line is never negative nor absurdly tall.
    const auto sane = [&](int v) { return std::clamp(v, 0, 4 * pixels + 16); };
    // The clamp is applied before caching: at 12 pixels each measure is held within 0 to 64.
    m = {sane(m.Ascent), sane(m.Descent), sane(m.LineGap), sane(m.CellAscent)};
    return fontMetrics_.emplace(std::move(key), m).first->second;
}

int THtmlLayout::LineHeight(const TCssStyle& s, uint8_t style) {
    const int given = s.LineHeightPx();
    // A line-height the style resolves to pixels wins; zero or less means "normal", that is
    // ascent, descent and gap.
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
    // The box is a link only when its nearest A has an href; an A without one is plain text.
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
    // Each border keeps its style and colour but carries its resolved pixel width, which Paints
    // tests.
    for (TCssBorder& b : frame.Borders) b.Width = Width(b);
    return frame;
}

bool THtmlLayout::Paints(const THtmlBox& frame) {
    // A frame with nothing to draw is not pushed, so plain inline and block elements add no boxes.
    return frame.Fill != clNone || frame.Tile ||
           std::any_of(frame.Borders.begin(), frame.Borders.end(), [](const TCssBorder& b) { return b.Width > 0; });
}

// ---- Nodes ----------------------------------------------------------------------------------

void THtmlLayout::Node(THtmlElement& node, TFlow& flow, int depth) {
    // Elements nested deeper than two levels past the document's limit are dropped with their
    // subtree.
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
        // A BR on an empty line records the font's line height so that the empty line is not zero
        // high.
        if (flow.Items.empty()) flow.EmptyLineHeight = LineHeight(s, FontStyleOf(s));
        FinishLine(flow);
        return;
    }
    // These tags are matched before the display check, so a block-displayed IMG still goes to
    // Image, which handles the block case itself.
    if (tag == "IMG") return Image(node, s, flow);
    if (tag == "INPUT") return Input(node, s, flow);
    if (tag == "BUTTON") return Button(node, s, flow, depth);
    if (tag == "TABLE") return Table(node, s, flow, depth);
    if (s.Display == TCssDisplay::Block) return Block(node, s, flow, depth);
    Inline(node, s, flow, depth);
}

void THtmlLayout::Text(THtmlElement& node, TFlow& flow) {
    THtmlElement* owner = node.ParentElement();
    // A text node takes its parent element's style; only a parentless node falls back to its own.
    const TCssStyle& s = owner ? styles_.Of(*owner) : styles_.Of(node);
    const uint8_t style = FontStyleOf(s);
    const std::string& text = node.Text();
    std::size_t i = 0;
    while (i < text.size()) {
        // White space collapses to one space (a no-break space is a character of its word).
        if (static_cast<unsigned char>(text[i]) <= ' ') {
            // Only the first space of a run is recorded, together with the element and style it
            // was written in.
            if (!flow.Space.Pending) flow.Space = {true, owner, &s};
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
        const std::string word = text.substr(i, end - i);
        const TSize size = MeasureText(s, style, word);
        // The pending space, the line break test and the word are handled in that order; the
        // word's width is passed to the first two.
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
    // Negative when the system cell rises above the text's ascent, giving how far above the box
    // top the drawn cell starts.
    box.CellTop = metrics.Ascent - metrics.CellAscent;
    const std::size_t first = boxes_->size();
    boxes_->push_back(std::move(box));
    // The box's height is its ascent plus descent, but the line is given the style's full line
    // height.
    PlaceItem(flow, first, width, height, LineHeight(s, FontStyleOf(s)));
}

void THtmlLayout::Inline(THtmlElement& e, const TCssStyle& s, TFlow& flow, int depth) {
    const int base = flow.Right - flow.Left;
    const TEdges pad = Padding(s, base), border = Borders(s);
    // Percentages resolve against the width of the containing block; vertical margins and padding
    // of inline elements take no room.
    const int marginLeft = s.Margin[csLeft].Resolve(base), marginRight = s.Margin[csRight].Resolve(base);
    flow.X += marginLeft + border.Left + pad.Left;
    THtmlBox frame = FrameOf(e, s);
    const bool paints = Paints(frame);
    if (paints) {
        TSpan span;
        span.Element = &e;
        span.Style = &s;
        // Frame is the index of the painted frame and First the index of the first box inside it.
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
    // A block always starts on a fresh line.
    FinishLine(flow);
    const int base = flow.Right - flow.Left;
    const TEdges pad = Padding(s, base), border = Borders(s);
    const bool autoLeft = s.Margin[csLeft].IsAuto(), autoRight = s.Margin[csRight].IsAuto();
    int marginLeft = s.Margin[csLeft].Resolve(base), marginRight = s.Margin[csRight].Resolve(base);
    // A percentage width while measuring is treated as auto, since the width it refers to is not
    // known yet.
    const bool widthAuto = s.Width.IsAuto() || (flow.Measuring && s.Width.Unit == TCssLength::TUnit::Percent);
    const int sides = border.Left + pad.Left + pad.Right + border.Right;
    int width = widthAuto ? base - marginLeft - marginRight - sides : s.Width.Resolve(base);
    width = std::max(0, width);
    if (!widthAuto) {
        const int room = base - width - sides;
        // Auto margins share the room left by an explicit width: base 500, width 300 and sides 20
        // give 90 on each side.
        if (autoLeft && autoRight) marginLeft = marginRight = std::max(0, room / 2);
        else if (autoLeft) marginLeft = std::max(0, room - marginRight);
    }
    const bool fixedHeight = s.Height.Unit == TCssLength::TUnit::Px;

    AddMargin(flow, s.Margin[csTop].Resolve(base));
    THtmlBox frame = FrameOf(e, s);
    const bool paints = Paints(frame);
    const std::size_t frameIndex = boxes_->size();
    // The frame is pushed before the children so that it paints beneath them; its rectangle is set
    // once the bottom is known.
    if (paints) boxes_->push_back(std::move(frame));
    int top = kNotSet;
    if (border.Top > 0 || pad.Top > 0) {
        Flush(flow);
        top = flow.Y;
        flow.Y += border.Top + pad.Top;
    } else {
        // The address of the local top is queued so that flow code can set it where the content
        // actually begins; it must be removed before this method returns.
        flow.AwaitingTop.push_back(&top);
    }

    const int savedLeft = flow.Left, savedRight = flow.Right, savedMaxRight = flow.MaxRight;
    const TCssTextAlign savedAlign = flow.Align;
    flow.Left = savedLeft + marginLeft + border.Left + pad.Left;
    flow.Right = flow.Left + width;
    flow.Align = s.TextAlign;
    flow.MaxRight = flow.Left;
    // The marker box, if AddMarker pushes one, sits at this index; the erase below finds it by
    // that index.
    const std::size_t marker = boxes_->size();
    if (s.ListItem && s.ListStyle != TCssListStyle::None && !flow.Measuring) AddMarker(e, s, flow);
    for (const auto& child : e.Children()) Node(*child, flow, depth + 1);
    FinishLine(flow);
    // An item without a line shows no marker.
    std::erase_if(flow.Markers, [&](const TMarker& m) { return m.Box == marker; });
    const int contentRight = flow.MaxRight;

    const bool closedBottom = border.Bottom > 0 || pad.Bottom > 0 || fixedHeight;
    if (top == kNotSet) {
        // Here no content set top, so its pointer is taken out of the queue, and top falls where
        // the collapsed margins would place it.
        flow.AwaitingTop.erase(std::remove(flow.AwaitingTop.begin(), flow.AwaitingTop.end(), &top), flow.AwaitingTop.end());
        if (closedBottom) Flush(flow);
        top = closedBottom ? flow.Y : flow.Y + flow.PositiveMargin + flow.NegativeMargin;
    }
    // A bottom edge keeps the last child's margin inside; without one it passes on.
    if (closedBottom) Flush(flow);
    const int contentTop = top + border.Top + pad.Top;
    int contentBottom = std::max(flow.Y, contentTop);
    // Resolve(0) is enough because the height is in pixels; the content area then ignores how tall
    // the children really were.
    if (fixedHeight) contentBottom = contentTop + std::max(0, s.Height.Resolve(0));
    const int bottom = contentBottom + pad.Bottom + border.Bottom;
    // Without a bottom edge, flow.Y stays at the content's end so that the bottom margin can
    // collapse with the children's.
    if (closedBottom) flow.Y = bottom;
    AddMargin(flow, s.Margin[csBottom].Resolve(base));

    const int left = savedLeft + marginLeft;
    const int right = left + sides + width;
    if (paints) (*boxes_)[frameIndex].Rect = {left, top, right, bottom};
    const int contentEdge = contentRight + pad.Right + border.Right;
    // While measuring an auto-width block it shrinks to its content; otherwise content wider than
    // the box still widens the extent.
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
            // Only an OL's start attribute counts, and only when it is all digits and at most six
            // of them, so stoi cannot overflow.
            const std::string start = list->TagName() == "OL" ? list->Attribute("start") : std::string();
            if (!start.empty() && start.size() <= 6 &&
                std::all_of(start.begin(), start.end(), [](char c) { return c >= '0' && c <= '9'; }))
                number = std::stoi(start);
            for (const auto& sibling : list->Children()) {
                if (sibling.get() == &e) break;
                const TCssStyle& other = styles_.Of(*sibling);
                // Preceding siblings that are displayed list items are counted: the third item of
                // start="5" becomes 7.
                if (!sibling->IsText() && other.ListItem && other.Display != TCssDisplay::None) ++number;
            }
        }
        box.Text = MarkerText(s.ListStyle, number);
    }
    // The recorded left edge is that of the item's content, taken before any child is laid out.
    flow.Markers.push_back({boxes_->size(), &s, flow.Left});
    boxes_->push_back(std::move(box));
}

void THtmlLayout::Image(THtmlElement& e, const TCssStyle& s, TFlow& flow) {
    const TGraphic* picture = imageOf_(e);
    const int naturalWidth = picture ? picture->Width() : 0, naturalHeight = picture ? picture->Height() : 0;
    const int base = flow.Right - flow.Left;
    // Percentage widths count only outside measuring; percentage heights never do.
    const bool hasWidth = s.Width.Unit == TCssLength::TUnit::Px || (s.Width.Unit == TCssLength::TUnit::Percent && !flow.Measuring);
    const bool hasHeight = s.Height.Unit == TCssLength::TUnit::Px;
    int w = hasWidth ? s.Width.Resolve(base) : naturalWidth;
    int h = hasHeight ? s.Height.Resolve(0) : naturalHeight;
    // One side given: the other keeps the picture's proportions.
    if (hasWidth && !hasHeight && naturalWidth > 0) h = static_cast<int>(int64_t{w} * naturalHeight / naturalWidth);
    if (hasHeight && !hasWidth && naturalHeight > 0) w = static_cast<int>(int64_t{h} * naturalWidth / naturalHeight);
    w = std::min(w, kMaxImageSide);
    h = std::min(h, kMaxImageSide);
    // With no picture and no size given, the image takes no room and adds no box.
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
    // An image's line height is its own outer height, borders included.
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
        // The size attribute defaults to 20 characters and is clamped to 1 to 100.
        const int chars = std::clamp(AttributeNumber(e, "size", 20), 1, 100);
        w = s.Width.Unit == TCssLength::TUnit::Px ? s.Width.Resolve(0) : chars * 7 + kInputPadding;
        // A line of its font with a browser's padding and border around it, and room for the
        // edit control's cell of text inside its own border.
        h = std::max(LineHeight(s, 0) + kInputFrame, MeasureText(s, 0, "X").cy + kInputFrame - 2);
    } else if (type == "image") {
        box.Image = imageOf_(e);
        // An image input keeps the picture's natural size on any side not given in pixels; no
        // proportion is applied.
        w = s.Width.Unit == TCssLength::TUnit::Px ? s.Width.Resolve(0) : box.Image ? box.Image->Width() : 0;
        h = s.Height.Unit == TCssLength::TUnit::Px ? s.Height.Resolve(0) : box.Image ? box.Image->Height() : 0;
    } else {
        box.Button = true;
        box.Text = e.Attribute("value");
        // Any other type is drawn as a push button captioned with its value, or with "Reset" or
        // "Submit".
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
    // The content is laid out in a flow of its own starting at the button's corner, 8 pixels in
    // and 4 down.
    inner.Left = 8;
    inner.Right = std::max(inner.Left, flow.Right - flow.Left - 8);
    inner.Y = 4;
    inner.MaxRight = inner.Left;
    inner.Measuring = true;  // the button is as wide as its content
    for (const auto& child : e.Children()) Node(*child, inner, depth + 1);
    FinishLine(inner);
    Flush(inner);
    // The button is at least 16 by 8 and keeps 8 pixels of room on the right and 4 below its
    // content.
    const int w = std::max(16, inner.MaxRight + 8), h = std::max(8, inner.Y + 4);
    (*boxes_)[first].Rect = {0, 0, w, h};
    PlaceItem(flow, first, w, h, h);
}

bool IsTextInput(const THtmlElement& e) {
    if (e.TagName() != "INPUT") return false;
    const std::string type = Lowered(e.Attribute("type"));
    // A missing type attribute counts as text; the comparison is case-insensitive.
    return type.empty() || type == "text" || type == "password";
}

}  // namespace mosaro
