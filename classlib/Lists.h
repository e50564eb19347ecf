// Lists: TList holds pointers it does not own; TObjectList owns its items.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

// The message carries the bad index, such as -1 for Last() on an empty list.
[[noreturn]] inline void ListIndexError(std::ptrdiff_t index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Swaps items A and B of either list's vector, both checked (A first).
template <typename Items>
void ExchangeListItems(Items& items, int a, int b) {
    // Both indexes are checked before anything is swapped, so a bad index leaves the list
    // unchanged.
    const int count = static_cast<int>(items.size());
    if (a < 0 || a >= count) ListIndexError(a);
    if (b < 0 || b >= count) ListIndexError(b);
    std::swap(items[static_cast<std::size_t>(a)], items[static_cast<std::size_t>(b)]);
}

template <typename T>
class TList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    T* operator[](int i) const { return Items(i); }
    T* Items(int i) const {
        if (i < 0 || i >= Count()) ListIndexError(i);
        return items_[static_cast<std::size_t>(i)];
    }
    void SetItem(int i, T* item) {
        if (i < 0 || i >= Count()) ListIndexError(i);
        items_[static_cast<std::size_t>(i)] = item;
    }
    // Returns the new item's index, which is always the old count.
    int Add(T* item) {
        items_.push_back(item);
        return Count() - 1;
    }
    void Insert(int i, T* item) {
        // An index equal to Count is allowed and appends.
        if (i < 0 || i > Count()) ListIndexError(i);
        items_.insert(items_.begin() + i, item);
    }
    void Delete(int i) {
        if (i < 0 || i >= Count()) ListIndexError(i);
        items_.erase(items_.begin() + i);
    }
    // Items are matched by pointer value, and the first match is returned.
    int IndexOf(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    // Removes the first occurrence and returns its former index, or -1.
    int Remove(const T* item) {
        const int i = IndexOf(item);
        if (i >= 0) Delete(i);
        return i;
    }
    void Exchange(int a, int b) { ExchangeListItems(items_, a, b); }
    // The item is removed before it is inserted, so To counts positions after the removal and must
    // be 0..Count-1. For example, [A,B,C] with Move(0,2) becomes [B,C] and then [B,C,A].
    void Move(int from, int to) {
        if (from == to) return;
        T* item = Items(from);
        Delete(from);
        Insert(to, item);
    }
    T* First() const { return Items(0); }
    // On an empty list this checks index -1 and raises.
    T* Last() const { return Items(Count() - 1); }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    // The pointers are not owned and may repeat or be null; Clear and Delete free nothing.
    std::vector<T*> items_;
};

// An owning list: items are freed when deleted, cleared, or with the list (last to first).
template <typename T>
class TObjectList {
public:
    TObjectList() = default;
    TObjectList(TObjectList&&) noexcept = default;
    // This list's own items are freed before the other list's are taken over.
    TObjectList& operator=(TObjectList&& other) noexcept {
        Clear();
        items_ = std::move(other.items_);
        return *this;
    }
    ~TObjectList() { Clear(); }

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    T* operator[](int i) const { return Items(i); }
    T* Items(int i) const {
        if (i < 0 || i >= Count()) ListIndexError(i);
        return items_[static_cast<std::size_t>(i)].get();
    }
    // The pointer returned stays owned by the list and dies when its entry is deleted or cleared.
    T* Add(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return items_.back().get();
    }
    T* Insert(int i, std::unique_ptr<T> item) {
        if (i < 0 || i > Count()) ListIndexError(i);
        return items_.insert(items_.begin() + i, std::move(item))->get();
    }
    // Extract takes ownership out of the list, and reset then frees the item.
    void Delete(int i) { Extract(i).reset(); }
    // Takes item I out of the list without freeing it.
    std::unique_ptr<T> Extract(int i) {
        if (i < 0 || i >= Count()) ListIndexError(i);
        auto item = std::move(items_[static_cast<std::size_t>(i)]);
        items_.erase(items_.begin() + i);
        return item;
    }
    // Items are compared by pointer, so a pointer the list does not own gives -1.
    int IndexOf(const T* item) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item) return static_cast<int>(i);
        return -1;
    }
    void Exchange(int a, int b) { ExchangeListItems(items_, a, b); }
    void Move(int from, int to) {
        if (from == to) return;
        // Ownership passes through a local unique_ptr, so the item is not freed between Extract
        // and Insert.
        auto item = Extract(from);
        Insert(to, std::move(item));
    }
    // Frees the items, last to first.
    void Clear() {
        while (!items_.empty()) items_.pop_back();
    }

    // Iteration yields the owning unique_ptrs, so the items can be read but the list's entries
    // cannot be reassigned.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace mosaro
