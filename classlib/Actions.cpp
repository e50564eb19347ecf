/*
 * Keeps each action's list of client links in step with each link's own action pointer, and
 * carries changes from an action to its links. Execute, Update and Change each reach clients only
 * through that list, which is walked from a copy because a handler may unlink links while it runs.
 * When an action is destroyed, it empties every link before telling it.
 */
#include "classlib/Actions.h"

#include <algorithm>

namespace mosaro {

TBasicAction::~TBasicAction() {
    // Each link is emptied before it hears of the end, so that its client may let go freely.
    while (!clients_.empty()) {
        TActionLink* link = clients_.back();
        clients_.pop_back();
        // Emptying the link first makes a later SetAction(nullptr) from the link's destructor
        // return early, so it never touches the list being emptied.
        link->action_ = nullptr;
        if (link->OnFree) link->OnFree();
    }
}

bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::Change() {
    // A client may let go of the action (or another client may) while being told.
    const std::vector<TActionLink*> links = clients_;
    // A link that was unlinked by an earlier handler in this pass is skipped.
    for (TActionLink* link : links)
        if (std::find(clients_.begin(), clients_.end(), link) != clients_.end() && link->OnChange) link->OnChange(this);
}

void TActionLink::SetAction(TBasicAction* action) {
    // Linking to the same action again returns here, so the link is never listed twice.
    if (action_ == action) return;
    if (action_) {
        auto& c = action_->clients_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    action_ = action;
    if (action_) action_->clients_.push_back(this);
}

template <typename T, typename V>
void TCustomAction::Store(T& field, std::type_identity_t<V> v, void (TActionLink::*offer)(V)) {
    // An unchanged value offers nothing to the links.
    if (field == v) return;
    const std::vector<TActionLink*> links = clients_;
    // A link dropped by an earlier offer is skipped, as in Change.
    for (TActionLink* link : links)
        if (IsClient(link)) (link->*offer)(v);
    field = v;
}

void TCustomAction::SetCaption(const std::string& v) { Store(caption_, v, &TActionLink::SetCaption); }
void TCustomAction::SetChecked(bool v) { Store(checked_, v, &TActionLink::SetChecked); }
void TCustomAction::SetEnabled(bool v) { Store(enabled_, v, &TActionLink::SetEnabled); }
void TCustomAction::SetHelpContext(int v) { Store(helpContext_, v, &TActionLink::SetHelpContext); }
void TCustomAction::SetHint(const std::string& v) { Store(hint_, v, &TActionLink::SetHint); }
void TCustomAction::SetImageIndex(int v) { Store(imageIndex_, v, &TActionLink::SetImageIndex); }
void TCustomAction::SetShortCut(uint16_t v) { Store(shortCut_, v, &TActionLink::SetShortCut); }
void TCustomAction::SetVisible(bool v) { Store(visible_, v, &TActionLink::SetVisible); }

bool TCustomAction::IsClient(const TActionLink* link) const {
    return std::find(clients_.begin(), clients_.end(), link) != clients_.end();
}

bool TCustomAction::DoHint(std::string& hintText) {
    // With no OnHint assigned, the hint text is left as it is and may always be shown.
    bool canShow = true;
    if (OnHint) OnHint(hintText, canShow);
    return canShow;
}

}  // namespace mosaro
