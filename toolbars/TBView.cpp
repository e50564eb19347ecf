// TTBView: viewers and painting order. The item tree's notifications are followed in
// TBViewNotify.cpp, the layout is in TBLayout.cpp, selection in TBSelection.cpp, keys and
// scrolling in TBViewKeys.cpp, timers, child popups' closing, keyboard cues and focus in
// TBViewState.cpp.
#include "toolbars/TBView.h"

#include <algorithm>
#include <optional>

#include "toolbars/TBAcc.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBText.h"

namespace mosaro {

namespace {

// Holds the cached menu font. It is empty until TBMenuFont first reads it, and again after
// ResetTBMenuFont.
std::optional<TTBFontSpec>& MenuFontSlot() {
    static std::optional<TTBFontSpec> font;
    return font;
}

}  // namespace

const TTBFontSpec& TBMenuFont() {
    auto& slot = MenuFontSlot();
    // The system setting is read only while the slot is empty. The returned reference stays valid
    // until the next ResetTBMenuFont.
    if (!slot) slot = TBSysSettings().MenuFont();
    return *slot;
}

void ResetTBMenuFont() { MenuFontSlot().reset(); }

// isPopup_ is fixed here as the opposite of isToolbar. SetIsToolbar later changes only isToolbar_,
// so a chevron popup's view can be both a toolbar and a popup.
TTBView::TTBView(TComponent* owner, TTBView* parentView, TTBCustomItem* parentItem, ITBViewHost* window,
                 bool isToolbar, bool customizing, bool usePriorityList)
    : TComponent(owner),
      window_(window),
      parentView_(parentView),
      parentItem_(parentItem),
      isToolbar_(isToolbar),
      isPopup_(!isToolbar),
      customizing_(customizing),
      usePriorityList_(usePriorityList) {
    if (parentItem_) {
        parentItem_->RegisterNotification(TTBItemChangedProc::Of<&TTBView::ParentItemChanged>(this));
        parentItem_->RegisterRemoval(TTBItemRemovedProc::Of<&TTBView::ParentItemRemoved>(this));
    }
    // With no parent item, both the root and curParentItem_ are null, so this returns at once and
    // no viewers are built. Otherwise it hooks the root and builds every viewer.
    UpdateCurParentItem();
}

TTBView::~TTBView() {
    TBAccClientGoing(accObject_);
    // The window may be going too: nothing below reaches it through the focus announcement.
    tearingDown_ = true;
    CloseChildPopups();
    // A toolbar parent is marked so its next popup shows without animation, and its open viewer is
    // repainted in its released state.
    if (parentView_ && parentView_->IsToolbar()) {
        parentView_->State |= vsNoAnimation;
        if (parentView_->openViewer_) parentView_->InvalidateViewer(parentView_->openViewer_);
    }
    if (curParentItem_) curParentItem_->UnregisterNotification(TTBItemChangedProc::Of<&TTBView::RootChanged>(this));
    for (TTBCustomItem* extra : {followedExtra1_, followedExtra2_}) {
        if (!extra) continue;
        extra->UnregisterNotification(TTBItemChangedProc::Of<&TTBView::RootChanged>(this));
        extra->UnregisterRemoval(TTBItemRemovedProc::Of<&TTBView::ExtraItemRemoved>(this));
    }
    if (parentItem_) {
        parentItem_->UnregisterNotification(TTBItemChangedProc::Of<&TTBView::ParentItemChanged>(this));
        parentItem_->UnregisterRemoval(TTBItemRemovedProc::Of<&TTBView::ParentItemRemoved>(this));
    }
    // The raw pointers are cleared before FreeViewers destroys the viewers they point to.
    selected_ = nullptr;
    priorityList_.clear();
    FreeViewers();
    // The parent view announces the focus again now that this view's items are gone.
    if (parentView_) parentView_->NotifyFocusEvent();
}

// The removal handler receives every removed item, so it acts only on the view's own parent item.
void TTBView::ParentItemRemoved(TTBCustomItem* item) {
    if (item != parentItem_) return;
    parentItem_->UnregisterNotification(TTBItemChangedProc::Of<&TTBView::ParentItemChanged>(this));
    parentItem_ = nullptr;
    // With parentItem_ null the root becomes null. The old root's handler is dropped and the
    // viewers are rebuilt with only the extra items and the chevron.
    UpdateCurParentItem();
}

void TTBView::UpdateCurParentItem() {
    TTBCustomItem* root = parentItem_ ? parentItem_->EffectiveItem() : nullptr;
    // Nothing is rebuilt when the root is unchanged and either there is no root or viewers already
    // exist. A same root with an empty viewer list still rebuilds.
    if (root == curParentItem_ && (root == nullptr || !viewers_.empty())) return;
    CloseChildPopups();
    if (curParentItem_) curParentItem_->UnregisterNotification(TTBItemChangedProc::Of<&TTBView::RootChanged>(this));
    curParentItem_ = root;
    if (root) root->RegisterNotification(TTBItemChangedProc::Of<&TTBView::RootChanged>(this));
    RecreateAllViewers();
    for (auto& v : viewers_) v->Item().InitiateAction();
}

// Selection and open-viewer pointers are cleared first, because popping destroys the viewers (last
// first).
void TTBView::FreeViewers() {
    selected_ = nullptr;
    openViewer_ = nullptr;
    while (!viewers_.empty()) viewers_.pop_back();
    leadingCount_ = trailingCount_ = 0;
}

// The order built is: the second extra item itself, then the root's children, then the first extra
// item's children, then the chevron. Only the root's children enter the priority list. For
// example, an embedded second extra item with two children gives leadingCount_ 3 when not
// customizing.
void TTBView::RecreateAllViewers() {
    CloseChildPopups();
    selected_ = nullptr;
    InvalidatePositions();
    priorityList_.clear();
    FreeViewers();
    // Must run before followedExtra1_ and followedExtra2_ are read below.
    FollowExtraItems();
    if (TTBCustomItem* extra = followedExtra2_) leadingCount_ = InsertItemViewers(0, extra, 0, false, false);
    if (curParentItem_) {
        for (int i = 0; i < curParentItem_->Count(); ++i)
            InsertItemViewers(ViewerCount(), curParentItem_->Items(i), 0, true, false);
    }
    if (TTBCustomItem* extra = followedExtra1_) {
        for (int i = 0; i < extra->Count(); ++i)
            trailingCount_ += InsertItemViewers(ViewerCount(), extra->Items(i), 0, false, false);
    }
    if (TTBCustomItem* chevron = GetChevronItem())
        trailingCount_ += InsertItemViewers(ViewerCount(), chevron, 0, false, false);
}

// Returns how many viewers went in at Index. A group deeper than kTBMaxGroupLevel inserts nothing
// and returns 0. An embedded group (not while customizing) places its children's viewers directly
// after its own, one level deeper.
int TTBView::InsertItemViewers(int index, TTBCustomItem* item, int groupLevel, bool addToPriorityList,
                               bool topOfPriorityList) {
    if (groupLevel > kTBMaxGroupLevel) return 0;
    std::unique_ptr<TTBItemViewer> viewer = item->GetItemViewerClass(*this).Create(*this, *item, groupLevel);
    TTBItemViewer* raw = viewer.get();
    viewers_.insert(viewers_.begin() + index, std::move(viewer));
    if (addToPriorityList && usePriorityList_) {
        if (topOfPriorityList) {
            // With topOfPriorityList each viewer goes to the front, so group G with children A and
            // B ends as [B, A, G].
            priorityList_.insert(priorityList_.begin(), raw);
        } else {
            priorityList_.push_back(raw);
        }
    }
    int inserted = 1;
    if (!customizing_ && (item->ItemStyle() & tbisEmbeddedGroup)) {
        TTBCustomItem* group = item->EffectiveItem();
        for (int i = 0; i < group->Count(); ++i)
            inserted += InsertItemViewers(index + inserted, group->Items(i), groupLevel + 1, addToPriorityList,
                                          topOfPriorityList);
    }
    return inserted;
}

// A viewer among the first leadingCount_ or the last trailingCount_ shrinks that count, keeping
// the extra and chevron ranges correct. The open viewer's popups close before it is destroyed.
void TTBView::DeleteViewer(int index) {
    TTBItemViewer* v = Viewers(index);
    if (index < leadingCount_) {
        --leadingCount_;
    } else if (index >= ViewerCount() - trailingCount_) {
        --trailingCount_;
    }
    if (v == selected_) selected_ = nullptr;
    if (v == openViewer_) CloseChildPopups();
    RemoveFromList(priorityList_, v);
    viewers_.erase(viewers_.begin() + index);
}

// Linear search; returns -1 for null or a viewer of another view.
int TTBView::IndexOf(const TTBItemViewer* viewer) const {
    if (!viewer) return -1;
    for (int i = 0; i < ViewerCount(); ++i)
        if (viewers_[static_cast<std::size_t>(i)].get() == viewer) return i;
    return -1;
}

// Returns the first viewer of that item, or nullptr when there is none.
TTBItemViewer* TTBView::Find(const TTBCustomItem* item) const {
    for (const auto& v : viewers_)
        if (&v->Item() == item) return v.get();
    return nullptr;
}

// The layout is validated first so BoundsRect and Show are current. Rects are half-open, hidden
// viewers are skipped, and the first match in viewer order wins.
TTBItemViewer* TTBView::ViewerFromPoint(TPoint p) {
    ValidatePositions();
    for (const auto& v : viewers_) {
        const TRect& r = v->BoundsRect;
        if (v->Show && p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return v.get();
    }
    return nullptr;
}

TCursor TTBView::CursorAt(TPoint p) {
    TCursor cursor = crDefault;
    // The point is made viewer-relative: (30,5) over a viewer at Left 20, Top 0 gives (10,5).
    if (TTBItemViewer* v = ViewerFromPoint(p)) v->GetCursor({p.X - v->BoundsRect.Left, p.Y - v->BoundsRect.Top}, cursor);
    return cursor;
}

void TTBView::SetUsePriorityList(bool v) {
    if (usePriorityList_ == v) return;
    usePriorityList_ = v;
    // The priority list is filled only while viewers are inserted, so a change rebuilds them all.
    RecreateAllViewers();
}

void TTBView::SetOrientation(TTBViewOrientation v) {
    if (orientation_ == v) return;
    orientation_ = v;
    // Items whose viewer class depends on the orientation get new viewers.
    for (int i = 0; i < ViewerCount(); ++i)
        if (Viewers(i)->Item().NeedToRecreateViewer(*Viewers(i))) RecreateViewerAt(i);
    InvalidatePositions();
}

// The new viewer keeps the old group level and takes over its place in the priority list and the
// selection. The old viewer is destroyed only by the assignment, after these pointers have moved.
void TTBView::RecreateViewerAt(int index) {
    TTBItemViewer* old = Viewers(index);
    TTBCustomItem* item = &old->Item();
    auto fresh = item->GetItemViewerClass(*this).Create(*this, *item, old->GroupLevel());
    std::replace(priorityList_.begin(), priorityList_.end(), old, fresh.get());
    if (selected_ == old) selected_ = fresh.get();
    if (openViewer_ == old) CloseChildPopups();
    viewers_[static_cast<std::size_t>(index)] = std::move(fresh);
}

void TTBView::SetWrapOffset(int v) {
    if (wrapOffset_ == v) return;
    wrapOffset_ = v;
    InvalidatePositions();
}

void TTBView::SetAvailableLength(int v) {
    if (availableLength_ == v) return;
    availableLength_ = v;
    InvalidatePositions();
}

void TTBView::GivePriority(TTBItemViewer* viewer) {
    if (!viewer) return;
    if (chevronParentView_) {
        // A chevron popup's viewer maps to the parent toolbar's viewer by shifting for the
        // differing leading counts. Index 5 with own leading 0 and parent leading 2 maps to parent
        // viewer 7.
        const int i = IndexOf(viewer) + chevronParentView_->LeadingInternalCount() - leadingCount_;
        if (i >= 0 && i < chevronParentView_->ViewerCount()) chevronParentView_->GivePriority(chevronParentView_->Viewers(i));
        return;
    }
    if (usePriorityList_) {
        const auto it = std::find(priorityList_.begin(), priorityList_.end(), viewer);
        if (it != priorityList_.end() && it != priorityList_.begin()) {
            priorityList_.erase(it);
            priorityList_.insert(priorityList_.begin(), viewer);
            // The view relays out only if a layout is current or the viewer is clipped, so a
            // clipped item can come out from behind the chevron.
            if (validPositions_ || viewer->Clipped) {
                InvalidatePositions();
                TryValidatePositions();
            }
        }
    }
    // The item that opened this popup gains priority too, up the whole chain.
    if (parentView_ && parentView_->openViewer_) parentView_->GivePriority(parentView_->openViewer_);
}

// Validates first so Show is current. It returns the first shown non-separator in priority order,
// or in viewer order when no priority list is used.
TTBItemViewer* TTBView::GetHighestPriorityViewer() {
    ValidatePositions();
    if (usePriorityList_) {
        for (TTBItemViewer* v : priorityList_)
            if (v->Show && !(v->Item().ItemStyle() & tbisSeparator)) return v;
        return nullptr;
    }
    for (const auto& v : viewers_)
        if (v->Show && !(v->Item().ItemStyle() & tbisSeparator)) return v.get();
    return nullptr;
}

void TTBView::EndUpdate() {
    // An EndUpdate at count zero is ignored. The layout runs only when the last nested update
    // ends.
    if (updateCount_ > 0 && --updateCount_ == 0) TryValidatePositions();
}

void TTBView::TryValidatePositions() {
    if (updateCount_ == 0) ValidatePositions();
}

void TTBView::ValidatePositions() {
    // laying_ keeps a layout from starting inside another.
    if (!validPositions_ && !laying_) UpdatePositions();
}

TSize TTBView::UpdatePositions() {
    TSize size;
    DoUpdatePositions(size);
    return size;
}

void TTBView::DoUpdatePositions(TSize& size) {
    if (laying_) return;
    laying_ = true;
    bool changed;
    TTBLayoutSize laid;
    try {
        changed = CalculatePositions(laid, true);
    } catch (...) {
        // laying_ is cleared before rethrowing, or no later layout could run.
        laying_ = false;
        throw;
    }
    laying_ = false;
    size = laid.Size;
    validPositions_ = true;
    if (!changed) {
        // With nothing moved, only AutoSize runs; no repaint is forced.
        AutoSize(size.cx, size.cy);
        return;
    }
    if (window_ && window_->Designing()) {
        // In the form designer the window is repainted from the queue, not at once.
        InvalidatePositions();
        // InvalidatePositions cleared the flag while queueing the repaint. The layout just done is
        // still current, so the flag is set again.
        validPositions_ = true;
        AutoSize(size.cx, size.cy);
        return;
    }
    if (window_) window_->Validate();
    AutoSize(size.cx, size.cy);
    if (window_ && window_->IsVisible()) {
        const TSize client = window_->ClientSize();
        // Paints immediately only when the client area is at least 1×1.
        if (client.cx >= 1 && client.cy >= 1) window_->PaintNow();
    }
}

void TTBView::InvalidatePositions() {
    // Only the first invalidation after a valid layout repaints the window; further calls cost
    // nothing.
    if (!validPositions_) return;
    validPositions_ = false;
    if (window_ && window_->HandleAllocated()) window_->InvalidateRect(nullptr, true);
}

void TTBView::InvalidateSizes() {
    for (auto& v : viewers_) v->SizeValid = false;
    InvalidatePositions();
}

void TTBView::InvalidateViewer(TTBItemViewer* viewer) {
    // Skipped while the layout is invalid or the viewer is hidden.
    if (!viewer || !validPositions_ || !window_ || !window_->HandleAllocated() || !viewer->Show) return;
    const TRect& r = viewer->BoundsRect;
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    // Control items are skipped as the control paints itself. Others are marked and their rect
    // invalidated without erasing.
    if (dynamic_cast<TTBControlItem*>(&viewer->Item())) return;  // the control paints itself
    viewer->NeedsRepaint = true;
    window_->InvalidateRect(&r, false);
}

void TTBView::GetMargins(TTBViewOrientation orientation, TTBMargins& margins) {
    if (orientation == voFloating) {
        // In Left, Top, Right, Bottom order.
        margins = {4, 2, 4, 1};
    } else {
        margins = {};
    }
}

TTBFontSpec TTBView::GetFont() {
    return TBMenuFont();
}

TTBView* TTBView::RootView() {
    TTBView* v = this;
    // Walks at most 64 steps, so a cycle in the chain cannot loop forever. DeepestOpenView below
    // does the same along the open popups.
    for (int depth = 0; v->parentView_ && depth < 64; ++depth) v = v->parentView_;
    return v;
}

TTBView* TTBView::DeepestOpenView() {
    TTBView* v = this;
    for (int depth = 0; v->openViewerView_ && depth < 64; ++depth) v = v->openViewerView_;
    return v;
}

// Appends to List without clearing it, and only for viewers currently shown.
void TTBView::GetControlList(std::vector<TControl*>& list) const {
    for (const auto& v : viewers_)
        if (auto* ci = dynamic_cast<TTBControlItem*>(&v->Item()); ci && ci->Control() && v->Show)
            list.push_back(ci->Control());
}

}  // namespace mosaro
