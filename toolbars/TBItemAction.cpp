// The action binding of items: an item follows its action's caption, state, hint, image and
// shortcut, and its click runs the action's command.
#include "toolbars/TBItem.h"

namespace mosaro {

namespace {

// The link's action seen as a TCustomAction; the linked-property checks below read the action's
// values through it.
TCustomAction* CustomOf(const TActionLink& link) { return dynamic_cast<TCustomAction*>(link.Action()); }

}  // namespace

// With no link there is no action, so this returns nullptr.
TBasicAction* TTBCustomItem::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

// A null action drops the link but leaves every property the item copied earlier. Any other action
// reuses the one link, so its change handler is made only once.
void TTBCustomItem::SetAction(TBasicAction* action) {
    if (!action) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_) {
        actionLink_ = CreateActionLink();
        // The handler captures this. That is sound because the item owns the link through
        // actionLink_. Changes sent by an action other than the one linked now are ignored.
        actionLink_->OnChange = [this](TBasicAction* sender) {
            if (sender == Action()) ActionChange(sender, false);
        };
    }
    actionLink_->SetAction(action);
    // With checkDefaults false, every property is overwritten from the new action at once, and so
    // is OnClick.
    ActionChange(action, false);
}

// Makes a link bound to this item. The link pushes the action's later changes into the item
// through client_.
std::unique_ptr<TTBCustomItemActionLink> TTBCustomItem::CreateActionLink() {
    return std::make_unique<TTBCustomItemActionLink>(*this);
}

void TTBCustomItem::InitiateAction() {
    // Asks the linked action to refresh its state. An item without a link does nothing.
    if (actionLink_) actionLink_->Update();
}

// With checkDefaults false, every property is copied. With true, only properties still at their
// default are filled in: empty caption, unchecked, enabled, help context 0, empty hint, image -1,
// shortcut 0, visible, no click. For example, a caption of "Open" is kept, but an enabled item
// takes the action's Enabled value. An action that is not a TCustomAction changes nothing.
void TTBCustomItem::ActionChange(TBasicAction* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || Caption().empty()) SetCaption(action->Caption());
    if (!checkDefaults || !Checked()) SetChecked(action->Checked());
    if (!checkDefaults || Enabled()) SetEnabled(action->Enabled());
    if (!checkDefaults || HelpContext() == 0) SetHelpContext(action->HelpContext());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || ImageIndex() == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || ShortCut() == 0) SetShortCut(action->ShortCut());
    if (!checkDefaults || Visible()) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) {
        if (action->OnExecute) {
            // The click is wrapped in TTBActionExecute so that IsOnExecuteLinked can later tell,
            // by the stored callable's type, that this click came from the action.
            OnClick = TTBActionExecute{action, action->OnExecute};
        } else {
            // An action without OnExecute leaves the item with no click handler.
            OnClick = nullptr;
        }
    }
}

// --- The link --------------------------------------------------------------------------------

bool TTBCustomItemActionLink::IsCaptionLinked() const {
    // Each Is*Linked check passes only while the base rule allows it and the item's value still
    // equals the action's. Once the item's caption is set to something else, later caption changes
    // of the action stop reaching it.
    return TActionLink::IsCaptionLinked() && client_.Caption() == CustomOf(*this)->Caption();
}
bool TTBCustomItemActionLink::IsCheckedLinked() const {
    return TActionLink::IsCheckedLinked() && client_.Checked() == CustomOf(*this)->Checked();
}
bool TTBCustomItemActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && client_.Enabled() == CustomOf(*this)->Enabled();
}
bool TTBCustomItemActionLink::IsHelpContextLinked() const {
    return TActionLink::IsHelpContextLinked() && client_.HelpContext() == CustomOf(*this)->HelpContext();
}
bool TTBCustomItemActionLink::IsHintLinked() const {
    return TActionLink::IsHintLinked() && client_.Hint() == CustomOf(*this)->Hint();
}
bool TTBCustomItemActionLink::IsImageIndexLinked() const {
    return TActionLink::IsImageIndexLinked() && client_.ImageIndex() == CustomOf(*this)->ImageIndex();
}
bool TTBCustomItemActionLink::IsShortCutLinked() const {
    return TActionLink::IsShortCutLinked() && client_.ShortCut() == CustomOf(*this)->ShortCut();
}
bool TTBCustomItemActionLink::IsVisibleLinked() const {
    return TActionLink::IsVisibleLinked() && client_.Visible() == CustomOf(*this)->Visible();
}
bool TTBCustomItemActionLink::IsOnExecuteLinked() const {
    if (!TActionLink::IsOnExecuteLinked()) return false;
    // target returns nullptr when OnClick holds another callable type, so a click handler set on
    // the item directly is never counted as linked.
    const TTBActionExecute* fromAction = client_.OnClick.target<TTBActionExecute>();
    return fromAction && fromAction->Action == Action();
}

void TTBCustomItemActionLink::SetCaption(const std::string& v) {
    // Each setter forwards a value only while its property is linked, as checked above; otherwise
    // the item keeps its own value.
    if (IsCaptionLinked()) client_.SetCaption(v);
}
void TTBCustomItemActionLink::SetChecked(bool v) {
    if (IsCheckedLinked()) client_.SetChecked(v);
}
void TTBCustomItemActionLink::SetEnabled(bool v) {
    if (IsEnabledLinked()) client_.SetEnabled(v);
}
void TTBCustomItemActionLink::SetHelpContext(int v) {
    if (IsHelpContextLinked()) client_.SetHelpContext(v);
}
void TTBCustomItemActionLink::SetHint(const std::string& v) {
    if (IsHintLinked()) client_.SetHint(v);
}
void TTBCustomItemActionLink::SetImageIndex(int v) {
    if (IsImageIndexLinked()) client_.SetImageIndex(v);
}
void TTBCustomItemActionLink::SetShortCut(uint16_t v) {
    if (IsShortCutLinked()) client_.SetShortCut(v);
}
void TTBCustomItemActionLink::SetVisible(bool v) {
    if (IsVisibleLinked()) client_.SetVisible(v);
}

}  // namespace mosaro
