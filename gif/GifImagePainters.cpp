// The picture's animation painters: starting, listing, showing their frames, stopping.
//
// Threaded painters are listed by the picture, which owns them; everything here runs on the GUI
// thread. A painter's thread only composes frames into its own bitmap and hands calls to the GUI
// thread (a frame is ready, the painter has ended); those calls hold the painter weakly and find
// it gone once the picture has let it go.
#include <algorithm>
#include <atomic>

#include "classlib/Application.h"
#include "classlib/Synchronize.h"
#include "gif/GifImage.h"
#include "gif/GifPainterClock.h"
#include "gif/GifPainterThread.h"

namespace mosaro {

struct TGIFPainterLink {
    TGIFImage* Image = nullptr;  // nil once the picture let the painter go
    const void* Target = nullptr;
    TRect Rect;
    TGIFImage::TShowFrame Show;
    std::atomic<bool> FramePending{false};
    std::atomic<bool> Painted{false};
    // Last, so that it goes first: its thread is waited for before the rest of the link goes.
    std::unique_ptr<TGIFPainterThread> Thread;
};

namespace {

void CopyFrame(const TBitmap& frame, TBitmap& into) {
    frame.Flush();
    if (into.Width() != frame.Width() || into.Height() != frame.Height() || into.PixelFormat() != pf32bit) {
        into.Assign(frame);
        return;
    }
    into.Flush();
    std::copy_n(frame.Bits(), static_cast<std::size_t>(frame.Width()) * static_cast<std::size_t>(frame.Height()), into.Bits());
}

// An unthreaded painter's clock: between its waits the thread's waiting messages are handled,
// and the quit message (which the application keeps) ends the painter.
class TPumpingClock final : public IGIFPainterClock {
public:
    explicit TPumpingClock(std::unique_ptr<IGIFPainterClock> clock) : clock_(std::move(clock)) {}
    uint32_t Now() override { return clock_->Now(); }
    bool Wait(int64_t ms) override {
        const bool woken = clock_->Wait(ms);
        Application().ProcessMessages();
        if (Application().Terminated() && painter) painter->Stop();
        return woken;
    }
    void Wake() override { clock_->Wake(); }
    void GiveWay() override { clock_->GiveWay(); }

    TGIFPainter* painter = nullptr;

private:
    std::unique_ptr<IGIFPainterClock> clock_;
};

}  // namespace

TGIFPainterThread* TGIFImage::StartPainter(const void* target, const TRect& rect, uint16_t options,
                                           const TBitmap* background, TShowFrame show) {
    if (Empty() || rect.Left >= rect.Right || rect.Top >= rect.Bottom) return nullptr;
    if (images_.Count() == 1) options &= static_cast<uint16_t>(~(doThreaded | doAnimate));
    if ((options & doThreaded) == 0) {
        RunUnthreaded(options, background, show);
        return nullptr;
    }
    auto link = std::make_shared<TGIFPainterLink>();
    link->Image = this;
    link->Target = target;
    link->Rect = rect;
    link->Show = std::move(show);
    link->Thread = std::make_unique<TGIFPainterThread>(*this, options, animationSpeed_, background);
    link->Thread->SetPriority(threadPriority_);
    const std::weak_ptr<TGIFPainterLink> weak = link;
    TGIFPainterLink* raw = link.get();  // the link outlives its thread
    link->Thread->OnFrame = [raw, weak] {
        raw->Painted = true;
        WakeSynchronizeWaiters();
        if (raw->FramePending.exchange(true)) return;
        QueueOnMainThread([weak] {
            if (const auto held = weak.lock())
                if (held->Image) held->Image->ShowPainterFrame(*held, true);
        });
    };
    link->Thread->OnEnded = [weak] {
        WakeSynchronizeWaiters();
        QueueOnMainThread([weak] {
            if (const auto held = weak.lock())
                if (held->Image) held->Image->PainterEnded(*held);
        });
    };
    if (!link->Show) {
        std::lock_guard guard(cacheLock_);
        bitmap_ = std::make_unique<TBitmap>();
        CopyFrame(link->Thread->Painter().Target(), *bitmap_);
        animatedBitmap_ = true;
    }
    painters_.push_back(link);
    currentPainter_ = raw;
    link->Thread->Start();
    return raw->Thread.get();
}

void TGIFImage::RunUnthreaded(uint16_t options, const TBitmap* background, const TShowFrame& show) {
    TPumpingClock clock(GIFPainterClocks().NewClock());
    TGIFPainter painter(*this, options, animationSpeed_, clock, background);
    clock.painter = &painter;
    const std::shared_ptr<bool> alive = alive_;
    painter.OnPaint = [this, &show](TGIFPainter& p) {
        if (show) {
            if (!show(p.Target())) p.Stop();
            return;
        }
        {
            std::lock_guard guard(cacheLock_);
            if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
            CopyFrame(p.Target(), *bitmap_);
            animatedBitmap_ = true;
        }
        Changed();
    };
    inlinePainter_ = &painter;
    painter.Execute();
    if (*alive) inlinePainter_ = nullptr;
}

TGIFPainterThread* TGIFImage::CurrentPainter() const { return currentPainter_ ? currentPainter_->Thread.get() : nullptr; }

bool TGIFImage::CurrentPainterDraws(const void* target, const TRect& rect) const {
    return currentPainter_ && currentPainter_->Target == target && currentPainter_->Rect.Left == rect.Left &&
           currentPainter_->Rect.Top == rect.Top && currentPainter_->Rect.Right == rect.Right &&
           currentPainter_->Rect.Bottom == rect.Bottom;
}

void TGIFImage::ShowPainterFrame(TGIFPainterLink& link, bool announce) {
    link.FramePending = false;
    if (link.Show) {
        bool shown = true;
        link.Thread->WithTarget([&](const TBitmap& frame) { shown = link.Show(frame); });
        if (!shown) link.Thread->Stop();
        return;
    }
    // The cached bitmap shows the current painter's frames only.
    if (&link != currentPainter_) return;
    {
        std::lock_guard guard(cacheLock_);
        if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
        link.Thread->WithTarget([&](const TBitmap& frame) { CopyFrame(frame, *bitmap_); });
        animatedBitmap_ = true;
    }
    if (announce) Changed();
}

void TGIFImage::PainterEnded(TGIFPainterLink& link) {
    if (currentPainter_ == &link) currentPainter_ = nullptr;
    link.Image = nullptr;
    const auto found = std::find_if(painters_.begin(), painters_.end(), [&](const auto& p) { return p.get() == &link; });
    if (found == painters_.end()) return;
    const std::shared_ptr<TGIFPainterLink> held = *found;  // goes (waiting for the thread) on return
    painters_.erase(found);
}

void TGIFImage::Finish(const std::shared_ptr<TGIFPainterLink>& link) {
    link->Image = nullptr;
    link->Thread->Stop();
    // Inside one of the painter's own events its thread waits for the event: it is let go once
    // the event is over (the stopped painter no longer looks at the picture).
    if (link->Thread->InEvent())
        QueueOnMainThread([link] {});
    else
        link->Thread->WaitFor();
}

void TGIFImage::StopCurrentPainter() {
    if (currentPainter_) {
        TGIFPainterLink* current = currentPainter_;
        currentPainter_ = nullptr;
        const auto found =
            std::find_if(painters_.begin(), painters_.end(), [&](const auto& p) { return p.get() == current; });
        if (found != painters_.end()) {
            const std::shared_ptr<TGIFPainterLink> held = *found;
            painters_.erase(found);
            Finish(held);
        }
    }
    FreeBitmap();
}

void TGIFImage::StopAllPainters() {
    StopCurrentPainter();
    std::vector<std::shared_ptr<TGIFPainterLink>> stopping;
    stopping.swap(painters_);
    for (const auto& link : stopping) link->Thread->Stop();
    for (const auto& link : stopping) Finish(link);
}

void TGIFImage::WaitForFirstFrame() {
    // An event handler that runs meanwhile may free the picture.
    const std::shared_ptr<bool> alive = alive_;
    WaitWhileSynchronizing([this, &alive] {
        return !*alive || !currentPainter_ || currentPainter_->Painted || currentPainter_->Thread->Finished();
    });
    if (*alive && currentPainter_ && currentPainter_->Painted) ShowPainterFrame(*currentPainter_, false);
}

}  // namespace mosaro
