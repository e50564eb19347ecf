#include "gif/GifPainter.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "gif/GifCanvas.h"
#include "gif/GifExtensions.h"
#include "gif/GifFrameBitmap.h"
#include "imaging/LowLevel.h"

namespace mosaro {

namespace {

// Each hundredth of a second of GIF delay lasts this many milliseconds at speed 100.
constexpr int64_t kMsPerHundredth = 12;
// The wait used when the delay cannot be computed, and by unthreaded painters at speed 0 or less.
constexpr int64_t kFallbackWait = 1000 * kMsPerHundredth;
// Unthreaded painters wait in slices of at most this many milliseconds.
constexpr int64_t kWaitSlice = 100;

TGIFDisposal DisposalOf(int value) {
    return value >= dpNone && value <= dpPrevious ? static_cast<TGIFDisposal>(value) : dpKeep;
}

uint32_t PixelOf(TColor color) {
    const uint32_t c = static_cast<uint32_t>(color);
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void MakeBuffer(TBitmap& bitmap, int width, int height) {
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(width, height);
}

void CopyPixels(TBitmap& to, const TBitmap& from) {
    if (to.Empty() || from.Width() != to.Width() || from.Height() != to.Height()) return;
    from.Flush();
    to.Flush();
    std::copy_n(from.Bits(), static_cast<std::size_t>(to.Width()) * static_cast<std::size_t>(to.Height()), to.Bits());
}

}  // namespace

TGIFPainter::TGIFPainter(TGIFImage& image, uint16_t options, int animationSpeed, IGIFPainterClock& clock,
                         const TBitmap* background)
    : image_(image), options_(options), speed_(animationSpeed), clock_(clock) {
    const auto copyEvent = [](const TGIFImage::TGIFPainterEvent& event) -> TPainterEvent {
        if (!event) return {};
        return [event](TGIFPainter& sender) { event(&sender); };
    };
    OnAnimationStart = copyEvent(image.OnAnimationStart);
    OnBeforeFrame = copyEvent(image.OnBeforeFrame);
    OnAfterFrame = copyEvent(image.OnAfterFrame);
    OnAnimationLoop = copyEvent(image.OnAnimationLoop);
    OnAnimationEnd = copyEvent(image.OnAnimationEnd);

    // The disposal methods in use decide which buffers the frames are composed through.
    bool toBackground = (options_ & doClearOnLoop) != 0, toPrevious = false;
    for (int i = 0; i < image.Images().Count(); ++i)
        if (const auto* gce = image.Images()[i]->GraphicControlExtension()) {
            toBackground = toBackground || gce->Disposal() == dpBackground;
            toPrevious = toPrevious || gce->Disposal() == dpPrevious;
        }
    buffered_ = toBackground || toPrevious;

    const int width = image.Width(), height = image.Height();
    backgroundPixel_ = PixelOf(image.BackgroundColor());
    MakeBuffer(target_, width, height);
    if (!target_.Empty()) {
        if (background && background->Width() == width && background->Height() == height)
            CopyPixels(target_, *background);
        else
            std::fill_n(target_.Bits(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height), backgroundPixel_);
    }
    if (toBackground && (options_ & doTransparent) != 0) {
        MakeBuffer(backgroundBuffer_, width, height);
        CopyPixels(backgroundBuffer_, target_);
    }
    if (buffered_) {
        MakeBuffer(frameBuffer_, width, height);
        MakeBuffer(previousBuffer_, width, height);
        CopyPixels(frameBuffer_, target_);
    }
}

void TGIFPainter::Stop() {
    terminated_ = true;
    clock_.Wake();
}

void TGIFPainter::Fire(const TPainterEvent& event) {
    if (!event || terminated_) return;
    SynchronizeEvent([&] {
        if (!terminated_) event(*this);
    });
}

// The wait before the next frame, from the frame's delay in hundredths: the time the rendering
// took beyond the previous wait is half taken off (the rest is carried as compensation), and the
// result is scaled by the speed, rounded to the nearest millisecond as MulDiv rounds.
int64_t TGIFPainter::NextWait(int64_t delay, uint32_t& lastTime, int64_t& compensation) {
    const uint32_t now = clock_.Now();
    if (speed_ > 0) {
        const int64_t elapsed = static_cast<int32_t>(now - lastTime) - compensation;
        const int64_t due = delay * kMsPerHundredth - elapsed / 2;
        // A time that does not fit, or a wait too long for MulDiv (its -1 from a positive time),
        // is a failed computation: the fallback wait, without compensation.
        const bool fits = due >= std::numeric_limits<int32_t>::min() && due <= std::numeric_limits<int32_t>::max();
        const int wait = fits ? MulDiv(static_cast<int>(due), 100, speed_) : -1;
        if (!fits || (wait == -1 && due > 0)) {
            delay = kFallbackWait;
            compensation = 0;
        } else {
            delay = std::max(wait, 0);
            compensation = delay;
        }
    } else {
        delay = Threaded() ? kGIFWaitForever : kFallbackWait;
    }
    lastTime = now;
    return delay;
}

void TGIFPainter::Execute() {
    const bool threaded = Threaded();
    const bool animate = (options_ & doAnimate) != 0;
    try {
        restart_ = true;
        while (restart_ && !terminated_) {
            activeFrame_ = 0;
            Fire(OnAnimationStart);
            painted_ = false;
            restart_ = false;
            int loopCount = 1;
            int loopStart = 0;
            bool loopSeen = false;
            int64_t delay = threaded ? 0 : 1;
            previousDisposal_ = dpKeep;
            uint32_t lastTime = clock_.Now();
            int64_t compensation = 0;

            while ((loopCount != 0 || (options_ & doLoopForever) != 0) && !terminated_ && !restart_) {
                activeFrame_ = loopStart;
                if (painted_) Fire(OnAnimationLoop);
                // A stopped painter no longer looks at the picture (it may be gone).
                while (!terminated_ && !restart_ && activeFrame_ >= 0 && activeFrame_ < image_.Images().Count()) {
                    TGIFSubImage& frame = *image_.Images()[activeFrame_];
                    if (frame.Empty()) break;
                    if (delay > 0) {
                        {
                            // The frame is rendered while its delay runs.
                            std::lock_guard guard(image_.RenderLock());
                            GIFFrameBitmap(frame);
                        }
                        delay = NextWait(delay, lastTime, compensation);
                        if (threaded) {
                            if ((delay > 0 || speed_ == 0) && clock_.Wait(delay)) {
                                compensation = 0;
                                lastTime = clock_.Now();
                            }
                        } else {
                            delay = std::max<int64_t>(delay, 1);
                            while (delay > 0 && !terminated_ && !restart_) {
                                const uint32_t before = clock_.Now();
                                clock_.Wait(std::min(delay, kWaitSlice));
                                delay -= static_cast<int32_t>(clock_.Now() - before);
                            }
                        }
                    }
                    if (delay <= 0) clock_.GiveWay();
                    if (terminated_) break;
                    Fire(OnBeforeFrame);
                    if (terminated_) break;

                    disposal_ = dpKeep;
                    const TGIFGraphicControlExtension* gce = nullptr;
                    for (int i = 0; i < frame.Extensions().Count(); ++i) {
                        TGIFExtension* extension = frame.Extensions().Extensions(i);
                        if (auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(extension)) {
                            if (loopSeen) continue;
                            loopSeen = true;
                            loopCount = loop->Loops() + 1;
                            loopStart = activeFrame_;
                            if ((threaded && loopCount == 1) || (options_ & doLoopForever) != 0) loopCount = -1;
                        } else if (auto* control = dynamic_cast<TGIFGraphicControlExtension*>(extension)) {
                            if (!gce) gce = control;
                            disposal_ = DisposalOf(control->Disposal());
                        }
                    }

                    PaintStep(frame);
                    previousDisposal_ = disposal_;
                    if (terminated_) break;

                    delay = 10;
                    if (gce && gce->Delay() > 0) {
                        delay = std::max(gce->Delay(), 3);
                        if (!threaded) delay = std::min<int64_t>(delay, 1000);
                    }
                    const int painted = activeFrame_;
                    Fire(OnAfterFrame);
                    if (terminated_) break;
                    if (activeFrame_ == painted) ++activeFrame_;
                    if (!animate) break;
                }
                if (loopCount > 0) --loopCount;
                if (!animate || (options_ & doLoop) == 0) break;
            }
        }
    } catch (const std::exception&) {
        // A failure ends the painter; its end still runs below.
    }
    activeFrame_ = -1;
    Fire(OnAnimationEnd);
    terminated_ = true;
}

void TGIFPainter::PaintStep(TGIFSubImage& frame) {
    Synchronize([&] {
        if (terminated_) return;
        if (buffered_)
            PaintFrame(frame);
        else
            SimplePaint(frame);
        if (OnPaint) OnPaint(*this);
    });
}

void TGIFPainter::DrawFrame(TGIFSubImage& frame, TBitmap& onto) {
    std::lock_guard guard(image_.RenderLock());
    DrawGIFFrame(frame, onto, frame.Left(), frame.Top(), (options_ & doTransparent) != 0);
}

void TGIFPainter::SimplePaint(TGIFSubImage& frame) {
    DrawFrame(frame, target_);
    painted_ = true;
}

void TGIFPainter::PaintFrame(TGIFSubImage& frame) {
    // Frames that dispose to the previous image leave the frame buffer as it was: after a frame
    // that was kept they go straight onto the target (which shows the frame buffer); otherwise
    // they are composed on a copy of the frame buffer.
    TBitmap* canvas = &frameBuffer_;
    if (disposal_ == dpPrevious) {
        if (previousDisposal_ == dpNone || previousDisposal_ == dpKeep) {
            canvas = &target_;
        } else {
            CopyPixels(previousBuffer_, frameBuffer_);
            canvas = &previousBuffer_;
        }
    }
    // The frame's palette is realised on the canvas it is composed on while it is drawn.
    TGIFPalette palette;
    {
        std::lock_guard guard(image_.RenderLock());
        palette = GIFFramePalette(frame);
    }
    std::unique_ptr<TGIFSelectedPalette> selected = GifCanvas().SelectPalette(canvas->DC(), palette);
    if ((options_ & doClearOnLoop) != 0 && activeFrame_ == 0) RestoreBackground(frame);
    DrawFrame(frame, *canvas);
    if (canvas != &target_) CopyPixels(target_, *canvas);
    selected.reset();
    if (disposal_ == dpBackground) RestoreBackground(frame);
    painted_ = true;
}

// The frame's area of the frame buffer goes back to the background: the background colour, or
// with doTransparent what the target showed before the painter began.
void TGIFPainter::RestoreBackground(TGIFSubImage& frame) {
    if (frameBuffer_.Empty()) return;
    const int x0 = std::clamp(frame.Left(), 0, frameBuffer_.Width());
    const int y0 = std::clamp(frame.Top(), 0, frameBuffer_.Height());
    const int x1 = std::clamp(frame.Left() + frame.Width(), 0, frameBuffer_.Width());
    const int y1 = std::clamp(frame.Top() + frame.Height(), 0, frameBuffer_.Height());
    const bool fromBuffer = (options_ & doTransparent) != 0 && !backgroundBuffer_.Empty();
    frameBuffer_.Flush();
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = frameBuffer_.ScanLine(y);
        const uint32_t* back = fromBuffer ? backgroundBuffer_.ScanLine(y) : nullptr;
        for (int x = x0; x < x1; ++x) row[x] = back ? back[x] : backgroundPixel_;
    }
}

}  // namespace mosaro
