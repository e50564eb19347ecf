#include "gif/GifPainterThread.h"

namespace mosaro {

class TGIFPainterThread::LockedPainter final : public TGIFPainter {
public:
    LockedPainter(TGIFImage& image, uint16_t options, int speed, IGIFPainterClock& clock, const TBitmap* background,
                  std::mutex& lock)
        : TGIFPainter(image, options, speed, clock, background), lock_(lock) {}

protected:
    void Synchronize(const std::function<void()>& step) override {
        std::lock_guard guard(lock_);
        step();
    }

private:
    std::mutex& lock_;
};

uint32_t TGIFPainterThread::Clock::Now() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

bool TGIFPainterThread::Clock::Wait(int64_t ms) {
    std::unique_lock guard(lock_);
    if (ms == kGIFWaitForever)
        signal_.wait(guard, [this] { return woken_; });
    else
        signal_.wait_for(guard, std::chrono::milliseconds(std::max<int64_t>(ms, 0)), [this] { return woken_; });
    const bool woken = woken_;
    woken_ = false;
    return woken;
}

void TGIFPainterThread::Clock::Wake() {
    {
        std::lock_guard guard(lock_);
        woken_ = true;
    }
    signal_.notify_all();
}

TGIFPainterThread::TGIFPainterThread(TGIFImage& image, uint16_t options, int animationSpeed, const TBitmap* background)
    : painter_(std::make_unique<LockedPainter>(image, options, animationSpeed, clock_, background, paintLock_)) {}

TGIFPainterThread::~TGIFPainterThread() {
    Stop();
    WaitFor();
}

void TGIFPainterThread::Start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        painter_->Execute();
        {
            std::lock_guard guard(stateLock_);
            finished_ = true;
        }
        ended_.notify_all();
    });
}

void TGIFPainterThread::Stop() { painter_->Stop(); }

bool TGIFPainterThread::Finished() {
    std::lock_guard guard(stateLock_);
    return finished_ || !thread_.joinable();
}

bool TGIFPainterThread::WaitFor(int64_t ms) {
    if (!thread_.joinable()) return true;
    {
        std::unique_lock guard(stateLock_);
        if (ms == kGIFWaitForever)
            ended_.wait(guard, [this] { return finished_; });
        else if (!ended_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return finished_; }))
            return false;
    }
    thread_.join();
    return true;
}

}  // namespace mosaro
