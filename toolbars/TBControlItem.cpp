#include "toolbars/TBControlItem.h"

namespace mosaro {

TTBControlItem::TTBControlItem(TComponent* owner) : TTBCustomItem(owner) {
    SetItemStyle(static_cast<uint16_t>((ItemStyle() & ~tbisSelectable) | tbisNotButton));
}

TTBControlItem::TTBControlItem(TComponent* owner, TControl* control) : TTBControlItem(owner) { Take(control); }

TTBControlItem::~TTBControlItem() {
    TControl* c = control_;
    if (!c) return;
    // The control's leaving the toolbar (or being freed) no longer finds this item.
    c->RemoveFreeNotification(this);
    control_ = nullptr;
    if (dontFreeControl_) {
        if (owned_) RemoveComponent(c);
    } else if (!owned_) {
        // An owned control goes with the item's components; another as any held component does
        // (after its own event, when one of its events ended the toolbar).
        FreeComponent(c);
    }
}

TControl* TTBControlItem::Control() const { return control_; }

void TTBControlItem::Take(TControl* control) {
    control_ = control;
    owned_ = control_ && !control_->Owner();
    if (owned_) InsertComponent(control_);
    if (control_) control_->FreeNotification(this);
}

void TTBControlItem::Forget() {
    if (!control_) return;
    control_->RemoveFreeNotification(this);
    if (owned_) RemoveComponent(control_);
    control_ = nullptr;
    owned_ = false;
}

void TTBControlItem::ReleaseControl() { Forget(); }

void TTBControlItem::SetControl(TControl* control) {
    if (control_ == control) return;
    Forget();
    Take(control);
    Change(true);
}

void TTBControlItem::Notification(TComponent* component, bool inserted) {
    TTBCustomItem::Notification(component, inserted);
    if (inserted || !control_ || component != static_cast<TComponent*>(control_)) return;
    // Freed elsewhere: only the pointer is left, and it is not followed.
    control_ = nullptr;
    owned_ = false;
    if (!Destroying()) Change(true);
}

std::vector<TTBControlItem*> ControlItemsOf(TTBCustomItem& root, const TControl* control) {
    std::vector<TTBControlItem*> found;
    std::vector<TTBCustomItem*> pending{&root};
    while (!pending.empty()) {
        TTBCustomItem* item = pending.back();
        pending.pop_back();
        if (auto* ci = dynamic_cast<TTBControlItem*>(item); ci && control && ci->Control() == control)
            found.push_back(ci);
        for (int i = item->Count(); i-- > 0;) pending.push_back(item->Items(i));
    }
    return found;
}

}  // namespace mosaro
