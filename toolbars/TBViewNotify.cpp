// TTBView following the item tree: the notifications of its root, of the item it was made for
// and of the extra items its owner shows with the root's children.
#include <algorithm>

#include "toolbars/TBView.h"

namespace mosaro {

// Brings the two followed slots in line with the current extra items, moving the RootChanged
// notification and the ExtraItemRemoved registration from the old item to the new one.
void TTBView::FollowExtraItems() {
    const auto changed = TTBItemChangedProc::Of<&TTBView::RootChanged>(this);
    const auto removed = TTBItemRemovedProc::Of<&TTBView::ExtraItemRemoved>(this);
    TTBCustomItem** const followed[] = {&followedExtra1_, &followedExtra2_};
    TTBCustomItem* const wanted[] = {GetExtraItem1(), GetExtraItem2()};
    for (std::size_t k = 0; k < 2; ++k) {
        TTBCustomItem*& slot = *followed[k];
        if (slot == wanted[k]) continue;
        TTBCustomItem* const old = slot;
        slot = wanted[k];
        if (old) {
            old->UnregisterNotification(changed);
            // One removal registration serves an item that is both extra items.
            if (old != *followed[1 - k]) old->UnregisterRemoval(removed);
        }
        if (slot) {
            slot->RegisterNotification(changed);
            slot->RegisterRemoval(removed);
        }
    }
}

// When the second extra item goes, the leading viewers are deleted from the front until none
// remain. When the first goes, its trailing viewers are deleted from the back, stopping at the
// root's viewers and sparing a final chevron.
void TTBView::ExtraItemRemoved(TTBCustomItem* item) {
    const auto changed = TTBItemChangedProc::Of<&TTBView::RootChanged>(this);
    if (item == followedExtra2_) {
        item->UnregisterNotification(changed);
        followedExtra2_ = nullptr;
        while (leadingCount_ > 0) DeleteViewer(0);
    }
    if (item == followedExtra1_) {
        item->UnregisterNotification(changed);
        followedExtra1_ = nullptr;
        for (int end = ExtraViewersEnd(); end > ViewerCount() - trailingCount_; --end) DeleteViewer(end - 1);
    }
    InvalidatePositions();
}

// Returns the index just past the first extra item's viewers. With 10 viewers, trailing ones
// present and the chevron last, this is 9; without a trailing chevron it is 10.
int TTBView::ExtraViewersEnd() {
    TTBCustomItem* chevron = GetChevronItem();
    const bool chevronLast = chevron && trailingCount_ > 0 && &Viewers(ViewerCount() - 1)->Item() == chevron;
    return ViewerCount() - (chevronLast ? 1 : 0);
}

// Only a direct, unrelayed subitem change of parentItem_ recomputes curParentItem_. Submenu image
// changes are handled here only while another item is shown in the parent item's place.
void TTBView::ParentItemChanged(TTBCustomItem* sender, bool relayed, TTBItemChangeKind action, int index,
                                TTBCustomItem* item) {
    if (action == ickSubitemsChanged && sender == parentItem_ && !relayed) {
        UpdateCurParentItem();
    } else if (action == ickSubMenuImagesChanged && parentItem_ != curParentItem_) {
        InvalidateSizes();
        RootChanged(sender, relayed, action, index, item);
    }
}

void TTBView::InsertNotified(TTBCustomItem* sender, TTBCustomItem* item) {
    // The viewers of the root's children lie between the leading viewers (the second extra item
    // and its group's) and the trailing ones (the first extra item's children, then the chevron).
    const int rootEnd = ViewerCount() - trailingCount_;
    int start = 0;
    int end = rootEnd;
    int level = 0;
    TTBCustomItem* parent = curParentItem_;
    enum { kLeading, kRoot, kTrailing } region = kRoot;
    // The first extra item's children go among the trailing viewers unless that item is also the
    // shown root.
    if (sender == followedExtra1_ && sender != curParentItem_) {
        start = rootEnd;
        end = ExtraViewersEnd();
        parent = sender;
        region = kTrailing;
    } else if (sender != curParentItem_) {
        // A customizing view shows its groups closed.
        if (customizing_ || !(sender->ItemStyle() & tbisEmbeddedGroup)) return;
        // The run of the first viewer of the group (the sender) that lacks the new item.
        start = -1;
        // Looks for the first viewer of the group whose run lacks the item one level deeper. The
        // run is the following viewers with a deeper group level, and end is clamped to that
        // viewer's region.
        for (int i = 0; i < ViewerCount() && start < 0; ++i) {
            TTBItemViewer* g = Viewers(i);
            if (&g->Item() != sender) continue;
            int j = i + 1;
            bool has = false;
            while (j < ViewerCount() && Viewers(j)->GroupLevel() > g->GroupLevel()) {
                if (&Viewers(j)->Item() == item && Viewers(j)->GroupLevel() == g->GroupLevel() + 1) has = true;
                ++j;
            }
            if (!has) {
                region = i < leadingCount_ ? kLeading : i < rootEnd ? kRoot : kTrailing;
                start = i + 1;
                end = std::min(j, region == kLeading ? leadingCount_ : region == kRoot ? rootEnd : ExtraViewersEnd());
                level = g->GroupLevel() + 1;
            }
        }
        // Nothing is inserted when every viewer of the group already holds the item, or when the
        // level would pass kTBMaxGroupLevel.
        if (start < 0 || level > kTBMaxGroupLevel) return;
        parent = sender->EffectiveItem();
    }
    int at = end;
    // New viewers go before the viewer of the item's next sibling at the same level. With children
    // A, B, C and B inserted, sibling is 2, and the viewers land before C's. Otherwise they land
    // at end.
    const int sibling = parent ? parent->IndexOf(item) + 1 : 0;
    if (parent && sibling > 0 && sibling < parent->Count()) {
        const TTBCustomItem* next = parent->Items(sibling);
        for (int i = start; i < end; ++i) {
            if (&Viewers(i)->Item() == next && Viewers(i)->GroupLevel() == level) {
                at = i;
                break;
            }
        }
    }
    // The extra items' viewers stay out of the priority list and count as leading or trailing.
    const int inserted = InsertItemViewers(at, item, level, region == kRoot, NewViewersGetHighestPriority);
    // Growing the leading or trailing count keeps the root's range correct for later inserts and
    // deletes.
    if (region == kLeading) leadingCount_ += inserted;
    if (region == kTrailing) trailingCount_ += inserted;
}

void TTBView::RootChanged(TTBCustomItem* sender, bool relayed, TTBItemChangeKind action, int index,
                          TTBCustomItem* item) {
    switch (action) {
        case ickInserted:
            InvalidatePositions();
            InsertNotified(sender, item);
            break;
        case ickDeleted: {
            // A deleted item takes its viewer and the deeper-level run that follows it. i does not
            // advance after a deletion, so the next viewer is checked at the same index.
            for (int i = 0; i < ViewerCount();) {
                if (&Viewers(i)->Item() != item) {
                    ++i;
                    continue;
                }
                const int level = Viewers(i)->GroupLevel();
                DeleteViewer(i);
                while (i < ViewerCount() && Viewers(i)->GroupLevel() > level) DeleteViewer(i);
            }
            InvalidatePositions();
            break;
        }
        case ickSubitemsChanged:
            // Unrelayed subitem changes are left to ParentItemChanged.
            if (relayed) RecreateAllViewers();
            break;
        case ickBeginUpdate:
            BeginUpdate();
            break;
        case ickEndUpdate:
            EndUpdate();
            break;
        case ickInvalidate:
            for (auto& v : viewers_)
                if (&v->Item() == item) InvalidateViewer(v.get());
            break;
        case ickInvalidateAndResize:
            for (auto& v : viewers_)
                if (&v->Item() == item) v->SizeValid = false;
            InvalidatePositions();
            break;
        case ickRecreateViewers:
            InvalidatePositions();
            for (int i = 0; i < ViewerCount(); ++i)
                if (&Viewers(i)->Item() == item) RecreateViewerAt(i);
            break;
        case ickNameChanged:
            // A name change returns without revalidating positions.
            return;
        case ickSubMenuImagesChanged:
            // Image changes resize this view and each view in its chain of open popups.
            for (TTBView* v = this; v; v = v->openViewerView_) {
                v->InvalidateSizes();
                v->TryValidatePositions();
            }
            break;
    }
    // Every action except a name change ends with an attempt to revalidate positions.
    TryValidatePositions();
}

}  // namespace mosaro
