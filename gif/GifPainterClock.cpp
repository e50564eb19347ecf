/*
 * Supplies painter clocks: real ones that read the steady clock and sleep on a condition variable,
 * and manual ones whose time moves only by Advance. The installed source sits in an atomic
 * pointer, and the headless real source is used when none is set. Manual clocks share one lock,
 * one time and one condition variable. Each waiting painter registers a record of its start,
 * length and wake flag so Due and Waiting can judge it, and removes the record when its wait ends.
 */
#include "gif/GifPainterClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "classlib/Synchronize.h"

namespace mosaro {

namespace {

class TRealClock final : public IGIFPainterClock {
public:
    uint32_t Now() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        // Truncating to 32 bits makes the value wrap at 2^32 ms, so gaps must be taken by unsigned
        // subtraction.
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    bool Wait(int64_t ms) override {
        std::unique_lock guard(lock_);
        if (ms == kGIFWaitForever)
            signal_.wait(guard, [this] { return woken_; });
        else
            signal_.wait_for(guard, std::chrono::milliseconds(std::max<int64_t>(ms, 0)), [this] { return woken_; });
        const bool woken = woken_;
        // Clearing the flag means one Wake ends one wait; a Wake that came before the wait makes
        // the wait return true at once.
        woken_ = false;
        return woken;
    }
    void Wake() override {
        {
            std::lock_guard guard(lock_);
            woken_ = true;
        }
        signal_.notify_all();
    }
    void GiveWay() override { std::this_thread::yield(); }

private:
    std::mutex lock_;
    std::condition_variable signal_;
    bool woken_ = false;  // reset by the wait it ends
};

class TRealClocks final : public IGIFPainterClocks {
public:
    std::unique_ptr<IGIFPainterClock> NewClock() override { return std::make_unique<TRealClock>(); }
};

// Null means no source is installed; it is atomic so a test may install a source while painter
// threads read it.
std::atomic<IGIFPainterClocks*> g_clocks{nullptr};

}  // namespace

IGIFPainterClocks& HeadlessGIFPainterClocks() {
    // Built on first use and kept until exit, so the references handed out stay valid.
    static TRealClocks clocks;
    return clocks;
}

IGIFPainterClocks& GIFPainterClocks() {
    IGIFPainterClocks* installed = g_clocks.load();
    return installed ? *installed : HeadlessGIFPainterClocks();
}

IGIFPainterClocks* SetGIFPainterClocks(IGIFPainterClocks* clocks) { return g_clocks.exchange(clocks); }

class TManualGIFPainterClocks::TClock final : public IGIFPainterClock {
public:
    explicit TClock(TManualGIFPainterClocks& source) : source_(source) {}
    uint32_t Now() override { return source_.Now(); }
    bool Wait(int64_t ms) override {
        std::unique_lock guard(source_.lock_);
        if (InMainThread()) {
            // On the GUI thread nothing else could advance the time, so the wait moves the shared
            // time on by its own length and returns at once. A woken wait or a forever wait leaves
            // the time alone.
            if (!woken_ && ms != kGIFWaitForever) source_.now_ += static_cast<uint32_t>(std::max<int64_t>(ms, 0));
        } else {
            // The record lives in this stack frame and is erased from waits_ below before the
            // frame ends.
            const TWait wait{source_.now_, ms, &woken_};
            source_.waits_.push_back(&wait);
            // The GUI thread may be waiting for the painter to come to rest (it looks at Waiting
            // under the queue's lock: this lock is not held meanwhile).
            guard.unlock();
            WakeSynchronizeWaiters();
            guard.lock();
            // All clocks share changed_, so any Advance or Wake rouses every waiter, and each one
            // re-checks only its own record.
            source_.changed_.wait(guard, [&] { return source_.Due(wait); });
            source_.waits_.erase(std::find(source_.waits_.begin(), source_.waits_.end(), &wait));
        }
        const bool woken = woken_;
        woken_ = false;
        return woken;
    }
    void Wake() override {
        {
            std::lock_guard guard(source_.lock_);
            woken_ = true;
        }
        source_.changed_.notify_all();
    }

private:
    TManualGIFPainterClocks& source_;
    bool woken_ = false;  // guarded by the source's lock
};

std::unique_ptr<IGIFPainterClock> TManualGIFPainterClocks::NewClock() { return std::make_unique<TClock>(*this); }

void TManualGIFPainterClocks::Advance(uint32_t ms) {
    {
        std::lock_guard guard(lock_);
        now_ += ms;
    }
    changed_.notify_all();
}

uint32_t TManualGIFPainterClocks::Now() const {
    std::lock_guard guard(lock_);
    return now_;
}

bool TManualGIFPainterClocks::Due(const TWait& wait) const {
    // Unsigned subtraction copes with wrap: a Start of 4294967290 and a now_ of 10 give 16, which
    // is due for a 16 ms wait. A forever wait ends only when woken. Callers hold lock_.
    return *wait.Woken || (wait.Ms != kGIFWaitForever && static_cast<int64_t>(now_ - wait.Start) >= wait.Ms);
}

int TManualGIFPainterClocks::Waiting() const {
    std::lock_guard guard(lock_);
    // A waiter that is already due but has not yet erased its record is not counted.
    return static_cast<int>(std::count_if(waits_.begin(), waits_.end(), [this](const TWait* w) { return !Due(*w); }));
}

}  // namespace mosaro
