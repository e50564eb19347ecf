// The drag loop's steps: choosing a dock, a row and a position, or the floating place, for each
// pointer position, and putting the window back when the drag is cancelled.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "toolbars/DockPlatform.h"
#include "toolbars/TBSettings.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/DragState.h"

namespace mosaro {



namespace {

void CollectDocks(TWinControl& parent, std::vector<TTBDock*>& docks) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        if (auto* dock = dynamic_cast<TTBDock*>(parent.Controls(i))) docks.push_back(dock);
        else if (auto* win = dynamic_cast<TWinControl*>(parent.Controls(i)); win && !dynamic_cast<TTBCustomDockableWindow*>(win))
            CollectDocks(*win, docks);
    }
}

}  // namespace

void TTBCustomDockableWindow::StartDrag(TPoint pressScreen) {
    MoveBegin();
    drag_ = std::make_unique<TDragState>();
    TDragState& st = *drag_;
    st.StartDock = currentDock_;
    st.StartRow = dockRow_;
    st.StartPos = dockPos_;
    st.StartFloating = floating_;
    if (floatParent_) st.StartFramePos = {floatParent_->Left(), floatParent_->Top()};
    st.Press = pressScreen;
    dragging_ = true;
    keepListPosition_ = false;
    newRowForDrag_ = false;
    dragRowOverfull_ = false;
    if (docked_) {
        currentDock_->SetCommitNewPositions(true);
        currentDock_->ArrangeToolbars();
        st.StartRow = dockRow_;
        st.StartPos = dockPos_;
    }
    smoothDragInProgress_ = smoothDrag_;

    const TRect own = floating_ && floatParent_ ? floatParent_->BoundsRect() : ScreenBounds(*this);
    st.Grab = {{pressScreen.X - own.Left, pressScreen.Y - own.Top}, {own.Width(), own.Height()}};

    std::vector<TTBDock*> docks;
    if (dockMode_ == dmCannotFloatOrChangeDocks) {
        if (currentDock_) docks.push_back(currentDock_);
    } else if (TForm* form = parentForm_ ? parentForm_ : GetParentForm(this)) {
        CollectDocks(*form, docks);
    }
    for (TTBDock* dock : docks) {
        if (!CanDockTo(dock) || !dock->Showing()) continue;
        dock->CommitPositions();
        TDragState::TCandidate c{dock, {}, {}};
        TSize client{};
        OrderControls(false, dock->Vertical() ? dtLeftRight : dtTopBottom, dock, client);
        const TSize nc = DockedNCSize(dock->Vertical(), dock->IsDragAllowed(), DragHandleSize());
        c.Size = {client.cx + nc.cx, client.cy + nc.cy};
        for (int r = 0; r <= dock->GetHighestRow(true); ++r) {
            bool full = false;
            const int size = dock->GetRowSize(r, full);
            c.Rows.push_back({size, full});
        }
        st.Candidates.push_back(std::move(c));
    }
    TSize client{};
    OrderControls(false, dtFloating, nullptr, client);
    // The frame is made (hidden) now when the window may float: its own frame size is exact.
    if (dockMode_ == dmCanFloat && (parentForm_ || GetParentForm(this))) EnsureFloatParent();
    TSize frameNC;
    if (floatParent_) {
        frameNC = floatParent_->NonClientSize();
    } else {
        const TSize border = GetFloatingBorderSize();
        frameNC = {2 * border.cx, 2 * border.cy + (showCaption_ ? DockPlatform().SmallCaptionHeight() : 0)};
    }
    st.FloatSize = {client.cx + frameNC.cx, client.cy + frameNC.cy};
}

TTBDock* TTBCustomDockableWindow::DragTarget() const { return drag_ ? drag_->Target : nullptr; }

TCursor TTBCustomDockableWindow::DragCursor() const { return drag_ ? drag_->Cursor : crDefault; }

TDragPlan TTBCustomDockableWindow::PlanDrag(TPoint cursor, bool ctrlDown) {
    TDragPlan plan = PlanDragPlace(cursor, ctrlDown);
    if (!drag_) return plan;
    // Nowhere to go shows the not-allowed pointer; a window held in its row, the sizing pointer
    // along the row.
    if (!plan.Dock && !plan.Float) drag_->Cursor = crNo;
    else if (plan.Dock && plan.Keep) drag_->Cursor = plan.Dock->Vertical() ? crSizeNS : crSizeWE;
    else drag_->Cursor = crDefault;
    return plan;
}

TDragPlan TTBCustomDockableWindow::PlanDragPlace(TPoint cursor, bool ctrlDown) {
    TDragPlan plan;
    if (!drag_) return plan;
    TDragState& st = *drag_;
    TDragState::TCandidate* target = nullptr;

    // Moved along its row in the dock it started in, the window keeps its row while the pointer
    // stays across it.
    if (keepListPosition_ && currentDock_) {
        const TRect d = ScreenBounds(*this);
        const bool across = currentDock_->Vertical() ? cursor.X >= d.Left && cursor.X < d.Right
                                                     : cursor.Y >= d.Top && cursor.Y < d.Bottom;
        if (across) {
            for (auto& c : st.Candidates)
                if (c.Dock == currentDock_) target = &c;
        }
        plan.Keep = target != nullptr;
    }
    if (!target && !(st.First && st.StartFloating) && !ctrlDown) {
        for (auto it = st.Candidates.rbegin(); it != st.Candidates.rend(); ++it) {
            const TRect dragRect = DragRect(cursor, st.Grab, it->Size);
            if (!InDockZone(ScreenBounds(*it->Dock), it->Dock->Vertical(), dragRect, cursor, st.Grab)) continue;
            bool allow = true;
            if (it->Dock->OnRequestDock) it->Dock->OnRequestDock(it->Dock, this, allow);
            if (!allow) continue;
            target = &*it;
            break;
        }
    }
    st.First = false;

    if (target) {
        TTBDock* dock = target->Dock;
        plan.Dock = dock;
        const bool vertical = dock->Vertical();
        plan.Rect = DragRect(cursor, st.Grab, target->Size);
        const TPoint origin = DockPlatform().ClientOrigin(*dock);
        const TRect local{plan.Rect.Left - origin.X, plan.Rect.Top - origin.Y, plan.Rect.Right - origin.X,
                          plan.Rect.Bottom - origin.Y};
        plan.Row = dockRow_;
        if (!plan.Keep) {
            const int mid = vertical ? (local.Left + local.Right) / 2 : (local.Top + local.Bottom) / 2;
            const TRowChoice choice = ChooseDockRow(target->Rows, mid, fullSize_);
            plan.NewRow = choice.NewRow;
            plan.Row = choice.Row;
            const int along = vertical ? cursor.Y - st.Press.Y : cursor.X - st.Press.X;
            if (dock == st.StartDock && !choice.NewRow && choice.Row == st.StartRow && std::abs(along) >= 10) {
                plan.Keep = true;
                plan.NewRow = false;
            }
        }
        plan.Pos = vertical ? local.Top : local.Left;
        return plan;
    }
    if (dockMode_ != dmCanFloat) return plan;  // nowhere to go: the window stays
    plan.Float = true;
    const TRect area = WorkAreaOf({cursor.X, cursor.Y, cursor.X + 1, cursor.Y + 1});
    const TPoint p = ClampPoint(cursor, area);
    const int caption = showCaption_ ? DockPlatform().SmallCaptionHeight() : GetFloatingBorderSize().cy;
    plan.Rect = ClampFloatingRect(DragRect(p, st.Grab, st.FloatSize), area, caption);
    return plan;
}

void TTBCustomDockableWindow::ApplyDrag(const TDragPlan& plan) {
    if (!drag_) return;
    drag_->Target = plan.Dock;
    if (plan.Dock) {
        keepListPosition_ = plan.Keep;
        newRowForDrag_ = plan.NewRow;
        dockRow_ = plan.Row;
        dockPos_ = plan.Pos;
        if (currentDock_ != plan.Dock || !docked_) SetParent(plan.Dock);
        if (!smoothDrag_) plan.Dock->SetCommitNewPositions(true);
        plan.Dock->ArrangeToolbars();
    } else if (plan.Float) {
        keepListPosition_ = false;
        FloatAt({plan.Rect.Left, plan.Rect.Top});
    }
}

void TTBCustomDockableWindow::DragTo(TPoint cursor, bool ctrlDown) { ApplyDrag(PlanDrag(cursor, ctrlDown)); }

void TTBCustomDockableWindow::EndDrag(bool accept) {
    if (!drag_) return;
    std::unique_ptr<TDragState> st = std::move(drag_);
    // An accepted drag in a dock keeps the layout it showed (the dragged window's place in its row
    // included): the dock stores it while the drag's rules still hold.
    if (accept && docked_) {
        currentDock_->SetCommitNewPositions(true);
        currentDock_->ArrangeToolbars();
        // The dock it was dragged into is its last dock now (the drag itself leaves that alone).
        if (useLastDock_ && lastDock_ != currentDock_) SetLastDock(currentDock_);
    }
    dragging_ = false;
    keepListPosition_ = false;
    newRowForDrag_ = false;
    smoothDragInProgress_ = false;
    if (!accept) {
        // Back where the drag started.
        if (st->StartDock) {
            dockRow_ = st->StartRow;
            dockPos_ = st->StartPos;
            if (currentDock_ != st->StartDock) SetParent(st->StartDock);
            st->StartDock->ArrangeToolbars();
        } else if (st->StartFloating) {
            FloatAt(st->StartFramePos);
        }
    }
    // A frame kept for the drag that the window left is no longer needed.
    if (floatParent_ && Parent() != floatParent_) {
        TTBFloatingWindowParent* frame = floatParent_;
        floatParent_ = nullptr;
        FreeFrame(frame);
    }
    if (floating_) UpdateFloatingVisibility();
}

}  // namespace mosaro
