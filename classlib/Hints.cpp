/*
 * Drives the hint window through the states Idle, Waiting, Showing and Done. Pointer moves query
 * the hint source and arm a pause timer; when it fires, the hint is queried again, placed by
 * PlaceHintWindow and shown, and a second pause hides it again. Each pause gets a new TTimer from
 * MakeComponent, and Disarm frees it before any new pause or reset. windowShown_ records whether
 * the platform window is up, so HideHintWindow is called only after a show.
 */
#include "classlib/Hints.h"

#include <algorithm>

#include "classlib/HintPlatform.h"
#include "classlib/Timer.h"

namespace mosaro {

// Example: pointer (1000, 700), size 100x18, CursorBelow 20, work area 0,0,1024,768: x 1000 + 100
// passes 1024, so x = 924; y = 720 fits, giving {924, 720, 1024, 738}.
TRect PlaceHintWindow(TPoint Pointer, TSize Size, int CursorBelow, const TRect& WorkArea) {
    int x = Pointer.X;
    int y = Pointer.Y + CursorBelow;
    if (x + Size.cx > WorkArea.Right) x = WorkArea.Right - Size.cx;
    // With no room below, the window's bottom edge sits at the pointer's hot spot: a pointer at y
    // 760 gives y = 742.
    if (y + Size.cy > WorkArea.Bottom) y = Pointer.Y - Size.cy;
    // Clamping to Left and Top comes last, so a window wider than the work area starts at its left
    // edge.
    x = std::max(x, WorkArea.Left);
    y = std::max(y, WorkArea.Top);
    return {x, y, x + Size.cx, y + Size.cy};
}

namespace {
TRect Offset(const TRect& r, TPoint by) { return {r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y}; }
bool Contains(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }
}  // namespace

THintManager::THintManager() = default;

THintManager::~THintManager() { Reset(); }

// Turns the screen point into the source's client coordinates and rejects empty text or a point
// outside CursorRect; CursorRect is then moved to screen coordinates, so it compares with info_ in
// one frame.
bool THintManager::Query(IHintSource* source, TPoint origin, TPoint pos, THintInfo& info) const {
    if (!source) return false;
    const TPoint client{pos.X - origin.X, pos.Y - origin.Y};
    if (!source->GetHintInfo(client, info) || info.Text.empty() || !Contains(info.CursorRect, client)) return false;
    info.CursorRect = Offset(info.CursorRect, origin);
    return true;
}

void THintManager::MouseMove(IHintSource* Source, TPoint ClientOrigin, TPoint ScreenPos) {
    THintInfo info;
    if (!Query(Source, ClientOrigin, ScreenPos, info)) {
        if (state_ != TState::Idle) Reset();
        return;
    }
    pointer_ = ScreenPos;
    // Same source, text and rectangle: the running timer is left alone, so small moves inside
    // CursorRect do not restart the pause, and a Done hint stays away.
    if (state_ != TState::Idle && Source == source_ && info.Text == info_.Text && info.CursorRect == info_.CursorRect)
        return;  // the same hint: it keeps waiting, showing, or away
    // Moving on from a shown hint waits only HintShortPause (50 ms by default) instead of the full
    // hover time.
    const bool wasShowing = state_ == TState::Showing;
    Disarm();
    HideWindow();
    source_ = Source;
    origin_ = ClientOrigin;
    info_ = std::move(info);
    state_ = TState::Waiting;
    Arm(wasShowing ? HintShortPause : (HintPause ? HintPause : HintPlatform().HoverTime()));
}

void THintManager::MouseLeave(IHintSource* Source) {
    if (Source && Source == source_) Reset();
}

// Only a waiting or showing hint is cancelled; Done keeps source_ and info_, so MouseMove ignores
// the same hint until the pointer reaches a different one.
void THintManager::CancelHint() {
    if (state_ != TState::Waiting && state_ != TState::Showing) return;
    Disarm();
    HideWindow();
    state_ = TState::Done;
}

// Queries again at the last known pointer position: an unchanged hint keeps its state, while a
// changed one restarts from Waiting with the full pause, not the short one.
void THintManager::HintChanged(IHintSource* Source) {
    if (!Source || Source != source_ || state_ == TState::Idle) return;
    THintInfo info;
    if (!Query(source_, origin_, pointer_, info)) {
        Reset();
        return;
    }
    if (info.Text == info_.Text && info.CursorRect == info_.CursorRect) return;
    Disarm();
    HideWindow();
    info_ = std::move(info);
    state_ = TState::Waiting;
    Arm(HintPause ? HintPause : HintPlatform().HoverTime());
}

void THintManager::Forget(IHintSource* Source) {
    if (Source && Source == source_) Reset();
}

void THintManager::Reset() {
    Disarm();
    HideWindow();
    state_ = TState::Idle;
    source_ = nullptr;
    info_ = {};
}

void THintManager::Arm(uint32_t interval) {
    // A timer of its own each time: it ticks on the back end in use now. At least 1 ms: 0 stops.
    timer_ = MakeComponent<TTimer>();
    timer_->OnTimer = [this](TObject*) { TimerFired(); };
    timer_->SetInterval(std::max<uint32_t>(interval, 1));
}

void THintManager::Disarm() { timer_.reset(); }

// Hides only when this manager showed the window.
void THintManager::HideWindow() {
    if (!windowShown_) return;
    windowShown_ = false;
    HintPlatform().HideHintWindow();
}

// Disarm comes first, so each timer fires once; a new one is armed only for the hide pause.
void THintManager::TimerFired() {
    // Freeing the ticking timer is allowed: it never ticks again.
    Disarm();
    if (state_ == TState::Showing) {
        HideWindow();
        state_ = TState::Done;
        return;
    }
    if (state_ != TState::Waiting) return;
    // The source may have a different hint by now (a toolbar item changed its text).
    THintInfo info;
    if (!Query(source_, origin_, pointer_, info)) {
        Reset();
        return;
    }
    // The bounds use the freshly queried text's size, the platform's cursor height and the work
    // area under the pointer.
    info_ = std::move(info);
    IHintPlatform& platform = HintPlatform();
    const TRect bounds = PlaceHintWindow(pointer_, platform.MeasureHint(info_.Text), platform.CursorBelow(),
                                         platform.WorkAreaAt(pointer_));
    platform.ShowHintWindow(info_.Text, bounds);
    windowShown_ = true;
    state_ = TState::Showing;
    // When this pause runs out, TimerFired takes the hint from Showing to Done.
    Arm(HintHidePause ? HintHidePause : platform.HideTime());
}

THintManager& HintManager() {
    // Never destroyed: controls freed during the program's exit still tell it they go.
    static auto* manager = new THintManager;
    return *manager;
}

}  // namespace mosaro
