/*
 * Implements copying between persistent objects and the ownership and lifetime bookkeeping of
 * components. Assign hands the work to the source's AssignTo, which by default ends in
 * EConvertError naming both classes. Each component keeps its owned list, a two-way
 * free-notification list and a chain of open event scopes. The destructor detaches its scopes and
 * any queued release, notifies, frees what it owns, then leaves its owner. FreeComponent and
 * TEventScope's destructor send busy components to the application's release queue instead of
 * deleting them.
 */
#include "classlib/Persistent.h"

#include <algorithm>

#include "classlib/Application.h"

namespace mosaro {

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const { dest.AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
    const std::string from = source ? source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Deleted outright under its own event: the scopes still open learn it is gone.
    for (TEventScope* scope = events_; scope; scope = scope->outer_) scope->component_ = nullptr;
    // A release still waiting finds nothing left to free.
    if (queuedRelease_) *queuedRelease_ = nullptr;
    // Those that asked are told first (each one's registration undone before it hears), so that
    // nothing this component frees next finds them still pointing at it.
    while (!freeNotifies_.empty()) {
        // Each link is dropped on both sides before Notification runs, so a handler calling
        // RemoveFreeNotification(this) finds nothing left to erase and the loop still ends.
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        std::erase(other->freeNotifies_, this);
        other->Notification(this, false);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) != freeNotifies_.end()) return;
    freeNotifies_.push_back(component);
    component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    std::erase(freeNotifies_, component);
    std::erase(component->freeNotifies_, this);
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    // Only the components already owned hear of the newcomer; the newcomer is not told about
    // itself.
    for (TComponent* c : components_)
        if (c != component) c->Notification(component, true);
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return;
    components_.erase(it);
    component->owner_ = nullptr;
    // The component has already left the list, so only its remaining siblings are notified.
    for (TComponent* c : components_) c->Notification(component, false);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Removing first clears owner_, so the freed component's destructor does not search this
        // list again, and the loop still advances when FreeComponent only queues a busy component.
        RemoveComponent(last);
        FreeComponent(last);
    }
}

TEventScope::~TEventScope() {
    // Null when the component was deleted outright while this scope was open.
    if (!component_) return;
    component_->events_ = outer_;
    // The release waits for the outermost scope, and only happens if freeing was asked for while
    // busy.
    if (outer_ || !component_->freeAfterEvents_) return;
    component_->freeAfterEvents_ = false;
    Application().Release(component_);
}

void FreeComponent(TComponent* component) {
    if (!component) return;
    // A busy component is queued and deleted after its last event returns.
    if (component->InEvent())
        Application().Release(component);
    else
        delete component;
}

}  // namespace mosaro
