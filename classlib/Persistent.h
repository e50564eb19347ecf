// TPersistent (copying between related classes) and TComponent (ownership trees).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

class TEventScope;
class TFiler;

class TPersistent {
public:
    virtual ~TPersistent() = default;

    // Copies Source into this object. The default asks Source to assign itself to us
    // (AssignTo); when neither side knows the other, EConvertError is raised.
    virtual void Assign(const TPersistent& source);
    virtual std::string ClassName() const { return "TPersistent"; }

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;

    virtual void AssignTo(TPersistent& dest) const;
    [[noreturn]] void AssignError(const TPersistent* source) const;
    // Declares to Filer the properties stored beyond the ordinary fields (classlib/Filer.h); none
    // by default.
    virtual void DefineProperties(TFiler& /*filer*/) {}

    friend class TWriter;
    friend class TReader;

};

// The cast-and-copy step of an Assign or AssignTo override: when Object (the source, or the
// destination) is a T, Copy is called with it as a T (const when Object is) and true is returned;
// otherwise false, and the override hands Object on to its base class, which at the root raises
// EConvertError:
//     void TBanner::Assign(const TPersistent& source) {
//         if (!AssignAs<TBanner>(source, [this](const TBanner& from) { CopyFrom(from); }))
//             TComponent::Assign(source);
//     }
template <class T, class Object, class Copy>
bool AssignAs(Object& object, Copy&& copy) {
    static_assert(std::is_base_of_v<TPersistent, std::remove_const_t<Object>>);
    using Target = std::conditional_t<std::is_const_v<Object>, const T, T>;
    auto* as = dynamic_cast<Target*>(&object);
    if (!as) return false;
    std::forward<Copy>(copy)(*as);
    return true;
}

// A component is freed by its owner: destroying a component first frees the components it owns,
// last to first. A component freed on its own leaves its owner's list. A component that keeps a
// pointer to one it does not own asks to be told when that one is freed (FreeNotification).
//
// One lifetime rule holds for every component. A component is busy while one of its own events
// runs (RaiseEvent, or a TEventScope on it). A handler may end the component that raised it, or
// whatever holds it (a click that starts a new game frees the banner clicked): everything that
// holds a component (its owner, an item hosting it, a frame, a list, a TComponentPtr) frees it
// through FreeComponent, so a busy one leaves its holder at once and is deleted only after its
// last event has returned, from the message queue (TApplication::Release). Nothing else deletes a
// component.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(static_cast<std::size_t>(i)); }

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Component is told (Notification(this, false)) when this component is freed, whoever owns
    // either; the registration holds both ways, so this one is told when Component goes too. Asking
    // twice registers once; Remove undoes it.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    // Frees every owned component, last to first (FreeComponent: a busy one once its events
    // have returned).
    void DestroyComponents();

    // Whether one of the component's own events is running.
    bool InEvent() const { return events_ != nullptr; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    intptr_t Tag() const { return tag_; }
    void SetTag(intptr_t tag) { tag_ = tag; }

protected:
    // Called on every owned component when one of the owner's components goes away, and on the
    // components registered by FreeNotification when this one is freed (Inserted false). By then
    // only the TComponent part of Component is left: it is only to be compared.
    virtual void Notification(TComponent* component, bool inserted) {}

private:
    friend class TEventScope;
    friend class TApplication;
    TComponent* owner_ = nullptr;
    // The innermost open event scope (each links to the one it is nested in), and whether the
    // component is to be freed when the outermost one closes.
    TEventScope* events_ = nullptr;
    bool freeAfterEvents_ = false;
    // While a release of this component waits in the message queue: the queue's pointer to it,
    // cleared when the component goes first.
    TComponent** queuedRelease_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::string name_;
    intptr_t tag_ = 0;
};

// Marks Component busy for the scope's life: one of its events is running. Scopes nest; when the
// outermost one closes on a component that was freed meanwhile, the component is released (deleted
// from the message queue, after the message being handled). A component deleted outright while
// busy ends its scopes: Alive() then answers false, and the code raising the event must not touch
// the component any more.
class TEventScope {
public:
    explicit TEventScope(TComponent& component) : component_(&component), outer_(component.events_) {
        component.events_ = this;
    }
    ~TEventScope();
    TEventScope(const TEventScope&) = delete;
    TEventScope& operator=(const TEventScope&) = delete;

    bool Alive() const { return component_ != nullptr; }

private:
    friend class TComponent;
    TComponent* component_;
    TEventScope* outer_;
};

// Frees Component now, or, while it is busy, once its last event has returned (it leaves its owner
// now; see TApplication::Release). Nothing for nullptr.
void FreeComponent(TComponent* component);

// Raises one of Component's events: calls a copy of Handler (the handler may replace itself, or
// free the component) with Args, inside an event scope on Component. Returns whether Component
// still lives: false when it was deleted outright meanwhile, and then the caller touches nothing
// of it. An empty handler is not called.
template <class Handler, class... Args>
bool RaiseEvent(TComponent& component, const Handler& handler, Args&&... args) {
    if (!handler) return true;
    const Handler call = handler;
    const TEventScope busy(component);
    call(std::forward<Args>(args)...);
    return busy.Alive();
}

// A unique_ptr deleter for components held outside an owner's list (FreeComponent).
struct TComponentDeleter {
    void operator()(TComponent* component) const { FreeComponent(component); }
};
template <class T>
using TComponentPtr = std::unique_ptr<T, TComponentDeleter>;

// A new component held by a TComponentPtr.
template <class T, class... Args>
TComponentPtr<T> MakeComponent(Args&&... args) {
    return TComponentPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace mosaro
