// Selection, submenu timers, keys, accelerators, scrolling and the menu loop's per-message
// decisions.
#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "classlib/Hints.h"
#include "toolbars/TBAccEvents.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBText.h"
#include "toolbars/TBView.h"

namespace mosaro {

namespace {

// Set by SetTBInputState; while null, TBInputState answers with the headless object.
ITBInputState* installedInput = nullptr;

class HeadlessInputState final : public ITBInputState {
public:
    // kTBUnsetMousePos in X means "no position": ViewerAtMessagePos then finds nothing, and
    // AfterMessage leaves the last position unset.
    TPoint MessagePos() override { return {kTBUnsetMousePos, kTBUnsetMousePos}; }
    void Beep() override {}
};

enum : uint16_t {
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkMenu = 0x12,
    kVkEscape = 0x1B,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkF1 = 0x70,
    kVkF10 = 0x79,
};

// The wheel-lines value that MouseWheel treats as one page per notch, turning it into a count of
// visible rows.
constexpr uint32_t kWheelPageScroll = 0xFFFFFFFFu;

// The right and bottom edges are excluded.
bool PointIn(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// The view's client area in screen coordinates.
TRect ScreenClient(TTBView& v) {
    ITBViewHost* w = v.Window();
    if (!w) return {};
    // Maps the client origin to the screen; a view without a window gives an empty rectangle,
    // which contains no point.
    const TPoint o = w->ClientToScreen({0, 0});
    const TSize s = w->ClientSize();
    return {o.X, o.Y, o.X + s.cx, o.Y + s.cy};
}

// The view's whole window on the screen (a popup's frame included).
TRect ScreenWindow(TTBView& v) {
    // A popup is measured by its window bounds, so a point on its frame still counts as inside it.
    if (auto* p = dynamic_cast<TTBPopupView*>(&v)) return p->PopupWindow().BoundsRect();
    return ScreenClient(v);
}

std::vector<TTBView*> Chain(TTBView* root) {
    std::vector<TTBView*> chain;
    // Follows the open-popup links outward from the root, stopping after 64 views however the
    // links run.
    for (TTBView* v = root; v && chain.size() < 64; v = v->OpenViewerView()) chain.push_back(v);
    return chain;
}

}  // namespace

ITBInputState& HeadlessTBInputState() {
    static HeadlessInputState state;
    return state;
}
ITBInputState& TBInputState() { return installedInput ? *installedInput : HeadlessTBInputState(); }
ITBInputState* SetTBInputState(ITBInputState* state) { return std::exchange(installedInput, state); }

// One position shared by every view and tracker. X equal to kTBUnsetMousePos means unknown;
// CancelCapture sets this, and AfterMessage then reads the message position again.
TPoint& TBLastMousePos() {
    static TPoint pos{kTBUnsetMousePos, kTBUnsetMousePos};
    return pos;
}

// ASCII goes through toupper; bytes 0xE0..0xFE other than 0xF7 drop by 0x20, and any other high
// byte stays unchanged. Unlike AnsiSameTextIgnoreCase, no code page is consulted.
bool SameCharIgnoreCase(char a, char b) {
    auto up = [](char c) {
        unsigned u = static_cast<unsigned char>(c);
        if (u < 0x80) return static_cast<unsigned>(std::toupper(static_cast<int>(u)));
        if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 0x20;
        return u;
    };
    return up(a) == up(b);
}

// --- Timers ----------------------------------------------------------------------------------

void TTBView::StartTimer(TTBViewTimerKind kind, int interval) {
    // Only popup views with a created window handle get timers. Otherwise the bit in timers_ stays
    // clear, so a later StopTimer does nothing.
    if (!dynamic_cast<TTBPopupView*>(this) || !window_ || !window_->HandleAllocated()) return;
    // The window timer id is the base plus the kind; Handle turns the id back into the kind.
    window_->StartTimer(kTBViewTimerBase + kind, interval);
    timers_ |= static_cast<uint8_t>(1u << kind);
}

void TTBView::StopTimer(TTBViewTimerKind kind) {
    if (!(timers_ & (1u << kind))) return;
    timers_ &= static_cast<uint8_t>(~(1u << kind));
    if (window_) window_->StopTimer(kTBViewTimerBase + kind);
}

void TTBView::StopAllTimers() {
    // Relies on the timer kinds being numbered consecutively from vtOpen to vtScrollDown.
    for (int k = vtOpen; k <= vtScrollDown; ++k) StopTimer(static_cast<TTBViewTimerKind>(k));
}

void TTBView::TimerFired(TTBViewTimerKind kind) {
    switch (kind) {
        // vtOpen fires once: it stops itself, closes whatever popup is open, and opens the
        // selected viewer's submenu without selecting an item in it.
        case vtOpen:
            StopTimer(vtOpen);
            CloseChildPopups();
            OpenChildPopup(false);
            break;
        case vtClose:
            StopTimer(vtClose);
            CloseChildPopups();
            break;
        // Scroll timers repeat while their arrow shows; when scrolling reaches the end the arrow
        // goes away and the timer stops itself on its next tick.
        case vtScrollUp:
            if (showUpArrow_) {
                Scroll(false);
            } else {
                StopTimer(vtScrollUp);
            }
            break;
        case vtScrollDown:
            if (showDownArrow_) {
                Scroll(true);
            } else {
                StopTimer(vtScrollDown);
            }
            break;
    }
}

// --- Selection -------------------------------------------------------------------------------

TTBItemViewer* TTBView::ViewerAtMessagePos(bool buttonPartOnly) {
    if (!window_) return nullptr;
    // Uses the position of the current message rather than where the pointer is now; a position
    // outside the client area finds nothing.
    const TPoint msg = TBInputState().MessagePos();
    if (msg.X == kTBUnsetMousePos) return nullptr;
    const TPoint p = window_->ScreenToClient(msg);
    const TSize client = window_->ClientSize();
    if (p.X < 0 || p.Y < 0 || p.X >= client.cx || p.Y >= client.cy) return nullptr;
    TTBItemViewer* v = ViewerFromPoint(p);
    // With buttonPartOnly, the point is tested relative to the viewer's own top-left corner.
    if (v && buttonPartOnly && !v->IsPtInButtonPart(p.X - v->BoundsRect.Left, p.Y - v->BoundsRect.Top)) return nullptr;
    return v;
}

void TTBView::SetSelectedEx(TTBItemViewer* viewer, bool viaMouse) {
    TTBItemViewer* old = selected_;
    const bool changing = viewer != selected_;
    if (changing) {
        // The pointer is in this popup, but the parent's selection has moved off the item that
        // opened it. The parent reselects that item, not as a mouse selection, and drops its
        // pending close and open timers, so this popup is not closed.
        if (viewer && parentView_ && parentView_->openViewer_ && parentView_->openViewer_ != parentView_->selected_) {
            // The path to this popup stays highlighted.
            parentView_->SetSelectedEx(parentView_->openViewer_, false);
            parentView_->StopTimer(vtClose);
            parentView_->StopTimer(vtOpen);
        }
        // When a toolbar or the keyboard changes the selection, any popup other than the new
        // item's closes at once. In a popup, a mouse move away starts vtClose after the submenu
        // delay, and moving back onto the open item cancels it.
        if (State & vsModal) {
            if (isToolbar_ || !viaMouse) {
                StopTimer(vtClose);
                if (viewer != openViewer_) CloseChildPopups();
            } else if (openViewer_) {
                if (viewer != openViewer_) {
                    if (!TimerRunning(vtClose)) StartTimer(vtClose, GetSubmenuDelay());
                } else {
                    StopTimer(vtClose);
                }
            }
        }
        // Capture is cancelled and Leaving is called while selected_ still names the old viewer.
        CancelCapture();
        if (old) old->Leaving();
        selected_ = viewer;
        selectedViaMouse_ = viaMouse;
    }
    // Computed even when the selection is unchanged; while the view holds capture, only the button
    // part of the viewer counts.
    const bool mouseOver = viewer && viewer == ViewerAtMessagePos(capture_);
    if (changing) {
        mouseOverSelected_ = mouseOver;
        // The old viewer is redrawn only if it is still one of this view's viewers.
        if (old && IndexOf(old) >= 0 && (old->Item().ItemStyle() & tbisRedrawOnSelChange)) InvalidateViewer(old);
        if (viewer && (viewer->Item().ItemStyle() & tbisRedrawOnSelChange)) InvalidateViewer(viewer);
        if (viewer) viewer->Entering(old);
        NotifyFocusEvent();
        if (State & vsModal) {
            if (IsPopup()) {
                StopTimer(vtOpen);
                // In a popup, hovering over a submenu item schedules vtOpen after the submenu
                // delay; a keyboard selection never opens a submenu here.
                if (viewer && viaMouse && viewer != openViewer_ && (viewer->Item().ItemStyle() & tbisSubmenu))
                    StartTimer(vtOpen, GetSubmenuDelay());
            } else if (isToolbar_) {
                // A mouse selection in a toolbar that has a parent view turns on drop-down mode.
                // In drop-down mode the new item's popup opens at once, except when the keyboard
                // moves onto a tbisNoAutoOpen item. A keyboard opening selects the popup's first
                // item.
                if (viaMouse && parentView_) State |= vsDropDownMenus;
                if ((State & vsDropDownMenus) && viewer &&
                    !(!viaMouse && (viewer->Item().ItemStyle() & tbisNoAutoOpen)))
                    OpenChildPopup(!viaMouse);
            }
        }
    } else if (mouseOver != mouseOverSelected_) {
        // When the selection is unchanged, only the mouse-over flag is updated. The viewer is
        // redrawn only while capture is held and it asks for tbisRedrawOnMouseOverChange.
        mouseOverSelected_ = mouseOver;
        if (viewer && (viewer->Item().ItemStyle() & tbisRedrawOnMouseOverChange) && capture_) InvalidateViewer(viewer);
    }
}

// Returns whether a popup is open afterwards. That includes one already open for the selected
// viewer. It is false when nothing qualifies to open and nothing was open, and false when
// CreatePopup gives nothing, because the old popup was already closed.
bool TTBView::OpenChildPopup(bool selectFirstItem) {
    StopTimer(vtClose);
    StopTimer(vtOpen);
    if (selected_ && selected_ != openViewer_ && selected_->Item().Enabled() &&
        (selected_->Item().ItemStyle() & tbisSubmenu)) {
        CloseChildPopups();
        TTBCustomItem* item = &selected_->Item();
        auto window = item->CreatePopup(this, selected_, {}, tbpaLeft, selectFirstItem, IsPopup());
        if (window) {
            // The popup's handlers may have rebuilt this view: find the item's viewer again.
            TTBItemViewer* viewer = Find(item);
            if (viewer) {
                openViewer_ = viewer;
                openViewerView_ = &window->View();
                openViewerWindow_ = std::move(window);
                if (isToolbar_) {
                    State |= vsDropDownMenus;
                    InvalidateViewer(viewer);
                }
                openViewerWindow_->ShowWithSound();
            }
        }
    }
    // The wheel remainder is reset whether or not a popup opened.
    WheelAccumulator = 0;
    return openViewer_ != nullptr;
}

void TTBView::CloseChildPopups() {
    // The recursion closes the deepest popup first and works back to this one.
    if (openViewerView_) openViewerView_->CloseChildPopups();
    StopTimer(vtClose);
    TTBItemViewer* was = openViewer_;
    // The fields are cleared before the window is destroyed, so anything run during its
    // destruction finds no open popup here.
    std::unique_ptr<TTBPopupWindow> window = std::move(openViewerWindow_);
    openViewer_ = nullptr;
    openViewerView_ = nullptr;
    window.reset();
    if (was && isToolbar_) InvalidateViewer(was);
}

// Drops the references to the open popup; release() gives up ownership without deleting the
// window.
void TTBView::OpenPopupGone() {
    openViewer_ = nullptr;
    openViewerView_ = nullptr;
    (void)openViewerWindow_.release();
}

void TTBView::CancelChildPopups() {
    // Leaving drop-down mode keeps later toolbar selections from opening popups in SetSelectedEx.
    if (isToolbar_) State &= static_cast<uint16_t>(~vsDropDownMenus);
    CloseChildPopups();
}

void TTBView::CancelCapture() {
    // Does nothing without capture. Unsetting the shared last position makes AfterMessage read the
    // pointer again and recompute mouse-over.
    if (!capture_) return;
    capture_ = false;
    TBLastMousePos().X = kTBUnsetMousePos;
    if (selected_) selected_->LosingCapture();
}

// End-of-loop requests are stored only on the root view, where Ended and IsModalEnding read them.
void TTBView::EndModal() { RootView()->endModalState_ = emsCancel; }

void TTBView::EndModalWithClick(TTBItemViewer* viewer) {
    TTBView* root = RootView();
    root->endModalState_ = emsClick;
    root->endModalItem_ = viewer ? &viewer->Item() : nullptr;
    // Records whether the clicked viewer belongs to a popup.
    root->endModalFlag_ = viewer && viewer->View().IsPopup();
}

void TTBView::EndModalWithSystemMenu(uintptr_t wnd, unsigned character) {
    TTBView* root = RootView();
    root->endModalState_ = emsSystemMenu;
    root->endModalWnd_ = wnd;
    root->endModalChar_ = character;
}

void TTBView::EndModalWithHelp(int context) {
    TTBView* root = RootView();
    root->endModalState_ = emsHelp;
    root->endModalHelp_ = context;
}

// Hides from the deepest popup outward, stopping each view's timers first so none fire on a hidden
// popup.
void TTBView::EndModalWithHide() {
    TTBView* root = RootView();
    root->endModalState_ = emsCancel;
    std::vector<TTBView*> chain = Chain(root);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->StopAllTimers();
        if (auto* p = dynamic_cast<TTBPopupView*>(*it)) p->PopupWindow().HidePopup();
    }
}

bool TTBView::IsModalEnding() { return RootView()->endModalState_ != emsRunning; }

// Enter on an enabled submenu item opens its popup with the first item selected; combo items skip
// that and run. A non-selectable item, a disabled item or no selection ends the loop.
void TTBView::ExecuteSelected(bool givePriority) {
    TTBItemViewer* v = selected_;
    if (v && v->Item().Enabled()) {
        if (!(v->Item().ItemStyle() & tbisCombo) && OpenChildPopup(true)) return;
        if (v->Item().ItemStyle() & tbisSelectable) {
            v->Execute(givePriority);
        } else {
            EndModal();
        }
        return;
    }
    EndModal();
}

// Wraps around. When current is not found, the search starts just off the end, so forward begins
// at index 0 and backward at n-1. With 4 viewers and current at 3 going forward, it tries 0, 1, 2
// and then 3 itself. Items scrolled off the edge still count.
TTBItemViewer* TTBView::NextSelectable(TTBItemViewer* current, bool goForward) {
    const int n = ViewerCount();
    if (n == 0) return nullptr;
    int start = IndexOf(current);
    if (start < 0) start = goForward ? -1 : n;
    for (int k = 1; k <= n; ++k) {
        int i = goForward ? start + k : start - k;
        i = ((i % n) + n) % n;
        TTBItemViewer* v = Viewers(i);
        if ((v->Show || v->OffEdge) && v->Item().Visible() && (v->Item().ItemStyle() & tbisSelectable)) return v;
    }
    return nullptr;
}

void TTBView::SelectNext(bool goForward) {
    SetSelected(NextSelectable(selected_, goForward));
    ScrollSelectedIntoView();
}

// Skips tbisDontSelectFirst items, falling back to the first selectable one when every candidate
// is flagged. The count and the wrap back to first both end the loop.
TTBItemViewer* TTBView::FirstSelectable() {
    TTBItemViewer* first = NextSelectable(nullptr, true);
    TTBItemViewer* v = first;
    for (int k = 0; v && k < ViewerCount(); ++k) {
        if (!(v->Item().ItemStyle() & tbisDontSelectFirst)) return v;
        v = NextSelectable(v, true);
        if (v == first) break;
    }
    return first;
}

void TTBView::SetShowAccelerators(bool show) {
    // Accelerators show when asked, when the view does not use hidden accelerators, or when the
    // system's keyboard cues are on; nothing happens when the state is unchanged.
    const bool value = show || !(Style & vsUseHiddenAccels) || AreKeyboardCuesEnabled();
    if (value == ((State & vsShowAccels) != 0)) return;
    if (value) {
        State |= vsShowAccels;
    } else {
        State &= static_cast<uint16_t>(~vsShowAccels);
    }
    if (window_ && window_->IsVisible()) {
        // Only viewers whose visible caption contains an accelerator need redrawing.
        for (auto& v : viewers_)
            if (v->CaptionShown() && FindAccelCharIndex(v->GetCaptionText()) >= 0) InvalidateViewer(v.get());
    }
}

void TTBView::UpdateMouseOver(TPoint screenPoint, bool allowNewSelection) {
    // By default a modal view keeps its selection and any other view drops it.
    TTBItemViewer* newSelected = (State & vsModal) ? selected_ : nullptr;
    const bool wasInside = (State & vsMouseInWindow) != 0;
    bool inside = false;
    TPoint client{};
    if (window_ && screenPoint.X != kTBUnsetMousePos) {
        client = window_->ScreenToClient(screenPoint);
        const TSize size = window_->ClientSize();
        // Inside requires the point to lie in both the window rectangle and the client area.
        inside = PointIn(ScreenWindow(*this), screenPoint) && client.X >= 0 && client.Y >= 0 && client.X < size.cx &&
                 client.Y < size.cy;
    }
    if (inside) {
        // In a popup, a point inside but not on a viewer clears the selection; a toolbar keeps it.
        if (IsPopup()) newSelected = nullptr;
        State |= vsMouseInWindow;
        // Without allowNewSelection, as on button up, the pointer can only move an existing
        // selection.
        if (allowNewSelection || selected_) {
            if (TTBItemViewer* v = ViewerFromPoint(client)) newSelected = v;
        }
    } else {
        State &= static_cast<uint16_t>(~vsMouseInWindow);
    }
    // While capture is held, the selection stays where it is.
    if (capture_) newSelected = selected_;
    // When the pointer leaves a popup, its selection is kept only on the submenu item whose popup
    // is open, so the path to it stays highlighted.
    if (IsPopup() && !capture_ && wasInside && !inside) {
        const bool keep = openViewer_ && selected_ && (selected_->Item().ItemStyle() & tbisSubmenu);
        newSelected = keep ? selected_ : nullptr;
    }
    SetSelectedEx(newSelected, true);
    // Hovering over the top or bottom band while its arrow shows starts the matching repeating
    // scroll timer and stops the opposite one; anywhere else both stop.
    if (inside && showUpArrow_ && client.Y < kTBScrollArrowHeight) {
        StopTimer(vtScrollDown);
        if (!TimerRunning(vtScrollUp)) StartTimer(vtScrollUp, kTBScrollInterval);
    } else if (inside && showDownArrow_ && window_ && client.Y >= window_->ClientSize().cy - kTBScrollArrowHeight) {
        StopTimer(vtScrollUp);
        if (!TimerRunning(vtScrollDown)) StartTimer(vtScrollDown, kTBScrollInterval);
    } else {
        StopTimer(vtScrollUp);
        StopTimer(vtScrollDown);
    }
}

// --- Accelerators, scrolling, keys -------------------------------------------------------------

TTBItemViewer* TTBView::FindAccelerator(TTBItemViewer* start, char c, bool& unique) {
    // The search starts after Start and wraps, so repeated presses cycle through matches. Pass 1
    // tests explicit "&" accelerators. Pass 2 tests the first character of captions without one,
    // and is skipped for a space. Each pass looks at enabled viewers before disabled ones. Unique
    // is true for a single enabled match and for any disabled match.
    unique = false;
    const int n = ViewerCount();
    if (n == 0) return nullptr;
    // A null or unknown Start gives -1, so the first viewer tested is index 0.
    int from = IndexOf(start);
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2 && c == ' ') break;
        for (bool enabled : {true, false}) {
            TTBItemViewer* found = nullptr;
            int matches = 0;
            for (int k = 1; k <= n; ++k) {
                TTBItemViewer* v = Viewers((from + k + n) % n);
                TTBCustomItem& it = v->Item();
                if (!(v->Show || v->OffEdge) || !(it.ItemStyle() & tbisSelectable) || !it.Visible() ||
                    it.Enabled() != enabled || !v->CaptionShown())
                    continue;
                const std::string caption = v->GetCaptionText();
                const char accel = FindAccelChar(caption);
                bool match;
                if (pass == 1) {
                    match = accel != '\0' && SameCharIgnoreCase(accel, c);
                } else {
                    const std::string plain = StripAccelChars(caption);
                    match = accel == '\0' && !plain.empty() && SameCharIgnoreCase(plain[0], c);
                }
                if (!match) continue;
                if (!found) found = v;
                ++matches;
            }
            if (found) {
                unique = !enabled || matches == 1;
                return found;
            }
        }
    }
    return nullptr;
}

// Scrolling down lines up the nearest viewer bottom below the lower band with the band's edge.
// With maxHeight_ 300 and a band of 10, bottoms 295 and 320 lie past 290; 295 is nearer, so the
// offset grows by 5. Scrolling up brings the nearest top above the upper band down to the band.
// Separators are ignored.
void TTBView::Scroll(bool down) {
    const int band = kTBScrollArrowHeight;
    bool any = false;
    int best = 0;
    for (auto& v : viewers_) {
        if (!(v->Show || v->OffEdge) || (v->Item().ItemStyle() & tbisSeparator)) continue;
        if (down) {
            const int b = v->BoundsRect.Bottom;
            if (b > maxHeight_ - band && (!any || b < best)) {
                best = b;
                any = true;
            }
        } else {
            const int t = v->BoundsRect.Top;
            if (t < band && (!any || t > best)) {
                best = t;
                any = true;
            }
        }
    }
    if (!any) return;
    scrollOffset_ += down ? best - (maxHeight_ - band) : -(band - best);
    // Invalidating and then validating recomputes the viewer positions at once.
    InvalidatePositions();
    ValidatePositions();
}

void TTBView::ScrollSelectedIntoView() {
    if (!selected_ || !selected_->OffEdge) return;
    const int band = kTBScrollArrowHeight;
    if (selected_->BoundsRect.Top < band) {
        scrollOffset_ -= band - selected_->BoundsRect.Top;
    } else if (selected_->BoundsRect.Bottom > maxHeight_ - band) {
        scrollOffset_ += selected_->BoundsRect.Bottom - (maxHeight_ - band);
    }
    InvalidatePositions();
    ValidatePositions();
}

// Wheel deltas add up, with 120 to a notch. The steps are |acc| * lines / 120, and the part used
// is taken back out so any rest carries over. With 3 lines and acc 50: 1 step, unit 40, and acc is
// left at 10. A negative delta scrolls down. Lines are capped at 120 so that unit stays at least
// 1.
void TTBView::MouseWheel(int wheelDelta, int x, int y) {
    if (!showUpArrow_ && !showDownArrow_) return;
    WheelAccumulator += wheelDelta;
    uint32_t lines = GetWheelScrollLines();
    if (lines == 0) return;
    if (lines == kWheelPageScroll) {
        // A page: as many steps as rows are visible.
        int rows = 0;
        for (auto& v : viewers_) rows += v->Show && !(v->Item().ItemStyle() & tbisSeparator);
        lines = static_cast<uint32_t>(std::max(rows, 1));
    }
    lines = std::min<uint32_t>(lines, 120);
    const int acc = WheelAccumulator;
    int steps = static_cast<int>(static_cast<int64_t>(std::abs(acc)) * static_cast<int64_t>(lines) / 120);
    if (steps <= 0) return;
    const int unit = 120 / static_cast<int>(lines);
    // Moves the accumulator toward zero by what the steps used, whatever its sign.
    WheelAccumulator += acc < 0 ? steps * unit : -steps * unit;
    const bool down = acc < 0;
    if ((down && showDownArrow_) || (!down && showUpArrow_)) {
        // Child popups close before the items under them move.
        CloseChildPopups();
        steps = std::min(steps, ViewerCount());
        for (int i = 0; i < steps; ++i) Scroll(down);
    }
}

void TTBView::KeyDown(uint16_t& key, TShiftState shift) {
    TTBView* t = nullptr;
    // t is the nearest toolbar among this view and its parents.
    for (TTBView* v = this; v; v = v->parentView_) {
        if (v->isToolbar_) {
            t = v;
            break;
        }
    }
    const bool tVertical = t && t->orientation_ == voVertical;
    switch (key) {
        case kVkTab:
            SelectNext(!(shift & ssShift));
            break;
        case kVkReturn:
            ExecuteSelected(true);
            break;
        case kVkMenu:
        case kVkF10:
            EndModal();
            break;
        case kVkEscape:
            if (!parentView_) {
                EndModal();
            } else {
                parentView_->CancelChildPopups();
            }
            break;
        case kVkHome:
        case kVkEnd:
            SetSelected(NextSelectable(nullptr, key == kVkHome));
            ScrollSelectedIntoView();
            break;
        case kVkUp:
        case kVkDown:
            // Up and Down open the popup from a horizontal toolbar; anywhere else they move the
            // selection.
            if (t == this && orientation_ != voVertical) {
                OpenChildPopup(true);
            } else {
                SelectNext(key == kVkDown);
            }
            break;
        case kVkLeft:
            if (t == this && orientation_ == voVertical) {
                OpenChildPopup(true);
            } else if (t && !tVertical) {
                // In a popup opened straight from a horizontal toolbar, Left moves the toolbar's
                // selection, which opens the neighbouring popup in drop-down mode. Deeper popups
                // close back to their parent.
                if (t == this || t == parentView_) {
                    t->SelectNext(false);
                } else if (parentView_) {
                    parentView_->CloseChildPopups();
                }
            } else if (parentView_) {
                parentView_->CancelChildPopups();
            }
            break;
        case kVkRight:
            if (t == this && orientation_ == voVertical) {
                OpenChildPopup(true);
                break;
            }
            // Right opens the selected submenu in a popup; failing that, it moves a horizontal
            // toolbar's selection to the next item.
            if (t != this && OpenChildPopup(true)) break;
            if (t && !tVertical) t->SelectNext(true);
            break;
        case kVkF1:
            // The help context comes from the nearest selected item, searching outward, that has a
            // nonzero one.
            for (TTBView* v = this; v; v = v->parentView_) {
                if (v->selected_ && v->selected_->Item().HelpContext() != 0) {
                    EndModalWithHelp(v->selected_->Item().HelpContext());
                    break;
                }
            }
            break;
        default:
            // Unhandled keys return untouched so the caller can pass them on; handled keys are set
            // to 0.
            return;
    }
    key = 0;
}

// --- The loop's decisions --------------------------------------------------------------------

bool TTBMenuTracker::Ended() const { return root_->EndModalState() != emsRunning; }

TTBView* TTBMenuTracker::ViewAt(TPoint screen) {
    // Deepest first, so a child popup wins where it overlaps its parent.
    std::vector<TTBView*> chain = Chain(root_);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (PointIn(ScreenWindow(**it), screen)) return *it;
    return nullptr;
}

void TTBMenuTracker::CancelHint() {
    TBInputState().SetHint("");
    HintManager().CancelHint();
}

void TTBMenuTracker::UpdateHintAndPointer(TPoint screen) {
    TTBView* v = Ended() ? nullptr : ViewAt(screen);
    ITBViewHost* host = v ? v->Window() : nullptr;
    IHintSource* source = host ? host->HintSource() : nullptr;
    HintManager().MouseMove(source, source ? host->ClientToScreen({0, 0}) : TPoint{}, screen);
    TBInputState().SetPointer(host ? v->CursorAt(host->ScreenToClient(screen)) : crDefault);
}

TTBView* TTBMenuTracker::CapturingView() {
    for (TTBView* v : Chain(root_))
        if (v->Capture()) return v;
    return nullptr;
}

void TTBMenuTracker::UpdateAllMouseOver(TPoint p, bool allowNewSelection) {
    std::vector<TTBView*> chain = Chain(root_);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TTBView* v = *it;
        // Capture is read before the update, which may cancel it; views behind a capturing view
        // are left alone.
        const bool capturing = v->Capture();
        v->UpdateMouseOver(p, allowNewSelection);
        if (capturing || Ended()) break;
        // The chain may have changed (a popup closed): start again from a fresh read next time.
        if (Chain(root_).size() != chain.size()) break;
    }
}

// A press on a popup never ends the loop. On a toolbar root it ends the loop unless it is a right
// press or lands on the selected viewer. A press on another non-root view does not end it; a press
// on a non-toolbar root or outside every view does.
bool TTBMenuTracker::EndsBeforeRemoval(const TTBLoopEvent& e) {
    const bool press = e.Kind == TTBLoopEventKind::LButtonDown || e.Kind == TTBLoopEventKind::LButtonDblClk ||
                       e.Kind == TTBLoopEventKind::RButtonDown;
    if (!press) return false;
    TTBView* over = ViewAt(e.Pos);
    if (over && over->IsPopup()) return false;
    if (over && over == root_ && root_->IsToolbar()) {
        if (e.Kind == TTBLoopEventKind::RButtonDown) return false;
        const TPoint c = root_->Window()->ScreenToClient(e.Pos);
        TTBItemViewer* v = root_->ViewerFromPoint(c);
        if (v && v == root_->Selected()) return false;
        root_->EndModal();
        return true;
    }
    if (over && over != root_) return false;
    root_->EndModal();
    return true;
}

// Continue means the message was consumed; Dispatch passes it on. Translate comes back only for a
// key that neither the selected viewer nor the deepest view set to 0.
TTBLoopAction TTBMenuTracker::Handle(const TTBLoopEvent& e) {
    TPoint& last = TBLastMousePos();
    switch (e.Kind) {
        case TTBLoopEventKind::Timer: {
            for (TTBView* v : Chain(root_)) {
                // A timer counts only if it belongs to a view in the chain and its id lies in the
                // view-timer range; any other timer is dispatched.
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
            // While the left button is down, every key but F1 is ignored.
            if (e.LeftDown && e.Key != kVkF1) return TTBLoopAction::Continue;
            // The keyboard is in use: menus that hide their underlines show them now.
            for (TTBView* v : Chain(root_)) v->SetShowAccelerators(true);
            TTBView* view = root_->DeepestOpenView();
            uint16_t key = e.Key;
            // The selected viewer handles the key first and can consume it by setting it to 0. The
            // deepest view is looked up again afterwards because that handling may have opened or
            // closed popups.
            if (TTBItemViewer* sel = view->Selected()) sel->KeyDown(key, e.Shift);
            if (key != 0 && !Ended()) root_->DeepestOpenView()->KeyDown(key, e.Shift);
            if (Ended()) return TTBLoopAction::Continue;
            return key != 0 ? TTBLoopAction::Translate : TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::Char: {
            CancelHint();
            if (e.LeftDown) return TTBLoopAction::Continue;
            TTBView* view = root_->DeepestOpenView();
            const char c = static_cast<char>(e.Key);
            bool unique = false;
            // The accelerator search runs in the deepest open view, starting after its current
            // selection.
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
        case TTBLoopEventKind::Swallowed:
            return TTBLoopAction::Continue;
        case TTBLoopEventKind::MouseMove: {
            // Mouse-over and hint are recomputed only when the position actually changed.
            if (!(e.Pos == last)) {
                last = e.Pos;
                UpdateAllMouseOver(e.Pos, true);
                UpdateHintAndPointer(e.Pos);
            }
            if (Ended()) return TTBLoopAction::Continue;
            TTBView* v = CapturingView();
            if (!v) v = ViewAt(e.Pos);
            // The move goes to the selected viewer, in its own coordinates, only while it holds
            // capture or has the pointer over it.
            if (v && v->Selected() && (v->Capture() || v->MouseOverSelected())) {
                const TPoint p = v->Selected()->ScreenToClient(e.Pos);
                v->Selected()->MouseMove(p.X, p.Y);
            }
            return TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::LButtonDown:
        case TTBLoopEventKind::LButtonDblClk:
        case TTBLoopEventKind::RButtonDown: {
            // Right-button presses are ignored unless right-button tracking is on.
            if (e.Kind == TTBLoopEventKind::RButtonDown && !trackRight_) return TTBLoopAction::Continue;
            CancelHint();
            // Any press clears the ignore-first-up flag, so the matching button up counts.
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
            // Reset before MouseDown can set it; the next button up consumes it and resets it
            // again.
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
            TTBItemViewer* viewer = v ? v->Selected() : nullptr;
            // Without a capturing viewer, the button up goes to the viewer under the pointer.
            if (!viewer) {
                v = ViewAt(e.Pos);
                if (v) viewer = v->ViewerFromPoint(v->Window()->ScreenToClient(e.Pos));
            }
            if (viewer) {
                const TPoint p = viewer->ScreenToClient(e.Pos);
                const bool downOnMenu = mouseDownOnMenu_;
                mouseDownOnMenu_ = false;
                viewer->MouseUp(p.X, p.Y, downOnMenu);
                return TTBLoopAction::Continue;
            }
            // An up on a non-root view or on a popup root, but not on a viewer, is ignored.
            // Elsewhere the loop ends, except for the first up while vsIgnoreFirstMouseUp is set.
            if (v && (v != root_ || root_->IsPopup())) return TTBLoopAction::Continue;
            if (root_->State & vsIgnoreFirstMouseUp) {
                root_->State &= static_cast<uint16_t>(~vsIgnoreFirstMouseUp);
            } else {
                root_->EndModal();
            }
            return TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::MouseWheel: {
            TTBView* v = ViewAt(e.Pos);
            // Outside every view, the wheel goes to the deepest popup. Its selected viewer gets
            // the wheel first, and then the view scrolls.
            if (!v) v = root_->DeepestOpenView();
            if (TTBItemViewer* sel = v->Selected()) {
                const TPoint p = sel->ScreenToClient(e.Pos);
                sel->MouseWheel(e.WheelDelta, p.X, p.Y);
            }
            const TPoint p = v->Window() ? v->Window()->ScreenToClient(e.Pos) : e.Pos;
            v->MouseWheel(e.WheelDelta, p.X, p.Y);
            return TTBLoopAction::Continue;
        }
        case TTBLoopEventKind::Other:
            break;
    }
    return TTBLoopAction::Dispatch;
}

void TTBMenuTracker::AfterMessage() {
    if (Ended()) return;
    TPoint& last = TBLastMousePos();
    // With the position unknown, as at start or after capture ends, mouse-over is refreshed from
    // the message position without picking a new item.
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
        // The status hint is the text after the first "|", the whole hint when there is none, and
        // "" without a selection.
        const auto bar = h.find('|');
        hint = bar == std::string::npos ? h : h.substr(bar + 1);
    }
    TBInputState().SetHint(hint);
}

}  // namespace mosaro

namespace mosaro {

// The focus event is raised only while this view and the root are modal, the loop is still
// running, the window is visible and the view is not being torn down.
void TTBView::NotifyFocusEvent() {
    if (tearingDown_ || !(State & vsModal) || !(RootView()->State & vsModal) || IsModalEnding() || !window_ ||
        !window_->IsVisible())
        return;
    int index = -1;
    // The index counts only viewers that are shown, clipped or off the edge, and the event reports
    // it one-based. With no such selection, a parent reports instead; without a parent the event
    // carries 0.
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
    if (index < 0 && parentView_) {
        parentView_->NotifyFocusEvent();
        return;
    }
    TBAccEvents().Notify(tbaeFocus, window_->Handle(), kTBAccObjectClient, index + 1);
}

}  // namespace mosaro
