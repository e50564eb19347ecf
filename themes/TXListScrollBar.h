// TTXScrollBar: a scroll bar without a window of its own, which a list viewer lays out, draws on
// its view's window and drives with the mouse. It knows its five parts (two arrow buttons, the
// page areas before and after the thumb, the thumb), steps on presses with an auto-repeat timer,
// follows a dragged thumb, and scrolls on its own at a given step (auto-scroll). Its timers are the
// class library's (a window timer on Windows, a manual clock in tests).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "classlib/Events.h"
#include "classlib/Timer.h"
#include "classlib/Types.h"

namespace mosaro {

enum TTXScrollBarKind : uint8_t { sbkHorizontal, sbkVertical };

// The parts of a scroll bar.
enum TTXScrollBarPart : uint8_t {
    sbpNone = 0,
    sbpFirstButton = 1,
    sbpPageBefore = 2,
    sbpThumb = 3,
    sbpPageAfter = 4,
    sbpSecondButton = 5,
};

// The thumb's smallest length and the shortest track that shows a thumb.
inline constexpr int kTXMinThumb = 8;
inline constexpr int kTXMinThumbTrack = 13;
// Auto-repeat of a held button or page area: the first repeat, then the next ones.
inline constexpr uint32_t kTXScrollRepeatDelay = 500;
inline constexpr uint32_t kTXScrollRepeatInterval = 100;
// Timer ids of TimerEvent.
inline constexpr int kTXRepeatTimer = 1;
inline constexpr int kTXAutoScrollTimer = 2;

class TTXScrollBar;
// (Sender, var Step, var Interval): an auto-scroll step is due; Interval 0 stops it.
using TTXAutoScrollEvent = std::function<void(TTXScrollBar* Sender, int& Step, int& Interval)>;

class TTXScrollBar {
public:
    TTXScrollBar();
    virtual ~TTXScrollBar();
    TTXScrollBar(const TTXScrollBar&) = delete;
    TTXScrollBar& operator=(const TTXScrollBar&) = delete;

    // --- Placement and values (each change lays the parts out again) -------------------------
    const TRect& BoundsRect() const { return bounds_; }
    void SetBoundsRect(const TRect& r);
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    TTXScrollBarKind Kind() const { return kind_; }
    void SetKind(TTXScrollBarKind kind);
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }
    int Position() const { return position_; }
    // Clamped to 0 .. Range - page.
    void SetPosition(int value);
    int Range() const { return range_; }
    void SetRange(int value);
    // 0: the visible extent along the bar (its width or height).
    int PageSize() const { return pageSize_; }
    void SetPageSize(int value);
    // The page the bar works with: PageSize, or the bar's extent when 0.
    int EffectivePage() const;

    // The rectangle of a part (empty when the part is not shown); sbpNone gives the inactive
    // track of a bar without a thumb.
    TRect PartRect(TTXScrollBarPart part) const { return parts_[part]; }
    bool HasThumb() const { return hasThumb_; }
    TTXScrollBarPart PartAt(TPoint p) const;
    TTXScrollBarPart PressedPart() const { return pressed_; }
    // The position was changed by the user (a press, a drag or an auto-scroll step).
    bool UserChanged() const { return userChanged_; }

    // --- Overridable operations -----------------------------------------------------------------
    // Whether the bar scrolls: the page is smaller than the range.
    virtual bool Enabled() const;
    // A press on Part at P (the bar's owner's coordinates).
    virtual void MouseDown(TTXScrollBarPart part, TPoint p);
    virtual void MouseMove(TPoint p);
    virtual void MouseUp();
    // A timer of the bar is due; Interval may be changed (0 stops the timer).
    virtual void TimerEvent(int timerId, int& interval);
    // Repaints the bar; the owner hooks OnRedraw.
    virtual void Redraw();

    // --- Auto-scroll -------------------------------------------------------------------------------
    // Moves the position by Step every Interval ms until it reaches 0 or the end.
    void StartAutoScroll(int step, int interval);
    void StopAutoScroll();
    bool AutoScrolling() const { return autoInterval_ != 0; }
    int AutoScrollStep() const { return autoStep_; }

    TNotifyEvent OnChange;
    std::function<void()> OnRedraw;
    TTXAutoScrollEvent OnAutoScroll;

    // The timers (for tests that drive them).
    TTimer& RepeatTimer() { return *repeat_; }

private:
    void Layout();
    // Steps for the pressed part: arrows by Increment, page areas by the page.
    void StepPressed();
    // Sets the position as the user; true when it moved.
    bool UserSetPosition(int value);
    void RepeatTick();
    void AutoTick();
    int Length() const { return kind_ == sbkVertical ? bounds_.Height() : bounds_.Width(); }
    int Along(TPoint p) const { return kind_ == sbkVertical ? p.Y : p.X; }

    TRect bounds_;
    TTXScrollBarKind kind_ = sbkVertical;
    int increment_ = 1;
    int position_ = 0;
    int range_ = 0;
    int pageSize_ = 0;
    std::array<TRect, 6> parts_{};
    bool hasThumb_ = false;
    bool minThumb_ = false;
    int track_ = 0;
    TTXScrollBarPart pressed_ = sbpNone;
    TPoint lastPos_;
    TPoint dragStart_;
    int dragStartPosition_ = 0;
    bool userChanged_ = false;
    int autoStep_ = 0;
    int autoInterval_ = 0;
    TComponentPtr<TTimer> repeat_;
    TComponentPtr<TTimer> auto_;
};

}  // namespace mosaro
