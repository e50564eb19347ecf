// The list of components that a component makes and owns (banners in their store, slots in their
// manager, the game window's banner images and switchers): each item is created with the list's
// owner as its component owner, found by index (nil out of range) and freed last to first.
#pragma once

#include "classlib/Lists.h"
#include "classlib/Persistent.h"

namespace mosaro {

template <typename T>
class TOwnedComponents {
public:
    explicit TOwnedComponents(TComponent* owner) : owner_(owner) {}
    ~TOwnedComponents() { Clear(); }
    TOwnedComponents(const TOwnedComponents&) = delete;
    TOwnedComponents& operator=(const TOwnedComponents&) = delete;

    // A new item, owned by the list's owner, at the end of the list.
    T* Add() {
        auto* item = new T(owner_);  // freed by Clear, or with its component owner
        items_.Add(item);
        return item;
    }
    T* Get(int index) const { return index >= 0 && index < items_.Count() ? items_[index] : nullptr; }
    int Count() const { return items_.Count(); }
    bool Empty() const { return items_.Empty(); }
    // Frees every item, last to first (one whose own event runs goes once the event has returned).
    void Clear() {
        while (!items_.Empty()) {
            T* last = items_.Last();
            items_.Delete(items_.Count() - 1);
            FreeComponent(last);
        }
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    TComponent* owner_;
    TList<T> items_;
};

}  // namespace mosaro
