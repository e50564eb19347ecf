// The window-less scroll bar: part geometry, presses with auto-repeat, thumb drags and
// auto-scroll.
#include "themes/TXListScrollBar.h"

#include <algorithm>

#include "classlib/Numbers.h"

namespace mosaro {

// Both timers start disabled. Their ticks go through TimerEvent with an id, so an override of
// TimerEvent changes the repeat and the auto-scroll alike.
TTXScrollBar::TTXScrollBar() : repeat_(MakeComponent<TTimer>()), auto_(MakeComponent<TTimer>()) {
    repeat_->SetEnabled(false);
    auto_->SetEnabled(false);
    repeat_->OnTimer = [this](TObject*) { RepeatTick(); };
    auto_->OnTimer = [this](TObject*) { AutoTick(); };
}

TTXScrollBar::~TTXScrollBar() = default;

void TTXScrollBar::SetBoundsRect(const TRect& r) {
    bounds_ = r;
    Layout();
}

void TTXScrollBar::SetKind(TTXScrollBarKind kind) {
    kind_ = kind;
    Layout();
}

void TTXScrollBar::SetRange(int value) {
    range_ = std::max(value, 0);
    Layout();
}

void TTXScrollBar::SetPageSize(int value) {
    pageSize_ = std::max(value, 0);
    Layout();
}

// A page size of 0 takes the bar's length in pixels as the page.
int TTXScrollBar::EffectivePage() const { return pageSize_ > 0 ? pageSize_ : Length(); }

void TTXScrollBar::SetPosition(int value) {
    position_ = value;
    Layout();
}

// Example: range 20 with page 8 scrolls, while range 8 with page 8 does not.
bool TTXScrollBar::Enabled() const { return EffectivePage() < range_; }

// Example: a vertical bar 17 wide and 144 long, with range 20, page 8 and position 12, gets
// 17-pixel buttons, a 110-pixel track, a thumb of 44 and a start of 66. The thumb then fills
// 83..127 and the area after it is empty. A bar 30 long gets 14-pixel buttons and a 2-pixel track,
// which is too short for a thumb, so only sbpNone covers the track.
void TTXScrollBar::Layout() {
    const int page = EffectivePage();
    position_ = std::clamp(position_, 0, std::max(range_ - page, 0));
    parts_ = {};
    hasThumb_ = false;
    minThumb_ = false;
    const int length = std::max(Length(), 0);
    const int thickness = std::max(kind_ == sbkVertical ? bounds_.Width() : bounds_.Height(), 0);
    // Arrow buttons as long as the bar is thick, or half of what is left of a short bar.
    int button = thickness;
    if (length - 2 <= 2 * thickness) button = std::max((length - 2) / 2, 0);
    track_ = std::max(length - 2 * button, 0);
    // Positions along the bar, made into rectangles across it.
    auto span = [&](int from, int to) {
        return kind_ == sbkVertical ? TRect{bounds_.Left, bounds_.Top + from, bounds_.Right, bounds_.Top + to}
                                    : TRect{bounds_.Left + from, bounds_.Top, bounds_.Left + to, bounds_.Bottom};
    };
    parts_[sbpFirstButton] = span(0, button);
    parts_[sbpSecondButton] = span(length - button, length);
    if (Enabled() && track_ >= kTXMinThumbTrack) {
        int thumb = RoundInt(static_cast<double>(track_) * page / range_);
        int start;
        // A thumb raised to the minimum length is placed over the track left beside it and the
        // movable range, so it reaches the track's end exactly at the last position.
        if (thumb < kTXMinThumb) {
            thumb = kTXMinThumb;
            minThumb_ = true;
            start = RoundInt(static_cast<double>(track_ - kTXMinThumb) * position_ / (range_ - page));
        } else {
            start = RoundInt(static_cast<double>(track_) * position_ / range_);
        }
        start = std::clamp(start, 0, std::max(track_ - thumb, 0));
        hasThumb_ = true;
        parts_[sbpPageBefore] = span(button, button + start);
        parts_[sbpThumb] = span(button + start, button + start + thumb);
        parts_[sbpPageAfter] = span(button + start + thumb, button + track_);
    } else {
        parts_[sbpNone] = span(button, button + track_);
    }
}

// Half-open edges keep neighbouring parts from both matching. Empty rectangles never match, and
// the sbpNone track is not tested, so a point there gives sbpNone.
TTXScrollBarPart TTXScrollBar::PartAt(TPoint p) const {
    for (TTXScrollBarPart part : {sbpFirstButton, sbpPageBefore, sbpThumb, sbpPageAfter, sbpSecondButton}) {
        const TRect& r = parts_[part];
        if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return part;
    }
    return sbpNone;
}

// Only a real change sets UserChanged, redraws the bar and raises OnChange, with a null sender.
bool TTXScrollBar::UserSetPosition(int value) {
    const int old = position_;
    SetPosition(value);
    if (position_ == old) return false;
    userChanged_ = true;
    Redraw();
    if (OnChange) OnChange(nullptr);
    return true;
}

void TTXScrollBar::StepPressed() {
    switch (pressed_) {
        case sbpFirstButton:
            UserSetPosition(position_ - increment_);
            break;
        case sbpSecondButton:
            UserSetPosition(position_ + increment_);
            break;
        case sbpPageBefore:
            UserSetPosition(position_ - EffectivePage());
            break;
        case sbpPageAfter:
            UserSetPosition(position_ + EffectivePage());
            break;
        default:
            break;
    }
}

// A thumb press only records where the drag starts. Other parts step once right away and arm the
// repeat timer with the longer first delay, which RepeatTick shortens after the first tick.
void TTXScrollBar::MouseDown(TTXScrollBarPart part, TPoint p) {
    if (!Enabled() || part == sbpNone) return;
    pressed_ = part;
    lastPos_ = p;
    if (part == sbpThumb) {
        dragStart_ = p;
        dragStartPosition_ = position_;
        Redraw();
        return;
    }
    StepPressed();
    repeat_->SetInterval(kTXScrollRepeatDelay);
    repeat_->SetEnabled(true);
    Redraw();
}

// The pixel delta is scaled to positions over the track. Example: range 20 on a 110-pixel track
// turns an 11-pixel drag into 2 positions.
void TTXScrollBar::MouseMove(TPoint p) {
    lastPos_ = p;
    if (pressed_ != sbpThumb || track_ <= 0) return;
    const int delta = Along(p) - Along(dragStart_);
    const int page = EffectivePage();
    int moved;
    if (minThumb_) {
        moved = track_ > kTXMinThumb ? RoundInt(static_cast<double>(delta) * (range_ - page) / (track_ - kTXMinThumb)) : 0;
    } else {
        moved = RoundInt(static_cast<double>(delta) * range_ / track_);
    }
    UserSetPosition(dragStartPosition_ + moved);
}

// The repeat timer stops on any release, even when nothing is pressed.
void TTXScrollBar::MouseUp() {
    repeat_->SetEnabled(false);
    if (pressed_ == sbpNone) return;
    pressed_ = sbpNone;
    Redraw();
}

// A held page area keeps its timer running but steps only while the pointer is over it, so paging
// stops once the thumb reaches the pointer. An auto-scroll handler may change the step, which is
// kept for later ticks, or stop the timer with interval 0. Reaching either end also stops it.
void TTXScrollBar::TimerEvent(int timerId, int& interval) {
    if (timerId == kTXRepeatTimer) {
        // Arrows repeat while held; a page area while the pointer stays over it.
        const bool arrow = pressed_ == sbpFirstButton || pressed_ == sbpSecondButton;
        const bool page = (pressed_ == sbpPageBefore || pressed_ == sbpPageAfter) && PartAt(lastPos_) == pressed_;
        if (arrow || page) StepPressed();
        interval = pressed_ == sbpNone || pressed_ == sbpThumb ? 0 : static_cast<int>(kTXScrollRepeatInterval);
    } else if (timerId == kTXAutoScrollTimer) {
        int step = autoStep_;
        if (OnAutoScroll) OnAutoScroll(this, step, interval);
        autoStep_ = step;
        if (interval <= 0) {
            interval = 0;
            return;
        }
        UserSetPosition(position_ + step);
        const int end = std::max(range_ - EffectivePage(), 0);
        if (position_ <= 0 || position_ >= end) interval = 0;
    }
}

// The first tick turns the 500 delay into 100, and an interval of 0 disables the timer.
void TTXScrollBar::RepeatTick() {
    int interval = static_cast<int>(repeat_->Interval());
    TimerEvent(kTXRepeatTimer, interval);
    if (interval <= 0) {
        repeat_->SetEnabled(false);
    } else if (static_cast<uint32_t>(interval) != repeat_->Interval()) {
        repeat_->SetInterval(static_cast<uint32_t>(interval));
    }
}

// A negative or 0 interval leaves the timer off, so AutoScrolling stays false.
void TTXScrollBar::StartAutoScroll(int step, int interval) {
    autoStep_ = step;
    autoInterval_ = std::max(interval, 0);
    auto_->SetInterval(static_cast<uint32_t>(autoInterval_));
    auto_->SetEnabled(autoInterval_ != 0);
}

void TTXScrollBar::StopAutoScroll() {
    autoInterval_ = 0;
    auto_->SetEnabled(false);
}

void TTXScrollBar::AutoTick() {
    int interval = autoInterval_;
    TimerEvent(kTXAutoScrollTimer, interval);
    if (interval <= 0) {
        StopAutoScroll();
    } else if (interval != autoInterval_) {
        autoInterval_ = interval;
        auto_->SetInterval(static_cast<uint32_t>(interval));
    }
}

void TTXScrollBar::Redraw() {
    if (OnRedraw) OnRedraw();
}

}  // namespace mosaro
