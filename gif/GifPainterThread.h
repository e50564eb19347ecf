// An animation painter on a thread of its own: a real millisecond clock, waits that Stop ends at
// once, and a lock under which the painter composes and raises its events, so that the drawing
// side can show the last composed frame at any time.
#pragma once

#include <chrono>
#include <condition_variable>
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

    // Set the painter's events before Start; they run on the painter's thread under its lock.
    TGIFPainter& Painter() { return *painter_; }
    void Start();
    // Ends the painter at its next check and wakes it from a delay wait.
    void Stop();
    // Waits at most Ms milliseconds (kGIFWaitForever: without limit) for the thread to end; true
    // when it has ended (or never started).
    bool WaitFor(int64_t ms = kGIFWaitForever);
    bool Finished();
    // Runs Show with the last composed frame while the painter cannot change it.
    template <typename F>
    void WithTarget(F&& show) {
        std::lock_guard guard(paintLock_);
        show(painter_->Target());
    }

private:
    class Clock final : public IGIFPainterClock {
    public:
        uint32_t Now() override;
        bool Wait(int64_t ms) override;
        void Wake() override;
        void Yield() override { std::this_thread::yield(); }

    private:
        std::mutex lock_;
        std::condition_variable signal_;
        bool woken_ = false;  // reset by the wait it ends
    };
    class LockedPainter;

    Clock clock_;
    std::mutex paintLock_;
    std::unique_ptr<TGIFPainter> painter_;
    std::mutex stateLock_;
    std::condition_variable ended_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace mosaro
