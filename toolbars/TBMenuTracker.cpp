// The menu loop's per-message decisions (TTBMenuTracker): which view a message goes to, the
// pointer and hint line, presses outside the menu, keys and the end of the loop.
#include <string>
#include <vector>

#include "classlib/Hints.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/TBKeyCodes.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBView.h"
#include "toolbars/TBViewChain.h"

namespace mosaro {

// The loop counts as over as soon as the root's modal state is anything but running, so the
// handlers below check this again after each call that can end the loop.
bool TTBMenuTracker::Ended() const { return root_->EndModalState() != emsRunning; }

// Walks the open view chain from its end back to its start, so when views overlap at a point, the
// one later in the chain takes it; nullptr when the point lies in none of them.
TTBView* TTBMenuTracker::ViewAt(TPoint screen) {
    std::vector<TTBView*> chain = OpenViewChain(root_);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (ScreenPointIn(ViewScreenWindow(**it), screen)) return *it;
    return nullptr;
}

// Clears both the hint line's text and the hint window, so no stale hint outlives a key or a
// press.
void TTBMenuTracker::CancelHint() {
    TBInputState().SetHint("");
    HintManager().CancelHint();
}

// With the loop over or no view under the point, the hint manager gets a null source and origin
// {0,0}, and the pointer falls back to crDefault; otherwise the origin is the view window's client
// origin in screen coordinates.
void TTBMenuTracker::UpdateHintAndPointer(TPoint screen) {
    TTBView* v = Ended() ? nullptr : ViewAt(screen);
    ITBViewHost* host = v ? v->Window() : nullptr;
    IHintSource* source = host ? host->HintSource() : nullptr;
    HintManager().MouseMove(source, source ? host->ClientToScreen({0, 0}) : TPoint{}, screen);
    TBInputState().SetPointer(host ? v->CursorAt(host->ScreenToClient(screen)) : crDefault);
}

// Returns the first view in chain order that holds capture, or nullptr when none does.
TTBView* TTBMenuTracker::CapturingView() {
    for (TTBView* v : OpenViewChain(root_))
        if (v->Capture()) return v;
    return nullptr;
}

// Gives each open view the pointer from the chain's end backwards, but stops after a view that
// held capture before the call, so views earlier in the chain never see that move.
void TTBMenuTracker::UpdateAllMouseOver(TPoint p, bool allowNewSelection) {
    std::vector<TTBView*> chain = OpenViewChain(root_);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TTBView* v = *it;
        const bool capturing = v->Capture();
        v->UpdateMouseOver(p, allowNewSelection);
        if (capturing || Ended()) break;
        // The chain may have changed (a popup closed): start again from a fresh read next time.
        if (OpenViewChain(root_).size() != chain.size()) break;
    }
}

// Only presses can end the loop here; true means EndModal was called. Presses on a popup, or on a
// chain view that is neither the root nor a popup, stay in the loop. A press outside every view,
// or on a root that is not a toolbar, ends it. For example, a left click on an empty part of the
// toolbar finds no viewer and ends the loop.
bool TTBMenuTracker::EndsBeforeRemoval(const TTBLoopEvent& e) {
    const bool press = e.Kind == TTBLoopEventKind::LButtonDown || e.Kind == TTBLoopEventKind::LButtonDblClk ||
                       e.Kind == TTBLoopEventKind::RButtonDown;
    if (!press) return false;
    TTBView* over = ViewAt(e.Pos);
    if (over && over->IsPopup()) return false;
    if (over && over == root_ && root_->IsToolbar()) {
        // A right press on the toolbar root never ends the loop here.
        if (e.Kind == TTBLoopEventKind::RButtonDown) return false;
        const TPoint c = root_->Window()->ScreenToClient(e.Pos);
        // A press on the selected button is the loop's; one on a control is the control's.
        TTBItemViewer* v = root_->ViewerFromPoint(c);
        if (v && v == root_->Selected() && !dynamic_cast<TTBControlItem*>(&v->Item())) return false;
        root_->EndModal();
        return true;
    }
    if (over && over != root_) return false;
    root_->EndModal();
    return true;
}

TTBLoopAction TTBMenuTracker::Handle(const TTBLoopEvent& e) {
    TPoint& last = TBLastMousePos();
    switch (e.Kind) {
        // Only timers that belong to an open view's window and have an id from kTBViewTimerBase to
        // kTBViewTimerBase + vtScrollDown are handled here, as that view's timer kind; any other
        // timer is dispatched as usual.
        case TTBLoopEventKind::Timer: {
            for (TTBView* v : OpenViewChain(root_)) {
                if (v->Window() && v->Window()->Handle() == e.TimerWindow && e.TimerId >= kTBViewTimerBase &&
                    e.TimerId <= kTBViewTimerBase + vtScrollDown) {
                    v->TimerFired(static_cast<TTBViewTimerKind>(e.TimerId - kTBViewTimerBase));
                    return TTBLoopAction::Continue;
                }
            }
            return TTBLoopAction::Dispatch;
        }
        case TTBLoopEventKind::KeyDown: {
            CancelHint();
            // While the tracked mouse button is held, keys are ignored, except F1.
            if (TrackedButtonHeld(e) && e.Key != kVkF1) return TTBLoopAction::Continue;
            // The keyboard is in use: menus that hide their underlines show them now.
            for (TTBView* v : OpenViewChain(root_)) v->SetShowAccelerators(true);
            TTBView* view = root_->DeepestOpenView();
            uint16_t key = e.Key;
            // The selected viewer sees the key first. Then the deepest open view is looked up
            // again, not reused, and gets the key only while it is non-zero and the loop still
            // runs.
            if (TTBItemViewer* sel = view->Selected()) sel->KeyDown(key, e.Shift);
            if (key != 0 && !Ended()) root_->DeepestOpenView()->KeyDown(key, e.Shift);
            if (Ended()) return TTBLoopAction::Continue;
            // Translate lets the caller turn a key that is still pending into character messages;
            // once the loop has ended, nothing more is done with it.
            return key != 0 ? TTBLoopAction::Translate : TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::Char: {
            CancelHint();
            if (TrackedButtonHeld(e)) return TTBLoopAction::Continue;
            TTBView* view = root_->DeepestOpenView();
            const char c = static_cast<char>(e.Key);
            bool unique = false;
            // The search starts from the current selection. A unique match is executed at once;
            // otherwise the match is only selected, so pressing the same letter again moves on to
            // the next item with it.
            TTBItemViewer* match = view->FindAccelerator(view->Selected(), c, unique);
            if (!match) {
                // A space or "-" on a toolbar opens the active window's system menu, once the loop
                // is over; without an active window it is a key like any other.
                const uintptr_t active = (c == ' ' || c == '-') && view == root_ && root_->IsToolbar()
                                             ? TBInputState().ActiveWindow()
                                             : 0;
                if (active) {
                    root_->EndModalWithSystemMenu(active, static_cast<unsigned char>(c));
                } else {
                    TBInputState().Beep();
                }
                return TTBLoopAction::Continue;
            }
            view->SetSelected(match);
            view->ScrollSelectedIntoView();
            if (unique) view->ExecuteSelected(true);
            return TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::KeyOther:
            // Key-ups and dead characters do nothing more, but any key cancels the hint.
            CancelHint();
            return TTBLoopAction::Continue;
        case TTBLoopEventKind::Swallowed:
            return TTBLoopAction::Continue;
        case TTBLoopEventKind::MouseMove: {
            // The mouse-over pass and the hint run only when the position really changed, which
            // keeps repeated moves to the same point from reselecting items.
            if (!(e.Pos == last)) {
                last = e.Pos;
                UpdateAllMouseOver(e.Pos, true);
                UpdateHintAndPointer(e.Pos);
            }
            if (Ended()) return TTBLoopAction::Continue;
            TTBView* v = CapturingView();
            if (!v) v = ViewAt(e.Pos);
            // The selected viewer gets the move in its own coordinates only while its view holds
            // capture or the pointer is over that viewer.
            if (v && v->Selected() && (v->Capture() || v->MouseOverSelected())) {
                const TPoint p = v->Selected()->ScreenToClient(e.Pos);
                v->Selected()->MouseMove(p.X, p.Y);
            }
            return TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::LButtonDown:
        case TTBLoopEventKind::LButtonDblClk:
        case TTBLoopEventKind::RButtonDown: {
            // Right presses are left alone unless the tracker follows the right button.
            if (e.Kind == TTBLoopEventKind::RButtonDown && !trackRight_) return TTBLoopAction::Continue;
            CancelHint();
            // Any press clears the root's ignore-first-mouse-up flag, so the release that follows
            // is handled normally.
            root_->State &= static_cast<uint16_t>(~vsIgnoreFirstMouseUp);
            last = e.Pos;
            UpdateAllMouseOver(e.Pos, true);
            if (Ended()) return TTBLoopAction::Continue;
            TTBView* v = ViewAt(e.Pos);
            if (!v) return TTBLoopAction::Continue;
            TTBItemViewer* viewer = v->ViewerFromPoint(v->Window()->ScreenToClient(e.Pos));
            if (!viewer) return TTBLoopAction::Continue;
            const TPoint p = viewer->ScreenToClient(e.Pos);
            TShiftState shift = e.Shift;
            if (e.Kind == TTBLoopEventKind::LButtonDblClk) shift |= ssDouble;
            // Reset before MouseDown, so the release below reads only what this press left in it.
            mouseDownOnMenu_ = false;
            viewer->MouseDown(shift, p.X, p.Y, mouseDownOnMenu_);
            return TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::LButtonUp:
        case TTBLoopEventKind::RButtonUp: {
            if (e.Kind == TTBLoopEventKind::RButtonUp && !trackRight_) return TTBLoopAction::Continue;
            last = e.Pos;
            UpdateAllMouseOver(e.Pos, false);
            if (Ended()) return TTBLoopAction::Continue;
            TTBView* v = CapturingView();
            // A view holding capture sends the release to its selected viewer, wherever the
            // pointer is; only without one does the viewer under the point get it.
            TTBItemViewer* viewer = v ? v->Selected() : nullptr;
            if (!viewer) {
                v = ViewAt(e.Pos);
                if (v) viewer = v->ViewerFromPoint(v->Window()->ScreenToClient(e.Pos));
            }
            if (viewer) {
                const TPoint p = viewer->ScreenToClient(e.Pos);
                // Read and cleared before MouseUp, so each press state reaches at most one
                // release.
                const bool downOnMenu = mouseDownOnMenu_;
                mouseDownOnMenu_ = false;
                viewer->MouseUp(p.X, p.Y, downOnMenu);
                return TTBLoopAction::Continue;
            }
            // A release over empty space in a popup or a non-root view does nothing; on the root
            // toolbar or outside every view, it ends the loop unless the ignore flag is set.
            if (v && (v != root_ || root_->IsPopup())) return TTBLoopAction::Continue;
            // The flag swallows just one release and is cleared by it.
            if (root_->State & vsIgnoreFirstMouseUp) {
                root_->State &= static_cast<uint16_t>(~vsIgnoreFirstMouseUp);
            } else {
                root_->EndModal();
            }
            return TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::MouseWheel: {
            TTBView* v = ViewAt(e.Pos);
            // Outside every view, the wheel goes to the deepest open view.
            if (!v) v = root_->DeepestOpenView();
            if (TTBItemViewer* sel = v->Selected()) {
                const TPoint p = sel->ScreenToClient(e.Pos);
                // A viewer that takes the wheel (a list) keeps it from scrolling the popup.
                if (sel->MouseWheel(e.WheelDelta, p.X, p.Y)) return TTBLoopAction::Continue;
            }
            // A view without a window gets screen coordinates unchanged.
            const TPoint p = v->Window() ? v->Window()->ScreenToClient(e.Pos) : e.Pos;
            v->MouseWheel(e.WheelDelta, p.X, p.Y);
            return TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::Other:
            break;
    }
    // Other messages go on to normal dispatch.
    return TTBLoopAction::Dispatch;
}

void TTBMenuTracker::AfterMessage() {
    if (Ended()) return;
    TPoint& last = TBLastMousePos();
    // When no mouse position is known yet, it is seeded from the message's position. The
    // mouse-over pass then runs without allowing a new selection.
    if (last.X == kTBUnsetMousePos) {
        const TPoint p = TBInputState().MessagePos();
        if (p.X != kTBUnsetMousePos) {
            last = p;
            UpdateAllMouseOver(p, false);
        }
    }
    TTBView* deepest = root_->DeepestOpenView();
    std::string hint;
    if (TTBItemViewer* sel = deepest->Selected()) {
        const std::string& h = sel->Item().Hint();
        // Only the text after the first '|' goes on the hint line, and all of it when there is
        // none: "Open|Opens a file" shows "Opens a file".
        const auto bar = h.find('|');
        hint = bar == std::string::npos ? h : h.substr(bar + 1);
    }
    TBInputState().SetHint(hint);
}

}  // namespace mosaro
