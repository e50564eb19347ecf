/*
 * Implements the item tree that views display: an item owns its ordered children, and a child
 * hears about tree changes through its parent's notification list. Insert, Delete and Move tell
 * the listeners about each change. Insert and Move wrap theirs in BeginUpdate and EndUpdate.
 * Property setters call Change, which asks the parent's listeners to repaint or re-lay out the
 * item. DoNotify passes notifications up through embedded groups and through the items that link
 * to this one's children. IsShortCut walks down the tree, opening popups on the way, and clicks
 * the item bound to a key.
 */
#include "toolbars/TBItem.h"

#include <algorithm>

#include "toolbars/TBImageList.h"
#include "toolbars/TBShortCut.h"
#include "toolbars/TBText.h"

namespace mosaro {

namespace {

// The highest depth a notification reaches through RelayUp; each step up adds one, so a chain of
// embedded groups or links ends after 11 relays.
constexpr int kMaxRelayDepth = 11;
// How many LinkSubitems jumps one shortcut search may follow; ordinary descent into children is
// not counted.
constexpr int kMaxShortCutLinkDepth = 25;
// IsShortCut makes at most four walks (restart 0 to 3) before giving up.
constexpr int kMaxShortCutRestarts = 3;
// Option bits that change how an item looks or is sized; RecalcEffectiveOptions re-lays out the
// item only when one of these changes.
constexpr TTBItemOptions kVisualOptions = tboDefault | tboDropdownArrow | tboImageAboveCaption | tboNoRotation |
                                          tboSameWidth | tboToolbarStyle | tboToolbarSize;

// ToolbarSize has meaning only with ToolbarStyle: 0x200 alone becomes 0, while 0x300 stays 0x300.
TTBItemOptions FilterOptions(TTBItemOptions o) {
    if (!(o & tboToolbarStyle)) o &= static_cast<TTBItemOptions>(~tboToolbarSize);
    return o;
}

}  // namespace

TTBCustomItem::TTBCustomItem(TComponent* owner) : TComponent(owner) { TBObjectCreated(); }

// Removal handlers run first, while the item is still whole and Destroying() is already true. Each
// handler is popped before it is called, so a handler that unregisters itself does not stop the
// loop.
TTBCustomItem::~TTBCustomItem() {
    destroying_ = true;
    while (!removal_.empty()) {
        const TTBItemRemovedProc handler = removal_.back();
        removal_.pop_back();
        handler(this);
    }
    // Keeps a queued deferred click from reaching this item after it is freed.
    RemoveFromClickQueue(this);
    Clear();
    if (parent_) parent_->Remove(this);
    // Items that show this one's children only lose the link; they are not ours to free.
    while (!linkParents_.empty()) linkParents_.back()->SetLinkSubitems(nullptr);
    // Takes this item out of its link target's reverse list, so the target's notifications stop
    // relaying to it.
    if (linkSubitems_) RemoveFromList(linkSubitems_->linkParents_, this);
    actionLink_.reset();
    imagesLink_.reset();
    subMenuImagesLink_.reset();
    notify_.clear();
    TBObjectDestroyed();
}

// Bounds-checked access; an index outside 0..Count()-1 throws ETBItemError.
TTBCustomItem* TTBCustomItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw ETBItemError(kTBItemIndexError);
    return items_[static_cast<std::size_t>(index)];
}

// Linear search; returns -1 when the item is not a child.
int TTBCustomItem::IndexOf(const TTBCustomItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// The checks run in order: null, already parented, would form a cycle, then index. Index may equal
// Count(), which appends.
void TTBCustomItem::Insert(int index, TTBCustomItem* item) {
    if (!item) throw ETBItemError(kTBItemIndexError);
    if (item->parent_) throw ETBItemError(kTBItemInsertedError);
    // An item cannot become a child of itself or of one of its own descendants.
    for (TTBCustomItem* p = this; p; p = p->parent_)
        if (p == item) throw ETBItemError(kTBItemInsertedError);
    if (index < 0 || index > Count()) throw ETBItemError(kTBItemIndexError);
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    // The views get End even when a handler raises, so that none stays locked.
    Notify(ickBeginUpdate, -1, nullptr);
    try {
        Notify(ickInserted, index, item);
        // Runs after parent_ is set, so the new child inherits from this item's effective options.
        item->RecalcEffectiveOptions();
    } catch (...) {
        Notify(ickEndUpdate, -1, nullptr);
        throw;
    }
    Notify(ickEndUpdate, -1, nullptr);
}

// Takes the child out without freeing it. There is no Begin/End bracket, and parent_ is cleared
// even if a handler already detached the child.
void TTBCustomItem::Delete(int index) {
    if (index < 0 || index >= Count()) throw ETBItemError(kTBItemIndexError);
    TTBCustomItem* item = items_[static_cast<std::size_t>(index)];
    // Listeners hear of the deletion while the child is still at Index.
    Notify(ickDeleted, index, item);
    // A handler may have moved things: remove the item wherever it is now.
    const int now = IndexOf(item);
    if (now >= 0) items_.erase(items_.begin() + now);
    item->parent_ = nullptr;
}

void TTBCustomItem::Remove(TTBCustomItem* item) {
    const int i = IndexOf(item);
    if (i >= 0) Delete(i);
}

void TTBCustomItem::Clear() {
    // Each leaves the list first: one whose own event runs goes once the event has returned.
    while (!items_.empty()) {
        TTBCustomItem* last = items_.back();
        Remove(last);
        FreeComponent(last);
    }
}

// NewIndex is the position in the final list. For example, with [A,B,C], Move(0,2) deletes A to
// get [B,C], then inserts it at 2 to get [B,C,A]. The outer bracket makes views see one update.
void TTBCustomItem::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    if (curIndex < 0 || curIndex >= Count() || newIndex < 0 || newIndex >= Count())
        throw ETBItemError(kTBItemIndexError);
    TTBCustomItem* item = items_[static_cast<std::size_t>(curIndex)];
    Notify(ickBeginUpdate, -1, nullptr);
    try {
        Delete(curIndex);
        Insert(newIndex, item);
    } catch (...) {
        Notify(ickEndUpdate, -1, nullptr);
        throw;
    }
    Notify(ickEndUpdate, -1, nullptr);
}

// --- Properties ------------------------------------------------------------------------------

void TTBCustomItem::SetCaption(const std::string& v) {
    if (caption_ == v) return;
    caption_ = v;
    // A caption change can change the item's size, so layout is redone.
    Change(true);
}

void TTBCustomItem::SetChecked(bool v) {
    if (checked_ == v) return;
    checked_ = v;
    // A check mark only needs a repaint; TurnSiblingsOff then unchecks the rest of the group
    // without recursing, since it only sets false.
    Change(false);
    if (v) TurnSiblingsOff();
}

void TTBCustomItem::SetDisplayMode(TTBItemDisplayMode v) {
    if (displayMode_ == v) return;
    displayMode_ = v;
    Change(true);
}

void TTBCustomItem::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    EnabledChanged();
}

void TTBCustomItem::SetGroupIndex(int v) {
    if (groupIndex_ == v) return;
    groupIndex_ = v;
    // A checked item moving into a new group unchecks that group's other members.
    if (checked_) TurnSiblingsOff();
}

void TTBCustomItem::SetImageIndex(int v) {
    if (imageIndex_ == v) return;
    // Layout changes only when the item gains or loses an image: -1 to 3 resizes, 2 to 5 just
    // repaints.
    const bool needResize = (imageIndex_ < 0) != (v < 0);
    imageIndex_ = v;
    Change(needResize);
}

ITBImageList* TTBCustomItem::Images() const { return imagesLink_ ? imagesLink_->List() : nullptr; }

ITBImageList* TTBCustomItem::SubMenuImages() const {
    return subMenuImagesLink_ ? subMenuImagesLink_->List() : nullptr;
}

void TTBCustomItem::SetImages(ITBImageList* v) {
    ITBImageList* old = Images();
    if (old == v) return;
    // Resize when either list is null or the image sizes differ.
    const bool resize = !old || !v || old->Width() != v->Width() || old->Height() != v->Height();
    if (!imagesLink_) {
        imagesLink_ = std::make_unique<TTBImageChangeLink>();
        // A change of the list re-lays out only when its image size changed.
        imagesLink_->OnChange = [this] {
            TTBImageChangeLink& link = *imagesLink_;
            ITBImageList* list = link.List();
            if (list->Width() != link.Width || list->Height() != link.Height) {
                link.Width = list->Width();
                link.Height = list->Height();
                Change(true);
            } else {
                Change(false);
            }
        };
        // A freed list always re-lays out the item.
        imagesLink_->OnFree = [this] { Change(true); };
    }
    imagesLink_->SetList(v);
    Change(resize);
}

// Submenu images affect the popups of this item's children, so its own listeners are told instead
// of calling Change.
void TTBCustomItem::SetSubMenuImages(ITBImageList* v) {
    if (SubMenuImages() == v) return;
    if (!subMenuImagesLink_) {
        subMenuImagesLink_ = std::make_unique<TTBImageChangeLink>();
        subMenuImagesLink_->OnChange = [this] {
            subMenuImagesLink_->Width = subMenuImagesLink_->List()->Width();
            subMenuImagesLink_->Height = subMenuImagesLink_->List()->Height();
            Notify(ickSubMenuImagesChanged, -1, nullptr);
        };
        subMenuImagesLink_->OnFree = [this] { Notify(ickSubMenuImagesChanged, -1, nullptr); };
    }
    subMenuImagesLink_->SetList(v);
    Notify(ickSubMenuImagesChanged, -1, nullptr);
}

void TTBCustomItem::SetInheritOptions(bool v) {
    if (inheritOptions_ == v) return;
    inheritOptions_ = v;
    RecalcEffectiveOptions();
}

void TTBCustomItem::SetMaskOptions(TTBItemOptions v) {
    if (maskOptions_ == v) return;
    maskOptions_ = v;
    RecalcEffectiveOptions();
}

void TTBCustomItem::SetOptions(TTBItemOptions v) {
    v = FilterOptions(v);
    if (options_ == v) return;
    options_ = v;
    RecalcEffectiveOptions();
}

void TTBCustomItem::SetRadioItem(bool v) {
    if (radioItem_ == v) return;
    radioItem_ = v;
    Change(false);
}

void TTBCustomItem::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    Change(true);
}

void TTBCustomItem::SetLinkSubitems(TTBCustomItem* v) {
    // Linking an item to itself is treated as no link. The target keeps a reverse list
    // (linkParents_) that this setter maintains.
    if (v == this) v = nullptr;
    if (linkSubitems_ == v) return;
    if (linkSubitems_) RemoveFromList(linkSubitems_->linkParents_, this);
    linkSubitems_ = v;
    if (v) AddToList(v->linkParents_, this);
    Notify(ickSubitemsChanged, -1, nullptr);
}

void TTBCustomItem::SetName(const std::string& name) {
    if (name == Name()) return;
    TComponent::SetName(name);
    // The parent's listeners hear of the rename with this item as Item.
    if (parent_) parent_->Notify(ickNameChanged, -1, this);
}

// For example, a parent's effective 0x105 gives 0x104 inherited, because Default is never
// inherited. A mask of 0x004 leaves 0x100, and options 0x200 make 0x300, which FilterOptions
// keeps. An unchanged value stops the walk, since the children's inputs are then unchanged too.
void TTBCustomItem::RecalcEffectiveOptions() {
    const TTBItemOptions inherited =
        (inheritOptions_ && parent_) ? static_cast<TTBItemOptions>(parent_->effectiveOptions_ & ~tboDefault) : 0;
    const TTBItemOptions value =
        FilterOptions(static_cast<TTBItemOptions>((inherited & ~maskOptions_) | options_));
    if (value == effectiveOptions_) return;
    const TTBItemOptions changed = value ^ effectiveOptions_;
    effectiveOptions_ = value;
    if (changed & kVisualOptions) Change(true);
    // Only children that inherit are recalculated; others keep their own options.
    for (TTBCustomItem* child : items_)
        if (child->inheritOptions_) child->RecalcEffectiveOptions();
}

// --- Notifications ---------------------------------------------------------------------------

void TTBCustomItem::RegisterNotification(TTBItemChangedProc handler) {
    // Registrations are counted: the same handler twice needs two unregisters.
    for (auto& e : notify_) {
        if (e.Handler == handler) {
            ++e.RefCount;
            return;
        }
    }
    notify_.push_back({handler, 1});
}

void TTBCustomItem::UnregisterNotification(TTBItemChangedProc handler) {
    for (auto it = notify_.begin(); it != notify_.end(); ++it) {
        if (it->Handler == handler) {
            if (--it->RefCount == 0) notify_.erase(it);
            // Releases the vector's storage once the last handler is gone.
            if (notify_.empty()) std::vector<NotifyEntry>().swap(notify_);
            return;
        }
    }
}

// Removal handlers are not counted; a second registration of the same handler is ignored.
void TTBCustomItem::RegisterRemoval(TTBItemRemovedProc handler) {
    if (std::find(removal_.begin(), removal_.end(), handler) == removal_.end()) removal_.push_back(handler);
}

void TTBCustomItem::UnregisterRemoval(TTBItemRemovedProc handler) {
    const auto it = std::find(removal_.begin(), removal_.end(), handler);
    if (it != removal_.end()) removal_.erase(it);
}

void TTBCustomItem::Notify(TTBItemChangeKind action, int index, TTBCustomItem* item) {
    DoNotify(action, index, item, this, 0, false);
}

void TTBCustomItem::RelayUp(TTBItemChangeKind action, int index, TTBCustomItem* item, TTBCustomItem* relayer,
                            int depth, bool relayed) {
    // Only embedded groups pass notifications up, because their children appear in the parent's
    // views. The first relayer stays the sender the whole way up.
    if (depth < kMaxRelayDepth && (itemStyle_ & tbisEmbeddedGroup) && parent_)
        parent_->DoNotify(action, index, item, relayed ? relayer : this, depth + 1, true);
}

// Relays go up first, then through every item that links to this one, and this item's own handlers
// run last.
void TTBCustomItem::DoNotify(TTBItemChangeKind action, int index, TTBCustomItem* item, TTBCustomItem* relayer,
                             int depth, bool relayed) {
    RelayUp(action, index, item, relayer, depth, relayed);
    // A copy: a handler may change the link parents.
    const std::vector<TTBCustomItem*> links = linkParents_;
    for (TTBCustomItem* link : links)
        if (link != parent_) link->RelayUp(action, index, item, relayed ? relayer : link, depth, relayed);
    // Handlers get true when the notification started at another item.
    const bool fromOther = relayer != this;
    std::size_t i = 0;
    while (i < notify_.size()) {
        const TTBItemChangedProc handler = notify_[i].Handler;
        handler(relayer, fromOther, action, index, item);
        // The index only advances if the same handler is still at i. If a handler unregistered
        // itself, the next entry has slid into i and still gets called.
        if (i < notify_.size() && notify_[i].Handler == handler) ++i;
    }
}

void TTBCustomItem::Change(bool needResize) {
    // A change goes to the parent's listeners, whose views show this item; a root item without a
    // parent tells no one.
    if (parent_) parent_->Notify(needResize ? ickInvalidateAndResize : ickInvalidate, -1, this);
}

// --- Commands ------------------------------------------------------------------------------

std::string TTBCustomItem::GetShortCutText() const {
    // "Open\tCtrl+O" gives "Ctrl+O"; "Open\t" ends in its tab, so the text comes from shortCut_.
    const auto tab = caption_.find('\t');
    if (tab != std::string::npos && tab + 1 < caption_.size()) return caption_.substr(tab + 1);
    return ShortCutToText(shortCut_);
}

void TTBCustomItem::TurnSiblingsOff() {
    // Group 0 means no radio group.
    if (groupIndex_ == 0 || !parent_) return;
    // A copy, since SetChecked notifications may change the parent's list.
    const std::vector<TTBCustomItem*> siblings = parent_->items_;
    for (TTBCustomItem* s : siblings)
        if (s != this && s->groupIndex_ == groupIndex_) s->SetChecked(false);
}

void TTBCustomItem::DoPopup(TTBCustomItem* sender, bool fromLink) {
    // A combo item is never clicked from here; any other item is clicked when RaiseEvent returns
    // true.
    if (RaiseEvent(*this, OnPopup, sender, fromLink) && !(itemStyle_ & tbisCombo)) Click();
}

void TTBCustomItem::Click() {
    if (!enabled_) return;
    // AutoCheck toggles the mark before the action or handler runs.
    if (autoCheck_) SetChecked(!checked_);
    if (TBasicAction* action = Action()) {
        const TTBActionExecute* fromAction = OnClick.target<TTBActionExecute>();
        // The action runs directly when OnClick is empty or was taken from this same action; any
        // other OnClick runs instead of the action.
        if (!OnClick || (fromAction && fromAction->Action == action)) {
            // The link is the item's; the action outlives the call of its own command.
            action->Execute();
            return;
        }
    }
    // A handler may free this item (a command that rebuilds the menus): nothing of the item is
    // touched after the call.
    RaiseEvent(*this, OnClick, this);
}

namespace {

struct ShortCutHit {
    TTBCustomItem* Item = nullptr;
    TTBCustomItem* Parent = nullptr;
    // Next stays null when Item is a direct child of the search start.
    TTBCustomItem* Next = nullptr;  // the child of the search start under which Item lies
};

// Depth first through the children of Node (of its link target when it has one).
bool FindShortCut(TTBCustomItem* node, uint16_t shortCut, int linkDepth, ShortCutHit& hit) {
    TTBCustomItem* eff = node;
    if (node->LinkSubitems()) {
        // Only link jumps count toward the limit, and at the limit the link's children are not
        // searched.
        if (linkDepth >= kMaxShortCutLinkDepth) return false;
        eff = node->LinkSubitems();
        ++linkDepth;
    }
    for (int i = 0; i < eff->Count(); ++i) {
        TTBCustomItem* child = eff->Items(i);
        // A child's own shortcut is checked before its descendants.
        if (child->ShortCut() == shortCut) {
            hit.Item = child;
            hit.Parent = eff;
            return true;
        }
        if (FindShortCut(child, shortCut, linkDepth, hit)) return true;
    }
    return false;
}

ShortCutHit SearchFrom(TTBCustomItem* node, uint16_t shortCut) {
    ShortCutHit hit;
    // Shortcut 0 never matches anything.
    if (shortCut == 0) return hit;
    TTBCustomItem* eff = node->EffectiveItem();
    // Starting through a link counts as one jump.
    const int linkDepth = eff != node ? 1 : 0;
    for (int i = 0; i < eff->Count(); ++i) {
        TTBCustomItem* child = eff->Items(i);
        if (child->ShortCut() == shortCut) return {child, eff, nullptr};
        if (FindShortCut(child, shortCut, linkDepth, hit)) {
            hit.Next = child;
            return hit;
        }
    }
    return {};
}

}  // namespace

TTBCustomItem* TTBCustomItem::FindItemByShortCut(uint16_t shortCut, TTBCustomItem*& parent) {
    const ShortCutHit hit = SearchFrom(this, shortCut);
    // Parent is null when nothing is found.
    parent = hit.Parent;
    return hit.Item;
}

bool TTBCustomItem::IsShortCut(uint16_t key, TShiftState shift) {
    const uint16_t shortCut = MakeShortCut(key, shift);
    for (int restart = 0; restart <= kMaxShortCutRestarts; ++restart) {
        // Each walk first checks that some match still exists under this item.
        if (!SearchFrom(this, shortCut).Item) return false;
        TTBCustomItem* node = this;
        TTBCustomItem* found = nullptr;
        for (;;) {
            if (!node->Enabled()) return false;
            TTBCustomItem* eff = node->EffectiveItem();
            // Lets linked actions update the children's enabled state before it is tested.
            for (int i = 0; i < eff->Count(); ++i) eff->Items(i)->InitiateAction();
            if (!(node->ItemStyle() & tbisEmbeddedGroup)) {
                // Popup handlers may fill a submenu. The link target fires first with FromLink
                // true, then the node itself.
                if (node->LinkSubitems()) node->LinkSubitems()->DoPopup(node, true);
                node->DoPopup(node, false);
            }
            // Handlers may have rebuilt the tree: only what a new search finds is used.
            const ShortCutHit hit = SearchFrom(node, shortCut);
            // If the tree changed so the path is gone, the walk restarts from this item.
            if (!hit.Item) break;
            if (!hit.Next) {
                found = hit.Item;
                break;
            }
            node = hit.Next;
        }
        if (found) {
            // An item that is disabled when reached is not clicked, and the key counts as
            // unhandled.
            if (!found->Enabled()) return false;
            found->Click();
            return true;
        }
    }
    return false;
}

// --- Subclasses ----------------------------------------------------------------------------

TTBSubmenuItem::TTBSubmenuItem(TComponent* owner) : TTBCustomItem(owner) {
    // Marks the item as having a submenu, keeping the default bits.
    SetItemStyle(ItemStyle() | tbisSubmenu);
}

TTBSeparatorItem::TTBSeparatorItem(TComponent* owner) : TTBCustomItem(owner) {
    // Separators cannot be selected and do not repaint on selection or hover; they are marked
    // separator and not-a-button.
    SetItemStyle(static_cast<uint16_t>((ItemStyle() & ~(tbisSelectable | tbisRedrawOnSelChange |
                                                        tbisRedrawOnMouseOverChange)) |
                                       tbisSeparator | tbisNotButton));
}

void TTBSeparatorItem::SetBlank(bool v) {
    if (blank_ == v) return;
    blank_ = v;
    // Blank only alters drawing, so a repaint is enough.
    Change(false);
}

TTBGroupItem::TTBGroupItem(TComponent* owner) : TTBCustomItem(owner) {
    // Not selectable itself; the embedded-group bit makes RelayUp pass its notifications to its
    // parent.
    SetItemStyle(static_cast<uint16_t>((ItemStyle() & ~tbisSelectable) | tbisEmbeddedGroup));
}

}  // namespace mosaro
