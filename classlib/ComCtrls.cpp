// The common controls' state (their bindings mirror it into the platform's windows).
#include "classlib/ComCtrls.h"

#include <algorithm>

namespace mosaro {

namespace {
// Each indexed accessor and setter below that checks its index sends any index outside 0 to
// count-1 here, so a bad index throws before the vector is touched. The message carries the index:
// Panel(2) on a bar with two panels reports 2.
[[noreturn]] void IndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

TProgressBar::TProgressBar(TComponent* owner)
    : TWinControl(owner), binding_(ControlBindings().BindProgressBar(*this)) {
    SetBounds(0, 0, 150, 16);
}

// With SetRange(10, 5), min and max both become 10, and a position of 0 is clamped up to 10. The
// window is synced only after all three fields agree.
void TProgressBar::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
    SyncWindow();
}

// Out-of-range values are clamped, not rejected: with the default range 0..100, SetPosition(150)
// stores 100.
void TProgressBar::SetPosition(int value) {
    position_ = std::clamp(value, min_, max_);
    SyncWindow();
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), binding_(ControlBindings().BindStatusBar(*this)) {
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

const TStatusPanel& TStatusBar::Panel(int index) const {
    if (index < 0 || index >= PanelCount()) IndexError(index);
    return panels_[static_cast<std::size_t>(index)];
}

int TStatusBar::AddPanel(int width, std::string text) {
    panels_.push_back({std::move(text), width});
    SyncWindow();
    // The new panel's index is the count before the push, so the first AddPanel returns 0.
    return PanelCount() - 1;
}

void TStatusBar::SetPanelText(int index, const std::string& text) {
    if (index < 0 || index >= PanelCount()) IndexError(index);
    panels_[static_cast<std::size_t>(index)].Text = text;
    SyncWindow();
}

void TStatusBar::ClearPanels() {
    // The window is synced even when there were no panels to clear.
    panels_.clear();
    SyncWindow();
}

TListView::TListView(TComponent* owner) : TWinControl(owner), binding_(ControlBindings().BindListView(*this)) {
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

const TListColumn& TListView::Column(int index) const {
    if (index < 0 || index >= ColumnCount()) IndexError(index);
    return columns_[static_cast<std::size_t>(index)];
}

void TListView::AddColumn(std::string caption, int width, TAlignment alignment) {
    columns_.push_back({std::move(caption), width, alignment});
    SyncWindow();
}

const TListItem& TListView::Item(int index) const {
    if (index < 0 || index >= ItemCount()) IndexError(index);
    return items_[static_cast<std::size_t>(index)];
}

int TListView::AddItem(std::string caption, std::vector<std::string> subItems) {
    // Each item keeps its own sub-item list, whatever the number of columns; the vectors are moved
    // in, not copied.
    items_.push_back({std::move(caption), std::move(subItems)});
    SyncWindow();
    return ItemCount() - 1;
}

void TListView::ClearItems() {
    items_.clear();
    SyncWindow();
}

}  // namespace mosaro
