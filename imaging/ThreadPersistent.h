// TThreadPersistent: the lockable, change-announcing base of the imaging objects; TCustomMap: a
// width and height with a resize event.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "classlib/Exceptions.h"
#include "classlib/Persistent.h"

namespace mosaro {

// Raised when an internal pairing rule is broken (an EndUpdate without a BeginUpdate).
MOSARO_EXCEPTION(EAssertionFailed, Exception);

class TThreadPersistent;
using TImagingNotifyEvent = std::function<void(TThreadPersistent& sender)>;

class TThreadPersistent : public TPersistent {
public:
    TThreadPersistent() = default;
    ~TThreadPersistent() override = default;
    TThreadPersistent(const TThreadPersistent&) = delete;
    TThreadPersistent& operator=(const TThreadPersistent&) = delete;

    std::string ClassName() const override { return "TThreadPersistent"; }

    // Nested updates hold back OnChange; EndUpdate does not announce the change itself.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    // Calls OnChange unless an update is in progress.
    virtual void Changed();

    // Serialises whole-object work across threads. Both are recursive on one thread.
    void Lock();
    void Unlock();

    int32_t LockCount() const;
    int32_t UpdateCount() const { return updateCount_; }

    TImagingNotifyEvent OnChange;

private:
    std::recursive_mutex section_;
    int32_t lockCount_ = 0;  // guarded by the unit-wide lock-count lock
    int32_t updateCount_ = 0;
};

// Holds the object's lock for a scope.
class TThreadPersistentLock {
public:
    explicit TThreadPersistentLock(TThreadPersistent& object) : object_(object) { object_.Lock(); }
    ~TThreadPersistentLock() { object_.Unlock(); }
    TThreadPersistentLock(const TThreadPersistentLock&) = delete;
    TThreadPersistentLock& operator=(const TThreadPersistentLock&) = delete;

private:
    TThreadPersistent& object_;
};

class TCustomMap : public TThreadPersistent {
public:
    std::string ClassName() const override { return "TCustomMap"; }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetWidth(int32_t value) { SetSize(value, height_); }
    void SetHeight(int32_t value) { SetSize(width_, value); }

    // Negative sizes become 0. When the size differs: ChangeSize, Changed, Resized; returns
    // whether it differed.
    virtual bool SetSize(int32_t newWidth, int32_t newHeight);
    // SetSize(0, 0).
    virtual void Delete() { SetSize(0, 0); }
    virtual bool Empty() const { return width_ == 0 || height_ == 0; }

    TImagingNotifyEvent OnResize;

protected:
    // Stores the new size; descendants reallocate their storage here.
    virtual void ChangeSize(int32_t& width, int32_t& height, int32_t newWidth, int32_t newHeight);
    virtual void Resized();

    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace mosaro
