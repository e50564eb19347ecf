// An animation painter on a thread of its own: a clock from the painter clock source
// (GifPainterClock.h), waits that Stop ends at once, a lock under which the painter composes its
// frames (so that the drawing side can take the last composed frame at any time), and events
// that run on the GUI thread. The thread never draws on a window: it tells its owner that a new
// frame is ready (OnFrame) and that it has ended (OnEnded), and the owner shows the frame from
// the GUI thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "gif/GifPainter.h"

namespace mosaro {

class TGIFPainterThread {
public:
    // Created suspended: nothing runs before Start. Options should include doThreaded.
    TGIFPainterThread(TGIFImage& image, uint16_t options, int animationSpeed, const TBitmap* background = nullptr);
    // Stops the painter and waits for its thread.
    ~TGIFPainterThread();
    TGIFPainterThread(const TGIFPainterThread&) = delete;
    TGIFPainterThread& operator=(const TGIFPainterThread&) = delete;

    // Set the painter's events before Start. OnPaint runs on the painter's thread under its lock;
    // the five animation events run on the GUI thread while the painter waits for them (a
    // stopped painter no longer waits, and the event is dropped).
    TGIFPainter& Painter() { return *painter_; }
    // The priority the thread takes when it starts, idle (0) to time-critical (6).
    void SetPriority(int level) { priority_ = level; }
    int Priority() const { return priority_; }
    // Run on the painter's thread: after each frame was composed, and as its last act.
    std::function<void()> OnFrame;
    std::function<void()> OnEnded;

    void Start();
    bool Started() const { return thread_.joinable(); }
    // Ends the painter at its next check and wakes it from a delay wait or an event it waits for.
    void Stop();
    bool Terminated() const { return painter_->Terminated(); }
    // Waits at most Ms milliseconds (kGIFWaitForever: without limit) for the thread to end; true
    // when it has ended (or never started).
    bool WaitFor(int64_t ms = kGIFWaitForever);
    bool Finished();
    // Whether the GUI thread is running one of this painter's events now (the painter waits for
    // it, so its thread cannot be waited for).
    bool InEvent() const { return inEvent_ > 0; }
    // Runs Show with the last composed frame while the painter cannot change it.
    template <typename F>
    void WithTarget(F&& show) {
        std::lock_guard guard(paintLock_);
        show(painter_->Target());
    }

private:
    class LockedPainter;

    std::unique_ptr<IGIFPainterClock> clock_;
    std::mutex paintLock_;
    std::atomic<int> inEvent_{0};
    int priority_ = 3;
    std::unique_ptr<TGIFPainter> painter_;
    std::mutex stateLock_;
    std::condition_variable ended_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace mosaro
