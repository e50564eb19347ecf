// The page view's scrolling, apart from any window: which scroll bars a page needs in a view of a
// given size (a bar takes room from the other direction, and the vertical one from the width the
// page is laid out in), the positions the bars allow, and the steps of the bars' arrows, page
// areas and thumbs and of the mouse wheel.
#pragma once

#include <cstdint>
#include <functional>

#include "classlib/Types.h"

namespace mosaro {

enum class TScrollAxis : uint8_t { Horizontal, Vertical };

// One direction of a view: whether its bar shows, the page's extent, the part of it in view and
// the first pixel in view.
struct TScrollBarState {
    bool Visible = false;
    int Content = 0;
    int Page = 0;
    int Position = 0;
    // The last position: the page's end at the view's end, 0 when the page fits.
    int MaxPosition() const { return Content > Page ? Content - Page : 0; }
    friend bool operator==(const TScrollBarState&, const TScrollBarState&) = default;
};

// A page fitted into a view: the width it is laid out in and both directions (positions 0).
struct TPageFit {
    int LayoutWidth = 0;
    TScrollBarState Horizontal;
    TScrollBarState Vertical;
};

// Fits a page into a view of View pixels whose vertical bar is Bars.cx wide and horizontal bar
// Bars.cy high. Layout(Width) lays the page out in Width pixels and gives its extent; its last
// call is always with the width fitted. A direction gets its bar when the page is larger than
// the view there: first the height decides the vertical bar (the page is then laid out in the
// width the bar leaves), then the width decides the horizontal one, whose height can in turn
// call for the vertical bar. A bar once given stays, so the page is laid out at most three times.
TPageFit FitPage(TSize View, TSize Bars, const std::function<TSize(int Width)>& Layout);

// What a scroll bar or the mouse wheel asks of a direction.
enum class TScrollCode : uint8_t {
    LineBack,     // the arrow at the start
    LineForward,  // the arrow at the end
    PageBack,     // the bar between the start arrow and the thumb
    PageForward,  // the bar between the thumb and the end arrow
    Thumb,        // the thumb dragged to Value
    Start,
    End,
    Wheel,        // the wheel turned by Value (kWheelDelta a notch; positive: towards the end)
};

struct TScrollRequest {
    TScrollAxis Axis = TScrollAxis::Vertical;
    TScrollCode Code = TScrollCode::LineForward;
    int Value = 0;
};

// One notch of the wheel.
inline constexpr int kWheelDelta = 120;
// Wheel lines meaning "a page a notch".
inline constexpr int kWheelPageScroll = -1;

// The positions of a view over its page.
class TPageScroller {
public:
    // The extents of a new layout or view size; the positions stay where they were as far as the
    // new extents allow.
    void SetFit(const TPageFit& Fit);
    const TScrollBarState& Bar(TScrollAxis Axis) const;
    // The page's pixel at the view's top-left corner.
    TPoint Position() const { return {horizontal_.Position, vertical_.Position}; }
    // Moves Axis to Position, kept in range. True when it moved.
    bool ScrollTo(TScrollAxis Axis, int Position);
    // Carries out Request. A line is LineStep pixels; a page is the view's extent less a line
    // (the whole extent when that would leave less than a line); a notch of the wheel scrolls
    // WheelLines lines, or a page for kWheelPageScroll, and parts of notches add up until they
    // make a pixel (a turn the other way starts afresh). True when the view moved.
    bool Apply(const TScrollRequest& Request, int LineStep, int WheelLines);
    // Back to the page's top-left corner; parts of notches are forgotten.
    void Reset();

private:
    TScrollBarState& BarOf(TScrollAxis Axis);
    int& WheelRestOf(TScrollAxis Axis);

    TScrollBarState horizontal_;
    TScrollBarState vertical_;
    int wheelRestH_ = 0;
    int wheelRestV_ = 0;
};

}  // namespace mosaro
