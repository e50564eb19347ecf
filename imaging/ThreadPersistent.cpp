/*
 * These classes provide update nesting that holds back change notices, and a per-object recursive
 * lock whose holder count is kept under one mutex shared by all objects. BeginUpdate and EndUpdate
 * must pair, and so must Lock and Unlock on the same thread. TCustomMap::SetSize stores the size
 * through ChangeSize, then calls Changed and then Resized.
 */
#include "imaging/ThreadPersistent.h"

#include <algorithm>

namespace mosaro {
namespace {

// Guards the lock counts of every object.
std::mutex& LockCountSection() {
    static std::mutex section;
    return section;
}

}  // namespace

void TThreadPersistent::EndUpdate() {
    // An unpaired call throws instead of letting the count go negative.
    if (updateCount_ < 1) throw EAssertionFailed("Unpaired TThreadPersistent.EndUpdate");
    --updateCount_;
}

void TThreadPersistent::Changed() {
    if (updateCount_ == 0 && OnChange) OnChange(*this);
}

void TThreadPersistent::Lock() {
    {
        std::lock_guard guard(LockCountSection());
        // The count is raised before waiting on section_, so LockCount also counts threads still
        // waiting.
        ++lockCount_;
    }
    section_.lock();
}

void TThreadPersistent::Unlock() {
    // The object lock is released first, and the count is lowered afterwards under the shared
    // mutex.
    section_.unlock();
    std::lock_guard guard(LockCountSection());
    --lockCount_;
}

int32_t TThreadPersistent::LockCount() const {
    std::lock_guard guard(LockCountSection());
    return lockCount_;
}

bool TCustomMap::SetSize(int32_t newWidth, int32_t newHeight) {
    newWidth = std::max(newWidth, 0);
    newHeight = std::max(newHeight, 0);
    if (newWidth == width_ && newHeight == height_) return false;
    ChangeSize(width_, height_, newWidth, newHeight);
    Changed();
    Resized();
    return true;
}

void TCustomMap::ChangeSize(int32_t& width, int32_t& height, int32_t newWidth, int32_t newHeight) {
    width = newWidth;
    height = newHeight;
}

void TCustomMap::Resized() {
    if (OnResize) OnResize(*this);
}

}  // namespace mosaro
