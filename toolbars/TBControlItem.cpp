#include "toolbars/TBControlItem.h"

namespace mosaro {

TTBControlItem::TTBControlItem(TComponent* owner) : TTBCustomItem(owner) {
    SetItemStyle(static_cast<uint16_t>((ItemStyle() & ~tbisSelectable) | tbisNotButton));
}

TTBControlItem::TTBControlItem(TComponent* owner, TControl* control) : TTBControlItem(owner) { Take(control); }

TTBControlItem::~TTBControlItem() {
    TControl* c = Control();
    // The control's leaving the toolbar no longer finds this item.
    control_ = nullptr;
    if (!c) return;
    if (dontFreeControl_) {
        if (owned_) RemoveComponent(c);
    } else if (!owned_) {
        // An owned control goes with the item's components.
        delete c;
    }
}

TControl* TTBControlItem::Control() const {
    if (!control_ || !owned_) return control_;
    // A control freed elsewhere has left the item's components: the item no longer has it. The
    // pointer is only compared, never followed, until it is found there.
    for (int i = 0; i < ComponentCount(); ++i)
        if (Components(i) == control_) return control_;
    return nullptr;
}

void TTBControlItem::Take(TControl* control) {
    control_ = control;
    owned_ = control_ && !control_->Owner();
    if (owned_) InsertComponent(control_);
}

void TTBControlItem::ReleaseControl() {
    if (TControl* c = Control(); c && owned_) RemoveComponent(c);
    control_ = nullptr;
    owned_ = false;
}

void TTBControlItem::SetControl(TControl* control) {
    TControl* old = Control();
    if (old == control) return;
    if (old && owned_) RemoveComponent(old);
    Take(control);
    Change(true);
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
