#include "toolbars/TBControlItem.h"

namespace mosaro {

TTBControlItem::TTBControlItem(TComponent* owner) : TTBCustomItem(owner) {
    SetItemStyle(static_cast<uint16_t>((ItemStyle() & ~tbisSelectable) | tbisNotButton));
}

TTBControlItem::TTBControlItem(TComponent* owner, TControl* control) : TTBControlItem(owner) { Take(control); }

TTBControlItem::~TTBControlItem() {
    // The control goes with the item (it is one of the item's components) unless it is to stay.
    if (TControl* c = Control(); c && dontFreeControl_) RemoveComponent(c);
}

TControl* TTBControlItem::Control() const {
    // A control freed elsewhere has left the item's components: the item no longer has it. The
    // pointer is only compared, never followed, until it is found there.
    if (!control_) return nullptr;
    for (int i = 0; i < ComponentCount(); ++i)
        if (Components(i) == control_) return control_;
    return nullptr;
}

void TTBControlItem::Take(TControl* control) {
    control_ = control;
    if (control_) InsertComponent(control_);
}

void TTBControlItem::SetControl(TControl* control) {
    TControl* old = Control();
    if (old == control) return;
    if (old) RemoveComponent(old);
    Take(control);
    Change(true);
}

}  // namespace mosaro
