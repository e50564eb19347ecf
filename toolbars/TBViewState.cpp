// What a view's window and its popups change in the view: its timers, its child popups closed,
// the keyboard cues shown, and the focus announced to assistive tools. Popup windows call these;
// nothing here calls back into them.
#include <memory>

#include "toolbars/TBAccEvents.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBText.h"
#include "toolbars/TBView.h"

namespace mosaro {

// --- Timers ----------------------------------------------------------------------------------

void TTBView::StartTimer(TTBViewTimerKind kind, int interval) {
    // Only popup views run timers, and only once their window has a handle; otherwise the call is
    // dropped and no bit is set, so a later StopTimer for that kind does nothing. The window's
    // timer id is kTBViewTimerBase plus the kind, and timers_ keeps one bit per kind in a uint8_t.
    if (!dynamic_cast<TTBPopupView*>(this) || !window_ || !window_->HandleAllocated()) return;
    window_->StartTimer(kTBViewTimerBase + kind, interval);
    timers_ |= static_cast<uint8_t>(1u << kind);
}

void TTBView::StopTimer(TTBViewTimerKind kind) {
    // A kind whose bit is clear was never started here, so the window is not asked to stop it.
    if (!(timers_ & (1u << kind))) return;
    timers_ &= static_cast<uint8_t>(~(1u << kind));
    // The bit is cleared even when there is no window, so timers_ never reports a timer as running
    // after this call.
    if (window_) window_->StopTimer(kTBViewTimerBase + kind);
}

void TTBView::StopAllTimers() {
    // Stops each kind from vtOpen to vtScrollDown by value, so it covers exactly the enum values
    // in that range.
    for (int k = vtOpen; k <= vtScrollDown; ++k) StopTimer(static_cast<TTBViewTimerKind>(k));
}

// --- Child popups ------------------------------------------------------------------------------

void TTBView::CloseChildPopups() {
    // Nested popups close deepest first: the open child view closes its own children before this
    // view drops its window.
    if (openViewerView_) openViewerView_->CloseChildPopups();
    StopTimer(vtClose);
    TTBItemViewer* was = openViewer_;
    // The window is moved out and the fields are cleared before it is destroyed, so code reached
    // during its destruction already finds no open viewer here.
    std::unique_ptr<TTBPopupWindow> window = std::move(openViewerWindow_);
    openViewer_ = nullptr;
    openViewerView_ = nullptr;
    window.reset();
    // On a toolbar, the viewer that had the popup open is repainted.
    if (was && isToolbar_) InvalidateViewer(was);
}

// The window is released rather than reset, so this view does not delete it.
void TTBView::OpenPopupGone() {
    openViewer_ = nullptr;
    openViewerView_ = nullptr;
    (void)openViewerWindow_.release();
}

void TTBView::CancelChildPopups() {
    if (isToolbar_) State &= static_cast<uint16_t>(~vsDropDownMenus);
    CloseChildPopups();
}

// --- Keyboard cues and focus -------------------------------------------------------------------

void TTBView::SetShowAccelerators(bool show) {
    // Accelerators are forced on when hidden accelerators are not in use or keyboard cues are
    // enabled; for example, show=false on a view without vsUseHiddenAccels still gives true.
    const bool value = show || !(Style & vsUseHiddenAccels) || AreKeyboardCuesEnabled();
    if (value == ((State & vsShowAccels) != 0)) return;
    if (value) {
        State |= vsShowAccels;
    } else {
        State &= static_cast<uint16_t>(~vsShowAccels);
    }
    // Only viewers whose shown caption contains an accelerator character are repainted.
    if (window_ && window_->IsVisible()) {
        for (auto& v : viewers_)
            if (v->CaptionShown() && FindAccelCharIndex(v->GetCaptionText()) >= 0) InvalidateViewer(v.get());
    }
}

bool TTBView::HidesAccelerators() const { return !(State & vsShowAccels) && !AreKeyboardCuesEnabled(); }

void TTBView::NotifyFocusEvent() {
    // Focus is announced only while this view and its root are modal, the modal loop is not
    // ending, and the window is visible.
    if (tearingDown_ || !(State & vsModal) || !(RootView()->State & vsModal) || IsModalEnding() || !window_ ||
        !window_->IsVisible())
        return;
    int index = -1;
    // The index counts only viewers that are shown, clipped or off the edge; if the selection is
    // the third such viewer, index is 2.
    if (selected_ && (selected_->Show || selected_->Clipped || selected_->OffEdge)) {
        int n = 0;
        for (const auto& v : viewers_) {
            if (!(v->Show || v->Clipped || v->OffEdge)) continue;
            if (v.get() == selected_) {
                index = n;
                break;
            }
            ++n;
        }
    }
    // With no countable selection, the parent view announces its own selection instead.
    if (index < 0 && parentView_) {
        parentView_->NotifyFocusEvent();
        return;
    }
    // The child id is the index plus one, so the third counted viewer gives 3, and -1 with no
    // parent gives 0.
    TBAccEvents().Notify(tbaeFocus, window_->Handle(), kTBAccObjectClient, index + 1);
}

}  // namespace mosaro
