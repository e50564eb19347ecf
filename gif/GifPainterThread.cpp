/*
 * Runs a TGIFPainter on a std::thread of its own and lets the GUI side read its frames while it
 * runs. LockedPainter composes each frame under paintLock_, the same mutex WithTarget takes, and
 * sends animation events to the GUI thread while counting them in inEvent_. Start launches the
 * thread once. When the painter ends, the thread sets finished_ under stateLock_ and signals
 * ended_, which WaitFor waits on before it joins the thread.
 */
#include "gif/GifPainterThread.h"

#include <chrono>

#include "classlib/Synchronize.h"
#include "gif/GifPainterClock.h"
#include "gif/GifScreen.h"

namespace mosaro {

class TGIFPainterThread::LockedPainter final : public TGIFPainter {
public:
    LockedPainter(TGIFImage& image, uint16_t options, int speed, IGIFPainterClock& clock, const TBitmap* background,
                  TGIFPainterThread& owner)
        : TGIFPainter(image, options, speed, clock, background), owner_(owner) {}

protected:
    // The frame step runs under paintLock_, but OnFrame is called only after the lock is released,
    // so a handler that calls WithTarget (which takes the same non-recursive mutex) does not
    // deadlock.
    void Synchronize(const std::function<void()>& step) override {
        {
            std::lock_guard guard(owner_.paintLock_);
            step();
        }
        if (owner_.OnFrame && !Terminated()) owner_.OnFrame();
    }
    void SynchronizeEvent(const std::function<void()>& step) override {
        // Leave decrements inEvent_ when its scope ends, even if step throws, so InEvent cannot
        // stay true. The second lambda lets the wait give up once the painter is terminated.
        SynchronizeOnMainThread(
            [this, &step] {
                ++owner_.inEvent_;
                struct Leave {
                    std::atomic<int>& count;
                    ~Leave() { --count; }
                } leave{owner_.inEvent_};
                step();
            },
            [this] { return Terminated(); });
    }

private:
    TGIFPainterThread& owner_;
};

// clock_ is declared before painter_, so it is built first and the *clock_ reference handed to the
// painter is already valid.
TGIFPainterThread::TGIFPainterThread(TGIFImage& image, uint16_t options, int animationSpeed, const TBitmap* background)
    : clock_(GIFPainterClocks().NewClock()),
      painter_(std::make_unique<LockedPainter>(image, options, animationSpeed, *clock_, background, *this)) {}

// Joining here is required, because destroying a std::thread that is still joinable calls
// std::terminate.
TGIFPainterThread::~TGIFPainterThread() {
    Stop();
    WaitFor();
}

void TGIFPainterThread::Start() {
    // A second Start while the thread exists does nothing.
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        GifScreen().SetThreadPriority(priority_);
        painter_->Execute();
        {
            std::lock_guard guard(stateLock_);
            finished_ = true;
        }
        ended_.notify_all();
        if (OnEnded) OnEnded();
    });
}

void TGIFPainterThread::Stop() {
    painter_->Stop();
    // A painter waiting for one of its events to run gives up the wait.
    WakeSynchronizeWaiters();
}

bool TGIFPainterThread::Finished() {
    std::lock_guard guard(stateLock_);
    return finished_ || !thread_.joinable();
}

bool TGIFPainterThread::WaitFor(int64_t ms) {
    // A thread that never started has nothing to wait for.
    if (!thread_.joinable()) return true;
    {
        std::unique_lock guard(stateLock_);
        if (ms == kGIFWaitForever)
            ended_.wait(guard, [this] { return finished_; });
        else if (!ended_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return finished_; }))
            return false;
    }
    // finished_ can be true while the thread is still running OnEnded, and join waits for that as
    // well.
    thread_.join();
    return true;
}

}  // namespace mosaro
