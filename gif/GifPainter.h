// The animation painter: steps through an animated picture's frames with their delays, disposal
// methods and loop count, and composes each frame into a bitmap of the logical screen that the
// drawing side shows.
//
// Time and waiting come from a clock: a real one on the painter's own thread (GifPainterThread.h),
// a manual one in tests, so that the frame sequence and its delays run without real waiting.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "classlib/Bitmap.h"
#include "gif/GifImage.h"

namespace mosaro {

// Disposal methods of the graphic-control extension (4 to 7 are carried but undefined; the
// painter treats them as dpKeep).
enum TGIFDisposal : uint8_t { dpNone = 0, dpKeep = 1, dpBackground = 2, dpPrevious = 3 };

// A wait that lasts until the painter is woken.
inline constexpr int64_t kGIFWaitForever = -1;

class IGIFPainterClock {
public:
    virtual ~IGIFPainterClock() = default;
    // Milliseconds of a free-running clock that wraps at 2^32.
    virtual uint32_t Now() = 0;
    // Waits Ms milliseconds (kGIFWaitForever: until woken); true when Wake ended the wait early.
    virtual bool Wait(int64_t ms) = 0;
    // Ends the current or the next wait at once (from any thread).
    virtual void Wake() = 0;
    // Gives the rest of the time slice away.
    virtual void GiveWay() {}
};

class TGIFPainter {
public:
    using TPainterEvent = std::function<void(TGIFPainter& sender)>;

    // Paints Image as Options say (doThreaded, doTransparent, doAnimate, doLoop, doLoopForever and
    // doClearOnLoop are used) at AnimationSpeed percent. Background is what the target shows
    // under the picture (logical-screen size), or nullptr for the picture's background colour.
    // The picture's five painter events are copied.
    TGIFPainter(TGIFImage& image, uint16_t options, int animationSpeed, IGIFPainterClock& clock,
                const TBitmap* background = nullptr);
    virtual ~TGIFPainter() = default;
    TGIFPainter(const TGIFPainter&) = delete;
    TGIFPainter& operator=(const TGIFPainter&) = delete;

    // The painter loop; returns when stopped, when the frames or loops run out, or after an
    // exception (which ends the painter).
    void Execute();
    // Ends the loop at its next check and wakes a waiting painter (from any thread).
    void Stop();
    bool Terminated() const { return terminated_; }
    // Makes the loop start over from the first frame.
    void Restart() {
        restart_ = true;
        clock_.Wake();
    }

    TGIFImage& Image() const { return image_; }
    uint16_t DrawOptions() const { return options_; }
    int AnimationSpeed() const { return speed_; }
    // The frame being painted, -1 when not painting. An OnAfterFrame handler may change it to
    // choose the next frame.
    int ActiveFrame() const { return activeFrame_; }
    void SetActiveFrame(int index) { activeFrame_ = index; }
    TGIFDisposal Disposal() const { return disposal_; }
    TGIFDisposal PreviousDisposal() const { return previousDisposal_; }
    bool Painted() const { return painted_; }
    // Whether frames are composed through the frame buffer (some frame disposes to the background
    // or to the previous image, or doClearOnLoop is set).
    bool Buffered() const { return buffered_; }

    // What the target shows: the logical screen with the frames painted so far. Read it from
    // OnPaint (or under the painter's synchronisation).
    const TBitmap& Target() const { return target_; }

    TPainterEvent OnAnimationStart, OnBeforeFrame, OnAfterFrame, OnAnimationLoop, OnAnimationEnd;
    // Runs after each frame has been composed into Target.
    TPainterEvent OnPaint;

protected:
    // Runs Step where the painter's drawing belongs; directly here, under the thread's lock on a
    // painter thread.
    virtual void Synchronize(const std::function<void()>& step) { step(); }
    // Runs an event's Step where the painter's events belong; directly here, on the GUI thread
    // for a painter thread.
    virtual void SynchronizeEvent(const std::function<void()>& step) { step(); }

private:
    void Fire(const TPainterEvent& event);
    int64_t NextWait(int64_t delay, uint32_t& lastTime, int64_t& compensation);
    void PaintStep(TGIFSubImage& frame);
    void SimplePaint(TGIFSubImage& frame);
    void PaintFrame(TGIFSubImage& frame);
    void RestoreBackground(TGIFSubImage& frame);
    void DrawFrame(TGIFSubImage& frame, TBitmap& onto);
    bool Threaded() const { return (options_ & doThreaded) != 0; }

    TGIFImage& image_;
    uint16_t options_;
    int speed_;
    IGIFPainterClock& clock_;
    std::atomic<int> activeFrame_{-1};
    TGIFDisposal disposal_ = dpKeep;
    TGIFDisposal previousDisposal_ = dpKeep;
    bool buffered_ = false;
    TBitmap target_, frameBuffer_, previousBuffer_, backgroundBuffer_;
    uint32_t backgroundPixel_ = 0xFF000000u;
    std::atomic<bool> restart_{false};
    bool painted_ = false;
    std::atomic<bool> terminated_{false};
};

}  // namespace mosaro
