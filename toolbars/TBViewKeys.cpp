// A view's keys: accelerators, scrolling a long popup (arrows, timers, the wheel) and the
// navigation keys.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "toolbars/TBKeyCodes.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBText.h"
#include "toolbars/TBView.h"

namespace mosaro {

namespace {

// The value GetWheelScrollLines returns when each wheel notch should scroll a page rather than a
// count of lines; MouseWheel turns it into the number of visible rows.
constexpr uint32_t kWheelPageScroll = 0xFFFFFFFFu;

}  // namespace

// Equal bytes match at once; otherwise each char is wrapped in a one-character string and compared
// by the system settings' case-insensitive text comparison.
bool SameCharIgnoreCase(char a, char b) {
    return a == b || TBSysSettings().SameTextIgnoreCase(std::string(1, a), std::string(1, b));
}

// Searches circularly from the viewer after Start: (from + k + n) % n with n = 5 and from = 3
// visits 4, 0, 1, 2, 3. Pass 1 matches explicit accelerator characters, and pass 2 matches the
// first letter of captions that have none. Within each pass, enabled items are tried before
// disabled ones, and the first hit wins. Unique is true when that hit is the only enabled match,
// and always when the hit is disabled.
TTBItemViewer* TTBView::FindAccelerator(TTBItemViewer* start, char c, bool& unique) {
    unique = false;
    const int n = ViewerCount();
    if (n == 0) return nullptr;
    int from = IndexOf(start);
    for (int pass = 1; pass <= 2; ++pass) {
        // A space can only match an explicit accelerator, never a caption's first letter.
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
                // With two enabled matches, unique is false, so the caller can select the found
                // item instead of executing it.
                unique = !enabled || matches == 1;
                return found;
            }
        }
    }
    return nullptr;
}

// Scrolling down picks the smallest item bottom below the lower arrow band and moves the offset so
// that bottom meets the band. With maxHeight_ 300, a band of 10 and bottoms 295 and 310, best is
// 295 and the offset grows by 5. Scrolling up does the same with the largest top inside the upper
// band. Separators never serve as stops.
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
    // No item crosses the band in that direction, so the offset stays put.
    if (!any) return;
    scrollOffset_ += down ? best - (maxHeight_ - band) : -(band - best);
    InvalidatePositions();
    ValidatePositions();
}

// Scrolls only as far as needed to put an off-edge selection just inside the arrow bands.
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

// Wheel deltas gather in WheelAccumulator, and each step consumes 120/lines of it, keeping the
// remainder for later. With 3 lines, a delta of -120 gives 3 steps of 40 each and leaves 0. A
// delta of 50 gives 1 step and leaves 10. A negative total scrolls down.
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
    // Capping lines at 120 keeps the unit at 120 / lines at least 1.
    lines = std::min<uint32_t>(lines, 120);
    const int acc = WheelAccumulator;
    int steps = static_cast<int>(static_cast<int64_t>(std::abs(acc)) * static_cast<int64_t>(lines) / 120);
    if (steps <= 0) return;
    const int unit = 120 / static_cast<int>(lines);
    WheelAccumulator += acc < 0 ? steps * unit : -steps * unit;
    const bool down = acc < 0;
    // The accumulator is consumed even when no arrow shows in the wheel's direction; steps are
    // capped at the viewer count.
    if ((down && showDownArrow_) || (!down && showUpArrow_)) {
        CloseChildPopups();
        steps = std::min(steps, ViewerCount());
        for (int i = 0; i < steps; ++i) Scroll(down);
    }
}

// t is the nearest toolbar view among this view and its parents, and the arrow keys depend on its
// orientation. Keys handled by the switch are zeroed to mark them consumed; any other key returns
// unchanged.
void TTBView::KeyDown(uint16_t& key, TShiftState shift) {
    TTBView* t = nullptr;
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
            // On a horizontal toolbar itself, Up and Down open the selected item's popup instead
            // of moving along the bar.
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
            // In a popup, Right first tries to open a submenu; only when none opens does a
            // horizontal toolbar move to its next item.
            if (t != this && OpenChildPopup(true)) break;
            if (t && !tVertical) t->SelectNext(true);
            break;
        case kVkF1:
            // F1 uses the first nonzero help context found on a selected item, searching from this
            // view up through its parents.
            for (TTBView* v = this; v; v = v->parentView_) {
                if (v->selected_ && v->selected_->Item().HelpContext() != 0) {
                    EndModalWithHelp(v->selected_->Item().HelpContext());
                    break;
                }
            }
            break;
        default:
            return;
    }
    key = 0;
}

}  // namespace mosaro
