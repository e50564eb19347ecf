// The page layout's lines: items set on the current line and the line finished (aligned, its items
// on a common bottom, the frames of inline elements around their parts, list markers beside it).
#include "shell/HtmlLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "shell/HtmlLayoutFlow.h"

namespace mosaro {

using namespace html_layout;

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

}  // namespace mosaro
