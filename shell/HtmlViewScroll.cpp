/*
 * Decides which scroll bars a page needs and keeps the view's position over it. FitPage lays the
 * page out through the caller's Layout callback and returns both directions' extents with
 * positions at 0. TPageScroller keeps one bar state per direction and one wheel remainder per
 * direction. SetFit takes a fit's extents but keeps the old positions as far as they still fit.
 * Apply and ScrollTo move a position only within the range the last SetFit gave, so a fit has to
 * be set before scrolling means anything.
 */
#include "shell/HtmlViewScroll.h"

#include <algorithm>
#include <cstdint>

namespace mosaro {

TPageFit FitPage(TSize View, TSize Bars, const std::function<TSize(int Width)>& Layout) {
    const int width = std::max(0, View.cx), height = std::max(0, View.cy);
    // The bars are clamped to the view so the width a bar leaves is never negative; a 100-pixel
    // view with a 17-pixel bar lays out in 83.
    const int barWidth = std::clamp(Bars.cx, 0, width), barHeight = std::clamp(Bars.cy, 0, height);
    bool vertical = false, horizontal = false;
    int layoutWidth = width;
    TSize content = Layout(layoutWidth);
    const auto giveVerticalBar = [&] {
        vertical = true;
        layoutWidth = width - barWidth;
        content = Layout(layoutWidth);
    };
    if (content.cy > height) giveVerticalBar();
    // Example in a 300×200 view with 17-pixel bars: a page of 320×190 needs no vertical bar at
    // first, but its width calls for the horizontal bar. Its height 190 then exceeds 183, so the
    // page is laid out again at 283.
    if (content.cx > layoutWidth) {
        horizontal = true;
        if (!vertical && content.cy > height - barHeight) giveVerticalBar();
    }
    TPageFit fit;
    fit.LayoutWidth = layoutWidth;
    fit.Horizontal = {horizontal, std::max(0, content.cx), layoutWidth, 0};
    // The vertical page is the height less the horizontal bar when that bar shows.
    fit.Vertical = {vertical, std::max(0, content.cy), height - (horizontal ? barHeight : 0), 0};
    return fit;
}

TScrollBarState& TPageScroller::BarOf(TScrollAxis Axis) {
    return Axis == TScrollAxis::Horizontal ? horizontal_ : vertical_;
}

const TScrollBarState& TPageScroller::Bar(TScrollAxis Axis) const {
    return Axis == TScrollAxis::Horizontal ? horizontal_ : vertical_;
}

int& TPageScroller::WheelRestOf(TScrollAxis Axis) {
    return Axis == TScrollAxis::Horizontal ? wheelRestH_ : wheelRestV_;
}

void TPageScroller::SetFit(const TPageFit& Fit) {
    for (const TScrollAxis axis : {TScrollAxis::Horizontal, TScrollAxis::Vertical}) {
        TScrollBarState& bar = BarOf(axis);
        // The position is saved first because Fit's positions are 0.
        const int position = bar.Position;
        bar = axis == TScrollAxis::Horizontal ? Fit.Horizontal : Fit.Vertical;
        bar.Position = std::clamp(position, 0, bar.MaxPosition());
    }
}

bool TPageScroller::ScrollTo(TScrollAxis Axis, int Position) {
    TScrollBarState& bar = BarOf(Axis);
    const int position = std::clamp(Position, 0, bar.MaxPosition());
    if (position == bar.Position) return false;
    bar.Position = position;
    return true;
}

bool TPageScroller::Apply(const TScrollRequest& Request, int LineStep, int WheelLines) {
    const TScrollBarState& bar = BarOf(Request.Axis);
    const int line = std::max(1, LineStep);
    // Example with a 20-pixel line: a Page of 100 steps 80; a Page of 30 would leave 10, so it
    // steps the whole 30; a Page of 0 steps 1.
    const int page = bar.Page - line >= line ? bar.Page - line : std::max(1, bar.Page);
    // Sums in 64 bits: a turn, a count of lines and a line's height all come from outside.
    const auto target = [&](int64_t by) {
        return static_cast<int>(std::clamp<int64_t>(bar.Position + by, 0, bar.MaxPosition()));
    };
    switch (Request.Code) {
        case TScrollCode::LineBack: return ScrollTo(Request.Axis, target(-line));
        case TScrollCode::LineForward: return ScrollTo(Request.Axis, target(line));
        case TScrollCode::PageBack: return ScrollTo(Request.Axis, target(-page));
        case TScrollCode::PageForward: return ScrollTo(Request.Axis, target(page));
        case TScrollCode::Thumb: return ScrollTo(Request.Axis, Request.Value);
        case TScrollCode::Start: return ScrollTo(Request.Axis, 0);
        case TScrollCode::End: return ScrollTo(Request.Axis, bar.MaxPosition());
        case TScrollCode::Wheel: {
            int& rest = WheelRestOf(Request.Axis);
            // Turning the wheel the other way drops what the earlier direction had gathered.
            if ((rest < 0 && Request.Value > 0) || (rest > 0 && Request.Value < 0)) rest = 0;
            // Example with 3 lines of 20 pixels: a notch of 120 moves 60. A Value of 1 gives a sum
            // of 60, which moves 0 and keeps 60 as the remainder. Another 1 reaches 120 and moves
            // 1. Negative sums divide toward zero, so the remainder keeps the sign of the turn.
            const int64_t lines = WheelLines == kWheelPageScroll ? page : static_cast<int64_t>(std::max(0, WheelLines)) * line;
            // A notch never needs to go further than the whole page.
            const int64_t notch = std::min<int64_t>(lines, std::max(1, bar.Content));
            const int64_t sum = rest + static_cast<int64_t>(Request.Value) * notch;
            const int64_t by = sum / kWheelDelta;
            rest = static_cast<int>(sum - by * kWheelDelta);
            const bool moved = ScrollTo(Request.Axis, target(by));
            // At either end the page stops; what is left of a notch goes.
            if (bar.Position == 0 || bar.Position == bar.MaxPosition()) rest = 0;
            return moved;
        }
    }
    // A code outside the enumerators moves nothing.
    return false;
}

void TPageScroller::Reset() {
    // Only positions and remainders are cleared; the extents and visibility from the last SetFit
    // stay.
    horizontal_.Position = vertical_.Position = 0;
    wheelRestH_ = wheelRestV_ = 0;
}

}  // namespace mosaro
