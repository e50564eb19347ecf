// Popup windows: the factory, the popup view and window, placement on the monitor, and the
// headless stand-in. An item's popup is made and laid out in TBSelection.cpp.
#include "toolbars/TBPopup.h"

#include <algorithm>
#include <utility>

#include "toolbars/TBAccEvents.h"
#include "toolbars/TBSettings.h"

namespace mosaro {

namespace {

// Null means the headless factory is used.
ITBPopupFactory* installedFactory = nullptr;

class HeadlessPopupFactory final : public ITBPopupFactory {
public:
    std::unique_ptr<TTBPopupWindow> CreatePopupWindow(TTBView* parentView, TTBCustomItem& item,
                                                      bool customizing) override {
        return MakePopupWindow<TTBHeadlessPopupWindow>(parentView, item, customizing);
    }
};

// TTBPopupWindow::Class goes through whichever factory is current, while the headless class always
// makes headless windows.
std::unique_ptr<TTBPopupWindow> NewPlatformPopup(TTBView* parentView, TTBCustomItem& item, bool customizing) {
    return TBPopupFactory().CreatePopupWindow(parentView, item, customizing);
}
std::unique_ptr<TTBPopupWindow> NewHeadlessPopup(TTBView* parentView, TTBCustomItem& item, bool customizing) {
    return MakePopupWindow<TTBHeadlessPopupWindow>(parentView, item, customizing);
}

// The test is strict, so rectangles that only share an edge (a.Right == b.Left) do not intersect.
bool Intersects(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
bool Contains(const TRect& outer, const TRect& inner) {
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
           inner.Bottom <= outer.Bottom;
}

// How many shown viewers of the parent view the rectangle (screen) covers entirely.
int CoveredViewers(TTBView* parentView, const TRect& r) {
    // Without a parent view or its window, nothing counts as covered.
    if (!parentView || !parentView->Window()) return 0;
    int n = 0;
    for (int i = 0; i < parentView->ViewerCount(); ++i) {
        TTBItemViewer* v = parentView->Viewers(i);
        if (!v->Show) continue;
        // Viewer bounds are client coordinates of the parent window; only the top-left is
        // converted, and the size is kept.
        const TPoint tl = parentView->Window()->ClientToScreen({v->BoundsRect.Left, v->BoundsRect.Top});
        const TRect s{tl.X, tl.Y, tl.X + v->BoundsRect.Width(), tl.Y + v->BoundsRect.Height()};
        if (Contains(r, s)) ++n;
    }
    return n;
}

// Shared by every popup in the process until ResetTBFirstPopupSound clears it.
bool firstPopupSoundDone = false;

}  // namespace

ITBPopupFactory& HeadlessTBPopupFactory() {
    static HeadlessPopupFactory factory;
    return factory;
}
ITBPopupFactory& TBPopupFactory() { return installedFactory ? *installedFactory : HeadlessTBPopupFactory(); }
ITBPopupFactory* SetTBPopupFactory(ITBPopupFactory* factory) {
    // Returns the raw previous pointer, which is nullptr when no factory was installed.
    return std::exchange(installedFactory, factory);
}

const TTBPopupWindowClass TTBPopupWindow::Class{"TTBPopupWindow", &NewPlatformPopup};
const TTBPopupWindowClass TTBHeadlessPopupWindow::Class{"TTBHeadlessPopupWindow", &NewHeadlessPopup};

const TTBPopupWindowClass& TTBCustomItem::GetPopupWindowClass() { return TTBPopupWindow::Class; }

// --- The popup view and window --------------------------------------------------------------------

TTBPopupView::TTBPopupView(TTBPopupWindow& window, TTBView* parentView, TTBCustomItem* parentItem, bool customizing)
    : TTBView(nullptr, parentView, parentItem, &window, false, customizing, false), popup_(&window) {}

// Width and height are the client size; the border is added on both sides and the position is
// kept. With a 3×3 border, 100×50 becomes 106×56.
void TTBPopupView::AutoSize(int width, int height) {
    const TSize nc = popup_->NCSize();
    const TRect b = popup_->BoundsRect();
    popup_->SetBounds(b.Left, b.Top, width + 2 * nc.cx, height + 2 * nc.cy);
}

TTBFontSpec TTBPopupView::GetFont() { return popup_->Font(); }

// The hint manager forgets this window first. The view is then told it is closing, its child
// popups are closed and its timers stopped, all before the view is released.
TTBPopupWindow::~TTBPopupWindow() {
    HintManager().Forget(this);
    if (view_) {
        view_->WindowClosing();
        view_->CloseChildPopups();
        view_->StopAllTimers();
    }
    view_.reset();
}

TComponentPtr<TTBPopupView> TTBPopupWindow::NewView(TTBView* parentView, TTBCustomItem& item, bool customizing) {
    return MakeComponent<TTBPopupView>(*this, parentView, &item, customizing);
}

void TTBPopupWindow::CreateView(TTBView* parentView, TTBCustomItem& item, bool customizing) {
    // Starting bounds only; placement sets the real ones later.
    SetBounds(0, 0, 320, 240);
    if (parentView) {
        font_ = parentView->GetFont();
    } else {
        font_ = TBMenuFont();
    }
    view_ = NewView(parentView, item, customizing);
    view_->State |= vsModal;
    if (parentView) {
        // Only the hidden-accelerator style and the show-accelerators state are copied from the
        // parent; the view's other bits stay as constructed.
        view_->Style |= parentView->Style & vsUseHiddenAccels;
        view_->State |= parentView->State & vsShowAccels;
    } else {
        // A menu of its own: underlines follow the keyboard cues until the keyboard is used.
        view_->Style |= vsUseHiddenAccels;
        view_->SetShowAccelerators(false);
    }
}

void ResetTBFirstPopupSound() { firstPopupSoundDone = false; }

bool TTBPopupWindow::GetHintInfo(TRect& rect, std::string& text) const {
    const TTBItemViewer* selected = view_ ? view_->Selected() : nullptr;
    if (!selected) return false;
    rect = selected->BoundsRect;
    text = selected->GetHintText();
    return true;
}

bool TTBPopupWindow::GetHintInfo(TPoint, THintInfo& Info) {
    const TTBItemViewer* selected = view_ ? view_->Selected() : nullptr;
    if (!selected) return false;
    const TTBCustomItem& item = selected->Item();
    const std::string& hint = item.Hint();
    // An item is hidden when it lacks tboShowHint and the part of its hint before '|' is empty.
    // "Save|Saves the file" is shown, while "|Saves the file" is shown only with the option.
    if (!(item.EffectiveOptions() & tboShowHint) && hint.substr(0, hint.find('|')).empty()) return false;
    return GetHintInfo(Info.CursorRect, Info.Text);
}

void TTBPopupWindow::ShowWithSound() {
    // No sound unless this popup asks for one and the "MenuPopup" event is enabled.
    const bool sound = PlaySound && IsSoundEventEnabled("MenuPopup");
    if (!sound) {
        ShowPopup();
    } else if (!firstPopupSoundDone) {
        // The first sound of the process is slow to start: the menu is painted before it.
        firstPopupSoundDone = true;
        ShowPopup();
        Update();
        TBSysSettings().PlaySoundAlias("MenuPopup");
    } else {
        TBSysSettings().PlaySoundAlias("MenuPopup");
        ShowPopup();
    }
    TTBView& view = View();
    // Accessibility is told after showing, with handle 0 when the view has no window; a focus
    // event follows only when an item is selected.
    TBAccEvents().Notify(tbaeMenuPopupStart, view.Window() ? view.Window()->Handle() : 0, kTBAccObjectClient, 0);
    if (view.Selected()) view.NotifyFocusEvent();
}

TSize TTBHeadlessPopupWindow::ClientSize() {
    const TSize nc = NCSize();
    // Clamped at zero when the bounds are smaller than the two borders.
    return {std::max(0, Bounds.Width() - 2 * nc.cx), std::max(0, Bounds.Height() - 2 * nc.cy)};
}

TPoint TTBHeadlessPopupWindow::ClientToScreen(TPoint p) {
    const TSize nc = NCSize();
    // The client origin is the bounds' top-left plus the border: with Bounds.Left 100 and a border
    // of 3, client x 0 is screen x 103.
    return {p.X + Bounds.Left + nc.cx, p.Y + Bounds.Top + nc.cy};
}

TPoint TTBHeadlessPopupWindow::ScreenToClient(TPoint p) {
    const TSize nc = NCSize();
    return {p.X - Bounds.Left - nc.cx, p.Y - Bounds.Top - nc.cy};
}

void TTBHeadlessPopupWindow::StartTimer(int id, int) {
    // A timer id is stored once however often it starts; the interval is ignored.
    if (std::find(Timers.begin(), Timers.end(), id) == Timers.end()) Timers.push_back(id);
}

void TTBHeadlessPopupWindow::StopTimer(int id) { Timers.erase(std::remove(Timers.begin(), Timers.end(), id), Timers.end()); }

// --- Placement -----------------------------------------------------------------------------------

TPoint InitialPopupPoint(const TTBPopupPositionRec& rec, TTBView* parentView, bool hasChevronParent,
                         bool verticalParent, int dropAlignment) {
    const TRect& it = rec.ParentItemRect;
    const int w = rec.Width;
    // Without a parent view, the popup goes to the given point: a right-aligned popup ends there,
    // and a centred one straddles it.
    if (!parentView) {
        TPoint p{rec.X, rec.Y};
        if (rec.Alignment == tbpaRight) p.X -= w;
        if (rec.Alignment == tbpaCenter) p.X -= w / 2;
        return p;
    }
    // A submenu starts at the item's right edge, moved back by the border so its client area lines
    // up with the item.
    if (rec.PositionAsSubmenu) return {it.Right - rec.NCSizeX, it.Top - rec.NCSizeY};
    if (verticalParent) return {it.Left - w, it.Top};
    // Below the item, left edges aligned, only for a non-chevron parent with drop alignment 0;
    // otherwise right edges are aligned.
    if (!hasChevronParent && dropAlignment == 0) return {it.Left, it.Bottom};
    return {it.Right - w, it.Bottom};
}

void PlacePopup(TTBPopupPositionRec& rec, TTBView* parentView, bool& openedLeft) {
    const TRect m = rec.MonitorRect;
    const TRect it = rec.ParentItemRect;
    const int w = rec.Width, h = rec.Height;
    const bool verticalParent = parentView && parentView->Orientation() == voVertical;
    openedLeft = false;

    // A popup that runs past the monitor's bottom flips above the item, but only if it then fits
    // below the top. Example: bottom 768, Y 700, height 200, item top 680 gives Y 480.
    if (rec.Y + h > m.Bottom && !verticalParent) {
        const int y2 = (rec.PositionAsSubmenu ? it.Bottom + rec.NCSizeY : it.Top) - h;
        if (y2 >= m.Top) rec.Y = y2;
    }
    // If it is taller than the monitor, the top edge wins.
    if (rec.Y + h > m.Bottom) rec.Y = m.Bottom - h;
    if (rec.Y < m.Top) rec.Y = m.Top;

    if (rec.PositionAsSubmenu) {
        // At most two tries. Opposite asks for the left side first; if that side does not fit,
        // Opposite is cleared and the right side is tried again.
        for (int pass = 0; pass < 2; ++pass) {
            if (!rec.Opposite && rec.X + w <= m.Right) break;
            const int x = (parentView ? it.Left + rec.NCSizeX : rec.X) - w;
            if (rec.Opposite && x < m.Left) {
                rec.Opposite = false;
                continue;
            }
            rec.X = x;
            openedLeft = true;
            break;
        }
        rec.X = std::max(rec.X, m.Left);
    } else {
        // A parentless right-aligned popup pushed past the left edge is moved back by its width.
        if (!parentView && rec.Alignment == tbpaRight && rec.X < m.Left) rec.X += w;
        if (rec.X + w > m.Right) {
            if (parentView || rec.Alignment != tbpaLeft) {
                rec.X = m.Right - w;
            } else {
                rec.X -= w;
            }
        }
        rec.X = std::max(rec.X, m.Left);
        // Reads rec on each call, so it always shows the latest position.
        auto current = [&] { return TRect{rec.X, rec.Y, rec.X + w, rec.Y + h}; };
        // The popup moves above the item when that covers fewer parent viewers, or as many while
        // the current place overlaps the item.
        if (!verticalParent) {
            const int y2 = it.Top - h;
            if (y2 >= m.Top) {
                const TRect cand{rec.X, y2, rec.X + w, y2 + h};
                const int now = CoveredViewers(parentView, current()), then = CoveredViewers(parentView, cand);
                if (then < now || (then == now && Intersects(current(), it))) rec.Y = y2;
            }
            // If it still overlaps the item, it moves beside the item: right when that fits,
            // otherwise left.
            if (Intersects(current(), it)) {
                rec.X = it.Right + w <= m.Right ? it.Right : it.Left - w;
                rec.X = std::max(rec.X, m.Left);
            }
        } else {
            const int x2 = it.Right;
            if (x2 + w <= m.Right) {
                const TRect cand{x2, rec.Y, x2 + w, rec.Y + h};
                const int now = CoveredViewers(parentView, current()), then = CoveredViewers(parentView, cand);
                if (then < now || (then == now && Intersects(current(), it))) rec.X = x2;
            }
            if (Intersects(current(), it)) {
                rec.Y = it.Bottom + h <= m.Bottom ? it.Bottom : it.Top - h;
                rec.Y = std::max(rec.Y, m.Top);
            }
        }
    }

    rec.AnimDir = 0;
    if (!rec.PositionAsSubmenu) {
        if (rec.Y >= it.Bottom) {
            rec.AnimDir |= tbadDown;
        } else if (rec.Y + h <= it.Top) {
            rec.AnimDir |= tbadUp;
        }
        if (rec.X >= it.Right) {
            rec.AnimDir |= tbadRight;
        } else if (rec.X + w <= it.Left) {
            rec.AnimDir |= tbadLeft;
        }
    } else {
        // For a submenu, the centre of the popup is compared with the centre of the item, doubled
        // to avoid halving: 2X + w against Left + Right.
        rec.AnimDir |= (2 * rec.X + w >= it.Left + it.Right) ? tbadRight : tbadLeft;
    }
}

void TTBCustomItem::GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) {
    bool openedLeft = false;
    PlacePopup(rec, parentView, openedLeft);
    // A popup that opened leftwards marks its view, so that its own submenus carry on leftwards.
    if (openedLeft) popup.View().State |= vsOppositePopup;
}

}  // namespace mosaro
