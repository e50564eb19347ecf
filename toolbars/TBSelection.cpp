// Selection in a view and the popups it opens: the viewer under the pointer, the selected viewer
// and the submenu it opens (at once or on the submenu timers), an item's popup made, laid out and
// placed (its first item selected), moving the selection, carrying out the selected item, and
// ending the menu loop. Selecting opens popups and a new popup selects, so both live here; the
// popup windows below call only the view's state (TBViewState.cpp).
#include <memory>
#include <utility>
#include <vector>

#include "toolbars/TBLoop.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBView.h"
#include "toolbars/TBViewChain.h"

namespace mosaro {

// --- What the timers do --------------------------------------------------------------------------

void TTBView::TimerFired(TTBViewTimerKind kind) {
    // Both delay timers are stopped before acting, so each fires only once per start.
    switch (kind) {
        case vtOpen:
            // vtOpen closes any open child, then opens the selected item's submenu without
            // selecting its first item.
            StopTimer(vtOpen);
            CloseChildPopups();
            OpenChildPopup(false);
            break;
        case vtClose:
            StopTimer(vtClose);
            CloseChildPopups();
            break;
        case vtScrollUp:
            // Scroll timers repeat while their arrow is still shown, and stop themselves once
            // scrolling has hidden that arrow.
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
    // Null when there is no window, when the last mouse position is unset, or when the point lies
    // outside the client area.
    if (!window_) return nullptr;
    const TPoint msg = TBInputState().MessagePos();
    if (msg.X == kTBUnsetMousePos) return nullptr;
    const TPoint p = window_->ScreenToClient(msg);
    const TSize client = window_->ClientSize();
    // The check is half-open: a point with X equal to client.cx is outside.
    if (p.X < 0 || p.Y < 0 || p.X >= client.cx || p.Y >= client.cy) return nullptr;
    TTBItemViewer* v = ViewerFromPoint(p);
    // The point is passed relative to the viewer's top-left corner. For example, with Left 10 and
    // X 25, the viewer tests 15.
    if (v && buttonPartOnly && !v->IsPtInButtonPart(p.X - v->BoundsRect.Left, p.Y - v->BoundsRect.Top)) return nullptr;
    return v;
}

// Changes the selection and, while modal, drives the submenu timers and popups. It also tracks
// whether the pointer is over the selected viewer.
void TTBView::SetSelectedEx(TTBItemViewer* viewer, bool viaMouse) {
    TTBItemViewer* old = selected_;
    const bool changing = viewer != selected_;
    if (changing) {
        // Entering a child popup while the parent's selection has drifted off the viewer that
        // opened it re-selects that viewer and stops its timers, so the submenu is not closed.
        if (viewer && parentView_ && parentView_->openViewer_ && parentView_->openViewer_ != parentView_->selected_) {
            // The path to this popup stays highlighted.
            parentView_->SetSelectedEx(parentView_->openViewer_, false);
            parentView_->StopTimer(vtClose);
            parentView_->StopTimer(vtOpen);
        }
        if (State & vsModal) {
            // Toolbars and keyboard moves close other submenus at once. Mouse moves in a popup
            // only start vtClose, so crossing another item briefly leaves the submenu open, and
            // returning to the open viewer cancels the close.
            if (isToolbar_ || !viaMouse) {
                StopTimer(vtClose);
                if (viewer != openViewer_) CloseChildPopups();
            } else if (openViewer_) {
                if (viewer != openViewer_) {
                    // Not restarted while running, so the delay counts from the first move away.
                    if (!TimerRunning(vtClose)) StartTimer(vtClose, GetSubmenuDelay());
                } else {
                    StopTimer(vtClose);
                }
            }
        }
        // Capture is cancelled and the old viewer told it is leaving before selected_ changes.
        CancelCapture();
        if (old) old->Leaving();
        selected_ = viewer;
        selectedViaMouse_ = viaMouse;
    }
    // While capture is held, only the button part of the viewer counts as under the pointer. The
    // test is made even when the selection does not change.
    const bool mouseOver = viewer && viewer == ViewerAtMessagePos(capture_);
    if (changing) {
        mouseOverSelected_ = mouseOver;
        // The old viewer is redrawn only if it still belongs to this view.
        if (old && IndexOf(old) >= 0 && (old->Item().ItemStyle() & tbisRedrawOnSelChange)) InvalidateViewer(old);
        if (viewer && (viewer->Item().ItemStyle() & tbisRedrawOnSelChange)) InvalidateViewer(viewer);
        if (viewer) viewer->Entering(old);
        NotifyFocusEvent();
        if (State & vsModal) {
            if (IsPopup()) {
                StopTimer(vtOpen);
                // In a popup, a mouse selection of a submenu item opens it after the delay; a
                // keyboard selection opens nothing here.
                if (viewer && viaMouse && viewer != openViewer_ && (viewer->Item().ItemStyle() & tbisSubmenu))
                    StartTimer(vtOpen, GetSubmenuDelay());
            } else if (isToolbar_) {
                // A mouse selection in a toolbar with a parent view turns on vsDropDownMenus. Once
                // it is on, each new selection opens its menu, except keyboard selections of
                // tbisNoAutoOpen items. The first item is selected only for keyboard moves.
                if (viaMouse && parentView_) State |= vsDropDownMenus;
                if ((State & vsDropDownMenus) && viewer &&
                    !(!viaMouse && (viewer->Item().ItemStyle() & tbisNoAutoOpen)))
                    OpenChildPopup(!viaMouse);
            }
        }
    } else if (mouseOver != mouseOverSelected_) {
        // Same selection: only the mouse-over flag changes, and the viewer is redrawn under
        // capture if it asks for it.
        mouseOverSelected_ = mouseOver;
        if (viewer && (viewer->Item().ItemStyle() & tbisRedrawOnMouseOverChange) && capture_) InvalidateViewer(viewer);
    }
}

// Both timers stop first, so a pending open or close cannot fire after this call.
bool TTBView::OpenChildPopup(bool selectFirstItem) {
    StopTimer(vtClose);
    StopTimer(vtOpen);
    // Nothing opens without a selection, when its popup is already open, or when the item is
    // disabled or has no submenu. The return value still reports whether any popup is open.
    if (selected_ && selected_ != openViewer_ && selected_->Item().Enabled() &&
        (selected_->Item().ItemStyle() & tbisSubmenu)) {
        CloseChildPopups();
        TTBCustomItem* item = &selected_->Item();
        // Submenu placement is used only when this view is itself a popup.
        auto window = item->CreatePopup(this, selected_, {}, tbpaLeft, selectFirstItem, IsPopup());
        if (window) {
            // The popup's handlers may have rebuilt this view: find the item's viewer again.
            TTBItemViewer* viewer = Find(item);
            // If the item is gone, the new window is destroyed at the end of this scope and
            // nothing opens.
            if (viewer) {
                openViewer_ = viewer;
                openViewerView_ = &window->View();
                // Ownership passes to openViewerWindow_ only once the viewer is found again.
                openViewerWindow_ = std::move(window);
                if (isToolbar_) {
                    // The title shows its menu open before the menu appears.
                    State |= vsDropDownMenus;
                    InvalidateViewer(viewer);
                    // Painted before the popup is shown, so the title appears open first.
                    if (window_) window_->Update();
                }
                openViewerWindow_->ShowWithSound();
            }
        }
    }
    // The wheel accumulator is reset on every call, whether or not a popup opened.
    WheelAccumulator = 0;
    return openViewer_ != nullptr;
}

// --- An item's popup --------------------------------------------------------------------------

std::unique_ptr<TTBPopupWindow> TTBCustomItem::CreatePopup(TTBView* parentView, TTBItemViewer* parentViewer,
                                                           TPoint popupPoint, TTBPopupAlignment alignment,
                                                           bool selectFirstItem, bool positionAsSubmenu) {
    return CreateItemPopup(*this, parentView, parentViewer, popupPoint, alignment, selectFirstItem, positionAsSubmenu);
}

// Steps: run the popup handlers, make the window, then pick the monitor and item rectangle. Next
// it sets size limits, selects and lays out, and finally places the window.
std::unique_ptr<TTBPopupWindow> CreateItemPopup(TTBCustomItem& item, TTBView* parentView,
                                                TTBItemViewer* parentViewer, TPoint popupPoint,
                                                TTBPopupAlignment alignment, bool selectFirstItem,
                                                bool positionAsSubmenu) {
    // 1. Handlers may rebuild the menu here.
    if (item.LinkSubitems() && item.LinkSubitems() != &item) item.LinkSubitems()->DoPopup(&item, true);
    // Linked subitems are told first (with true), then the item itself (with false). A link to the
    // item itself is skipped so its DoPopup runs only once.
    item.DoPopup(&item, false);
    if (parentView) {
        // The parent viewer is looked up again, because the handlers may have rebuilt the parent
        // view; null aborts the popup.
        parentViewer = parentView->Find(&item);
        if (!parentViewer) return nullptr;
    }
    // 2-3. The window.
    TTBView* chevronParent = item.GetChevronParentView();
    // A chevron popup shows its chevron parent's own parent item; any other popup shows the item
    // itself.
    TTBCustomItem& shown = chevronParent && chevronParent->ParentItem() ? *chevronParent->ParentItem() : item;
    // False for a standalone popup, since there is no parent view.
    const bool opposite = parentView && (parentView->State & vsOppositePopup);
    std::unique_ptr<TTBPopupWindow> window = item.GetPopupWindowClass().Create(parentView, shown, false);
    TTBPopupView& view = window->View();
    if (chevronParent) {
        view.SetChevronParentView(chevronParent);
        view.SetIsToolbar(true);
        view.Style |= chevronParent->Style & vsChevronWrap;
        // A chevron popup lays out as a toolbar, inherits the parent's vsChevronWrap and takes the
        // button-face color.
        window->Color = clBtnFace;
    }
    // 4. Monitor and item rectangle.
    TTBPopupPositionRec rec;
    if (!parentView) {
        // Standalone: a zero-size item rectangle at the point, on the monitor containing that
        // point (its work area).
        rec.ParentItemRect = {popupPoint.X, popupPoint.Y, popupPoint.X, popupPoint.Y};
        rec.MonitorRect = GetRectOfMonitorContainingPoint(popupPoint, true);
    } else {
        const TRect& b = parentViewer->BoundsRect;
        // Client bounds become screen bounds through the parent's window; without a window they
        // are used as they are. For example, {5,0,55,20} with the client origin at (100,200) gives
        // {105,200,155,220}.
        const TPoint tl = parentView->Window() ? parentView->Window()->ClientToScreen({b.Left, b.Top}) : TPoint{b.Left, b.Top};
        rec.ParentItemRect = {tl.X, tl.Y, tl.X + b.Width(), tl.Y + b.Height()};
        const TRect& pm = parentView->MonitorRect;
        // A child popup reuses its parent view's monitor rectangle when it is non-empty; otherwise
        // the rectangle is looked up from the item rectangle.
        rec.MonitorRect = (pm.Width() > 0 && pm.Height() > 0) ? pm : GetRectOfMonitorContainingRect(rec.ParentItemRect, true);
    }
    view.MonitorRect = rec.MonitorRect;
    // 5. Limits.
    const TSize nc = window->NCSize();
    if (!chevronParent) {
        // For example, a monitor 768 high with a non-client height of 3 gives a maximum height of
        // 762.
        view.SetMaxHeight(rec.MonitorRect.Height() - 2 * nc.cy);
    } else {
        // Chevron popups get no height limit; they wrap at the monitor width less twice the
        // non-client width.
        view.SetWrapOffset(rec.MonitorRect.Width() - 2 * nc.cx);
    }
    // 6-7. First selection and layout.
    if (selectFirstItem) {
        // Positions are validated first, because FirstSelectable reads each viewer's Show and
        // OffEdge.
        view.ValidatePositions();
        view.SetSelected(view.FirstSelectable());
    }
    // Layout runs after selecting, and the resulting window bounds give the popup's size.
    view.UpdatePositions();
    const TRect bounds = window->BoundsRect();
    // 8-9. Place it.
    rec.PositionAsSubmenu = positionAsSubmenu;
    rec.Alignment = alignment;
    rec.Opposite = opposite;
    rec.NCSizeX = nc.cx;
    rec.NCSizeY = nc.cy;
    rec.Width = bounds.Width();
    rec.Height = bounds.Height();
    rec.X = popupPoint.X;
    rec.Y = popupPoint.Y;
    // InitialPopupPoint gives the starting point from the parent rectangle and orientation.
    const TPoint p = InitialPopupPoint(rec, parentView, chevronParent != nullptr,
                                       parentView && parentView->Orientation() == voVertical,
                                       TBSysSettings().MenuDropAlignment());
    rec.X = p.X;
    rec.Y = p.Y;
    // The item may adjust any field of rec here before the window is sized, placed and given its
    // animation and sound.
    item.GetPopupPosition(parentView, *window, rec);
    window->AnimationDirection = rec.AnimDir;
    window->PlaySound = rec.PlaySound;
    window->SetBounds(rec.X, rec.Y, rec.Width, rec.Height);
    // Set last, after bounds are applied.
    view.State |= vsDrawInOrder;
    return window;
}

// --- Capture, the end of the loop, moving and carrying out the selection -----------------------

void TTBView::CancelCapture() {
    // No-op without capture. Otherwise it forgets the last mouse X and tells the selected viewer.
    if (!capture_) return;
    capture_ = false;
    TBLastMousePos().X = kTBUnsetMousePos;
    if (selected_) selected_->LosingCapture();
}

// Every EndModal variant writes to the root view, where ModalResultOf reads it. This one sets only
// the state and leaves the other fields as they were.
void TTBView::EndModal() { RootView()->endModalState_ = emsCancel; }

void TTBView::EndModalWithClick(TTBItemViewer* viewer) {
    TTBView* root = RootView();
    root->endModalState_ = emsClick;
    root->endModalItem_ = viewer ? &viewer->Item() : nullptr;
    // True only when the clicked viewer lives in a popup; false for a toolbar item or a null
    // viewer.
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

// Ends as a cancel. OpenViewChain's views are walked in reverse order, stopping each view's timers
// and then hiding it if it is a popup.
void TTBView::EndModalWithHide() {
    TTBView* root = RootView();
    root->endModalState_ = emsCancel;
    std::vector<TTBView*> chain = OpenViewChain(root);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->StopAllTimers();
        if (auto* p = dynamic_cast<TTBPopupView*>(*it)) p->PopupWindow().HidePopup();
    }
}

// Any state other than emsRunning counts as ending, including emsCancel.
bool TTBView::IsModalEnding() { return RootView()->endModalState_ != emsRunning; }

// A submenu item opens its popup with the first item selected, except combos. A selectable item
// executes. Anything else, a disabled item or no selection ends the loop as a cancel.
void TTBView::ExecuteSelected(bool givePriority) {
    TTBItemViewer* v = selected_;
    if (v && v->Item().Enabled()) {
        // If the item has a submenu that cannot open, the item falls through to executing or
        // cancelling.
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

// Steps from current with wrap-around, visiting each viewer at most once; current itself is
// checked last.
TTBItemViewer* TTBView::NextSelectable(TTBItemViewer* current, bool goForward) {
    const int n = ViewerCount();
    if (n == 0) return nullptr;
    int start = IndexOf(current);
    // When current is null or not in this view, the scan starts at index 0 going forward or n-1
    // going back.
    if (start < 0) start = goForward ? -1 : n;
    for (int k = 1; k <= n; ++k) {
        int i = goForward ? start + k : start - k;
        // The double modulo keeps negative indices in range. For example, with n 4 and start 3
        // going forward, i runs 4, 5, 6, 7, giving 0, 1, 2, 3; going back from 0, -1 gives 3.
        i = ((i % n) + n) % n;
        TTBItemViewer* v = Viewers(i);
        // A viewer counts if it is shown or off the edge, and its item is visible and selectable.
        if ((v->Show || v->OffEdge) && v->Item().Visible() && (v->Item().ItemStyle() & tbisSelectable)) return v;
    }
    return nullptr;
}

void TTBView::SelectNext(bool goForward) {
    SetSelected(NextSelectable(selected_, goForward));
    ScrollSelectedIntoView();
}

// Skips items marked tbisDontSelectFirst. If every selectable item carries that mark, it falls
// back to the first selectable one. The loop stops after ViewerCount steps or on wrapping back to
// the start.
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

// Picks the selection from a screen point, then starts or stops the scroll timers for the arrow
// zones.
void TTBView::UpdateMouseOver(TPoint screenPoint, bool allowNewSelection) {
    // While modal, the selection is kept when the pointer is elsewhere; when not modal, it starts
    // from none.
    TTBItemViewer* newSelected = (State & vsModal) ? selected_ : nullptr;
    const bool wasInside = (State & vsMouseInWindow) != 0;
    bool inside = false;
    TPoint client{};
    if (window_ && screenPoint.X != kTBUnsetMousePos) {
        client = window_->ScreenToClient(screenPoint);
        const TSize size = window_->ClientSize();
        // Inside requires both the point in this view's screen window and inside the client area.
        inside = ScreenPointIn(ViewScreenWindow(*this), screenPoint) && client.X >= 0 && client.Y >= 0 && client.X < size.cx &&
                 client.Y < size.cy;
    }
    if (inside) {
        if (IsPopup()) newSelected = nullptr;
        State |= vsMouseInWindow;
        if (allowNewSelection || selected_) {
            if (TTBItemViewer* v = ViewerFromPoint(client)) newSelected = v;
        }
    } else {
        State &= static_cast<uint16_t>(~vsMouseInWindow);
    }
    // Capture pins the current selection.
    if (capture_) newSelected = selected_;
    // Leaving a popup drops the selection, unless it is a submenu item whose popup is open.
    if (IsPopup() && !capture_ && wasInside && !inside) {
        const bool keep = openViewer_ && selected_ && (selected_->Item().ItemStyle() & tbisSubmenu);
        newSelected = keep ? selected_ : nullptr;
    }
    SetSelectedEx(newSelected, true);
    // The top or bottom kTBScrollArrowHeight pixels scroll while that arrow is shown. A running
    // timer is not restarted, and any other position stops both timers.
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

}  // namespace mosaro
