/*
 * Holds two lists of dockable windows. dockList_ lists every window belonging to the dock in
 * insertion order; visibleList_ is the subset currently shown on it. Property setters store a
 * value and then refresh frames, repaint or call ArrangeToolbars. Row queries read each window's
 * effective row and position, and CommitPositions copies these into the requested ones. Window
 * creation, messages and frame refresh go to TBDockWindows().
 */
#include "toolbars/Dock.h"

#include <algorithm>

#include "toolbars/DockWindows.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/TBPopupMenu.h"

namespace mosaro {

// Starts aligned to the top with zero thickness.
TTBDock::TTBDock(TComponent* owner) : TCustomControl(owner) {
    SetAlign(alTop);
    SetBounds(0, 0, 150, 0);
}

TTBDock::~TTBDock() {
    // The registered handler captures this, so it is removed before the dock goes.
    if (background_) background_->UnregisterChanges(this);
    // Windows that name the dock forget it (a window freed first has taken itself off).
    ForgetDock(this);
    dockList_.clear();
    visibleList_.clear();
}

void TTBDock::SetPosition(TTBDockPosition value) {
    if (value == position_) return;
    if (ControlCount() > 0)
        throw EInvalidOperation("Cannot change Position of a TTBDock if it already contains controls");
    position_ = value;
    // Indexed by the enum value, so the order must stay dpTop, dpBottom, dpLeft, dpRight; dpLeft
    // (2) gives alLeft.
    static constexpr TAlign kAligns[] = {alTop, alBottom, alLeft, alRight};
    SetAlign(kAligns[value]);
    ArrangeToolbars();
}

void TTBDock::SetAllowDrag(bool value) {
    if (value == allowDrag_) return;
    allowDrag_ = value;
    // Every window in the dock list refreshes its frame, hidden ones too.
    for (TTBCustomDockableWindow* w : dockList_) w->RefreshFrame();
    ArrangeToolbars();
}

void TTBDock::SetBoundLines(TTBDockBoundLines value) {
    boundLines_ = value;
    // No early return on an equal value. Example: blTop|blLeft|blRight gives ncWidth_ 2 and
    // ncHeight_ 1.
    ncWidth_ = ((value & blLeft) ? 1 : 0) + ((value & blRight) ? 1 : 0);
    ncHeight_ = ((value & blTop) ? 1 : 0) + ((value & blBottom) ? 1 : 0);
    RefreshFrame();
    ArrangeToolbars();
}

void TTBDock::SetBackground(TTBBasicBackground* value) {
    if (value == background_) return;
    if (background_) background_->UnregisterChanges(this);
    background_ = value;
    if (background_) background_->RegisterChanges(this, [this] { BackgroundChanged(); });
    // Runs even when value is null, so a removed background stops showing.
    BackgroundChanged();
}

void TTBDock::SetBackgroundOnToolbars(bool value) {
    if (value == backgroundOnToolbars_) return;
    backgroundOnToolbars_ = value;
    InvalidateBackgrounds();
}

void TTBDock::SetFixAlign(bool value) {
    if (value == fixAlign_) return;
    fixAlign_ = value;
    ArrangeToolbars();
}

void TTBDock::SetLimitToOneRow(bool value) {
    if (value == limitToOneRow_) return;
    limitToOneRow_ = value;
    ArrangeToolbars();
}

void TTBDock::BackgroundChanged() { InvalidateBackgrounds(); }

bool TTBDock::UsingBackground() const { return background_ && background_->UsingBackground(); }

void TTBDock::SysColorChanged() {
    if (background_) background_->SysColorChanged();
}

void TTBDock::DrawBackground(void* dc, const TRect& drawRect) {
    if (!background_) return;
    // The pattern lines up across the dock's parent.
    background_->Draw(dc, drawRect, {-Left(), -Top()});
}

void TTBDock::InvalidateBackgrounds() {
    Invalidate();
    // Only the visible windows refresh their frames.
    for (TTBCustomDockableWindow* w : visibleList_) w->RefreshFrame();
}

void TTBDock::EndUpdate() {
    // With updateLock_ 2, the first call only drops it to 1; the second arranges if asked
    // meanwhile. A call at 0 does nothing.
    if (updateLock_ > 0 && --updateLock_ == 0 && arrangeNeeded_) ArrangeToolbars();
}

TRect TTBDock::ClientRect() const {
    // Clamped so a dock 1 pixel wide with both side lines gives width 0, not -1.
    return {0, 0, std::max(Width() - ncWidth_, 0), std::max(Height() - ncHeight_, 0)};
}

bool TTBDock::InDockList(const TTBCustomDockableWindow* window) const {
    return std::find(dockList_.begin(), dockList_.end(), window) != dockList_.end();
}

bool TTBDock::VisibleOnDock(const TTBCustomDockableWindow* window) const {
    return std::find(visibleList_.begin(), visibleList_.end(), window) != visibleList_.end();
}

void TTBDock::ChangeDockList(bool Insert, TTBCustomDockableWindow* Window) {
    if (Insert) {
        // A window already listed is not added twice.
        if (!InDockList(Window)) dockList_.push_back(Window);
    } else {
        std::erase(dockList_, Window);
    }
    // Always re-evaluated. After removal InDockList is false, so the window also leaves
    // visibleList_.
    ToolbarVisibilityChanged(Window, false);
}

void TTBDock::RemoveFromLists(TTBCustomDockableWindow* window) {
    std::erase(dockList_, window);
    const bool wasVisible = VisibleOnDock(window);
    std::erase(visibleList_, window);
    // Layout runs only if the window was shown.
    if (wasVisible) ArrangeToolbars();
}

void TTBDock::ToolbarVisibilityChanged(TTBCustomDockableWindow* Window, bool ForceRemove) {
    // Shown only if not forced out, parented to this dock, visible or in design mode, and still in
    // the dock list.
    const bool shown = !ForceRemove && Window->Parent() == this && (Window->Visible() || Window->Designing()) &&
                       InDockList(Window);
    // No change means no layout and no event, so OnInsertRemoveBar fires once per real change.
    if (shown == VisibleOnDock(Window)) return;
    if (shown) visibleList_.push_back(Window);
    else std::erase(visibleList_, Window);
    ArrangeToolbars();
    RaiseEvent(*this, OnInsertRemoveBar, this, shown, Window);
}

void TTBDock::CommitPositions() {
    for (TTBCustomDockableWindow* w : visibleList_) {
        w->dockRow_ = w->effectiveDockRow_;
        w->dockPos_ = w->effectiveDockPos_;
    }
}

int TTBDock::GetRowSize(int Row, bool& FullSizeRow) const {
    int size = 0;
    FullSizeRow = false;
    for (TTBCustomDockableWindow* w : visibleList_) {
        if (w->effectiveDockRow_ != Row) continue;
        // Thickness across the dock: width on a left or right dock, height on a top or bottom one.
        size = std::max(size, Vertical() ? w->Width() : w->Height());
        if (w->FullSize()) FullSizeRow = true;
    }
    return size;
}

int TTBDock::GetRowThickness(int Row, const TTBCustomDockableWindow* Exclude) const {
    int size = 0;
    for (TTBCustomDockableWindow* w : visibleList_)
        if (w != Exclude && w->effectiveDockRow_ == Row) size = std::max(size, w->rowThickness_);
    return size;
}

int TTBDock::GetRowAt(int Pos) const {
    // With row sizes 20 and 25, Pos 30 gives row 1 (20, then 45 > 30). Pos 50 runs past the end
    // and gives 2. An empty dock gives 0.
    const int highest = GetHighestRow(true);
    int total = 0;
    for (int r = 0; r <= highest + 1; ++r) {
        bool full = false;
        total += GetRowSize(r, full);
        if (total > Pos) return r;
    }
    return highest + 1;
}

int TTBDock::GetHighestRow(bool Effective) const {
    int highest = -1;
    // Counts hidden windows in the dock list too; -1 when the list is empty.
    for (TTBCustomDockableWindow* w : dockList_) highest = std::max(highest, Effective ? w->effectiveDockRow_ : w->dockRow_);
    return highest;
}

void TTBDock::SetParent(TWinControl* value) {
    // Checked before the base changes the parent, so a refused parent leaves the dock where it
    // was.
    if (dynamic_cast<TTBCustomDockableWindow*>(value) || dynamic_cast<TTBDock*>(value))
        throw EInvalidOperation("A TTBDock control cannot be placed inside a tool window or another TTBDock");
    TCustomControl::SetParent(value);
}

void TTBDock::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Compared before the base call changes Width and Height. arranging_ stops a resize made
    // during a layout from starting another one.
    const bool lengthChanged = Vertical() ? AHeight != Height() : AWidth != Width();
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The parent's alignment changed the dock's length: the rows are laid out again.
    if (lengthChanged && !arranging_) ArrangeToolbars();
}

// Calls the base SetBounds, skipping the override's re-arrange. A bottom dock at Top 400, Height
// 30, given 40 moves to Top 390, keeping its bottom at 430.
void TTBDock::SetThickness(int thickness) {
    switch (position_) {
        case dpTop: TCustomControl::SetBounds(Left(), Top(), Width(), thickness); break;
        case dpBottom: TCustomControl::SetBounds(Left(), Top() + Height() - thickness, Width(), thickness); break;
        case dpLeft: TCustomControl::SetBounds(Left(), Top(), thickness, Height()); break;
        case dpRight: TCustomControl::SetBounds(Left() + Width() - thickness, Top(), thickness, Height()); break;
    }
}

void TTBDock::Paint() {}

// --- The window's work is the dock windows' implementation's ----------------------------------------

void TTBDock::CreateWnd() { TBDockWindows().DockCreated(*this); }

// Every message goes to the dock windows' implementation; its answer says whether the message was
// handled.
bool TTBDock::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TBDockWindows().DockMessage(*this, Msg, WParam, LParam, Result);
}

void TTBDock::RefreshFrame() { TBDockWindows().RefreshDockFrame(*this); }

void TTBDock::Notification(TComponent* component, bool inserted) {
    TCustomControl::Notification(component, inserted);
    // Drops the pointer when the menu is removed, so the dock never holds a freed menu.
    if (!inserted && popupMenu_ && component == static_cast<TComponent*>(popupMenu_)) popupMenu_ = nullptr;
}

}  // namespace mosaro
