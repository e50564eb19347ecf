#include "gif/GifPainter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "gif/GifCanvas.h"
#include "gif/GifExtensions.h"
#include "gif/GifFrameBitmap.h"
#include "gif/GifPainterThread.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

// A clock the test owns: waits pass at once and move the time on by what they were asked for.
// A wait without end stops the painter (a real one would wait until stopped).
class ManualClock final : public IGIFPainterClock {
public:
    uint32_t Now() override { return now; }
    bool Wait(int64_t ms) override {
        waits.push_back(ms);
        if (ms == kGIFWaitForever) {
            if (painter) painter->Stop();
        } else if (!woken) {
            now += static_cast<uint32_t>(ms);
        }
        const bool w = woken;
        woken = false;
        return w;
    }
    void Wake() override { woken = true; }

    uint32_t now = 5000;
    bool woken = false;
    std::vector<int64_t> waits;
    TGIFPainter* painter = nullptr;
};

constexpr uint16_t kThreadedLoop = doThreaded | doTransparent | doAnimate | doLoop;
constexpr uint16_t kUnthreadedLoop = doTransparent | doAnimate | doLoop;

// The optimised three-frame animation: a full first frame, then two smaller transparent ones.
std::unique_ptr<TGIFImage> LoadAnimation() {
    auto image = std::make_unique<TGIFImage>();
    image->LoadFromFile(std::filesystem::path(MOSARO_FIXTURES_DIR) / "gif" / "gs-anim-O2.gif");
    return image;
}

void SetDelays(TGIFImage& image, const std::vector<int>& delays) {
    for (int i = 0; i < image.Images().Count(); ++i) image.Images()[i]->GraphicControlExtension()->SetDelay(delays.at(i));
}

void SetDisposals(TGIFImage& image, int disposal) {
    for (int i = 0; i < image.Images().Count(); ++i) image.Images()[i]->GraphicControlExtension()->SetDisposal(disposal);
}

TGIFAppExtNSLoop* LoopExtension(TGIFSubImage& frame) {
    for (int i = 0; i < frame.Extensions().Count(); ++i)
        if (auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(frame.Extensions().Extensions(i))) return loop;
    return nullptr;
}

// Stores Loops in the first frame's loop extension; a negative value removes the extension.
void SetLoops(TGIFImage& image, int loops) {
    TGIFSubImage& first = *image.Images()[0];
    TGIFAppExtNSLoop* loop = LoopExtension(first);
    ASSERT_NE(loop, nullptr);
    if (loops < 0)
        first.Extensions().Delete(first.Extensions().IndexOf(loop));
    else
        loop->SetLoops(loops);
}

// Runs a painter on the manual clock and records when each frame was painted (milliseconds from
// the start) and in which order.
struct PaintRun {
    std::vector<uint32_t> paintTimes;
    std::vector<int> frames;
    int loops = 0, ends = 0;
    bool terminated = false;
};

PaintRun Paint(TGIFImage& image, uint16_t options, int speed, ManualClock& clock, int stopAfterPaints = 1000,
          uint32_t paintCost = 0) {
    PaintRun run;
    const uint32_t start = clock.now;
    TGIFPainter painter(image, options, speed, clock);
    clock.painter = &painter;
    painter.OnPaint = [&](TGIFPainter& p) {
        run.paintTimes.push_back(clock.now - start);
        run.frames.push_back(p.ActiveFrame());
        clock.now += paintCost;
        if (static_cast<int>(run.frames.size()) >= stopAfterPaints) p.Stop();
    };
    painter.OnAnimationLoop = [&](TGIFPainter&) { ++run.loops; };
    painter.OnAnimationEnd = [&](TGIFPainter& p) {
        ++run.ends;
        EXPECT_EQ(p.ActiveFrame(), -1);
    };
    painter.Execute();
    run.terminated = painter.Terminated();
    EXPECT_EQ(painter.ActiveFrame(), -1);
    return run;
}

// --- Frame delays ----------------------------------------------------------------------------

struct DelayCase {
    const char* Name;
    std::vector<int> Delays;  // hundredths of a second, per frame
    uint16_t Options;
    int Speed;
    std::vector<uint32_t> PaintTimes;
};

class PainterDelays : public ::testing::TestWithParam<DelayCase> {};

TEST_P(PainterDelays, FramesFollowTheirDelays) {
    auto image = LoadAnimation();
    SetLoops(*image, -1);  // one pass
    SetDelays(*image, GetParam().Delays);
    ManualClock clock;
    const PaintRun run = Paint(*image, GetParam().Options, GetParam().Speed, clock);
    EXPECT_EQ(run.frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run.paintTimes, GetParam().PaintTimes);
    EXPECT_EQ(run.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PainterDelays,
    ::testing::Values(
        // 12 ms per hundredth at speed 100; the first frame of a threaded painter shows at once.
        DelayCase{"Speed100", {10, 10, 10}, kThreadedLoop, 100, {0, 120, 240}},
        DelayCase{"Speed200", {10, 10, 10}, kThreadedLoop, 200, {0, 60, 120}},
        DelayCase{"Speed50", {10, 5, 10}, kThreadedLoop, 50, {0, 240, 360}},
        // The wait is rounded to the nearest millisecond, a half away from zero: 3600 / 13 is
        // 276.9, 3600 / 32 is 112.5.
        DelayCase{"Speed13RoundsToTheNearest", {3, 3, 3}, kThreadedLoop, 13, {0, 277, 554}},
        DelayCase{"Speed32RoundsAHalfUp", {3, 3, 3}, kThreadedLoop, 32, {0, 113, 226}},
        // 1 and 2 play as 3; 0 (or no delay) plays as 10.
        DelayCase{"ShortDelaysPlayAsThree", {1, 2, 0}, kThreadedLoop, 100, {0, 36, 72}},
        DelayCase{"NoDelayPlaysAsTen", {0, 0, 0}, kThreadedLoop, 100, {0, 120, 240}},
        // Unthreaded: the first frame waits one hundredth, long delays are cut to ten seconds.
        DelayCase{"UnthreadedClamp", {2000, 5, 5}, kUnthreadedLoop, 100, {12, 12 + 12000, 12 + 12000 + 60}},
        // A negative speed shows the frames of a threaded painter without waiting.
        DelayCase{"NegativeSpeed", {10, 10, 10}, kThreadedLoop, -1, {0, 0, 0}},
        // Unthreaded at speed 0 or less every frame waits twelve seconds.
        DelayCase{"UnthreadedZeroSpeed", {10, 10, 10}, kUnthreadedLoop, 0, {12000, 24000, 36000}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Painter, HalfTheTimeSpentPaintingComesOffTheNextDelay) {
    auto image = LoadAnimation();
    SetLoops(*image, -1);
    SetDelays(*image, {10, 10, 10});
    ManualClock clock;
    const PaintRun run = Paint(*image, kThreadedLoop, 100, clock, 1000, 40);
    EXPECT_EQ(run.paintTimes, (std::vector<uint32_t>{0, 140, 280}));
    EXPECT_EQ(clock.waits, (std::vector<int64_t>{100, 100}));
}

TEST(Painter, SpeedZeroWaitsAfterTheFirstFrameUntilStopped) {
    auto image = LoadAnimation();
    ManualClock clock;
    const PaintRun run = Paint(*image, kThreadedLoop, 0, clock);
    EXPECT_EQ(run.frames, std::vector<int>{0});
    EXPECT_EQ(clock.waits, std::vector<int64_t>{kGIFWaitForever});
    EXPECT_TRUE(run.terminated);
    EXPECT_EQ(run.ends, 0);  // a stopped painter raises no more events
}

// --- Loop counts -----------------------------------------------------------------------------

struct LoopCase {
    const char* Name;
    int StoredLoops;  // -1: no loop extension
    uint16_t Options;
    int Passes;  // -1: forever (the test stops it)
};

class PainterLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(PainterLoops, PassesFollowTheLoopExtension) {
    auto image = LoadAnimation();
    SetLoops(*image, GetParam().StoredLoops);
    ManualClock clock;
    const int limit = 3 * 20;
    const PaintRun run = Paint(*image, GetParam().Options, 100, clock, limit);
    if (GetParam().Passes < 0) {
        EXPECT_EQ(static_cast<int>(run.frames.size()), limit);
        EXPECT_EQ(run.ends, 0);
    } else {
        EXPECT_EQ(static_cast<int>(run.frames.size()), 3 * GetParam().Passes);
        EXPECT_EQ(run.loops, GetParam().Passes - 1);
        EXPECT_EQ(run.ends, 1);
    }
    for (std::size_t i = 0; i < run.frames.size(); ++i) EXPECT_EQ(run.frames[i], static_cast<int>(i % 3));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PainterLoops,
    ::testing::Values(LoopCase{"TwoMoreLoops", 2, kThreadedLoop, 3},
                      LoopCase{"ZeroIsForeverWhenThreaded", 0, kThreadedLoop, -1},
                      LoopCase{"ZeroIsOnceUnthreaded", 0, kUnthreadedLoop, 1},
                      LoopCase{"LoopForeverOption", 2, kThreadedLoop | doLoopForever, -1},
                      LoopCase{"NoLoopExtensionPlaysOnce", -1, kThreadedLoop, 1},
                      LoopCase{"WithoutTheLoopOption", 2, doThreaded | doTransparent | doAnimate, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Painter, ALaterLoopExtensionIsIgnored) {
    auto image = LoadAnimation();
    SetLoops(*image, 1);
    TGIFSubImage& second = *image->Images()[1];
    auto later = std::make_unique<TGIFAppExtNSLoop>(second);
    later->SetLoops(5);
    second.Extensions().Add(std::move(later));
    ManualClock clock;
    EXPECT_EQ(Paint(*image, kThreadedLoop, 100, clock).frames.size(), 6u);
}

TEST(Painter, WithoutAnimationOnlyTheFirstFrameIsPainted) {
    auto image = LoadAnimation();
    ManualClock clock;
    const PaintRun run = Paint(*image, doThreaded | doTransparent | doLoop, 100, clock);
    EXPECT_EQ(run.frames, std::vector<int>{0});
    EXPECT_EQ(run.ends, 1);
}

TEST(Painter, EventsComeInOrderAndAHandlerMayChooseTheNextFrame) {
    auto image = LoadAnimation();
    SetLoops(*image, 1);
    std::vector<std::string> events;
    image->OnAnimationStart = [&](void*) { events.push_back("start"); };
    image->OnBeforeFrame = [&](void* sender) {
        events.push_back("before " + std::to_string(static_cast<TGIFPainter*>(sender)->ActiveFrame()));
    };
    image->OnAnimationLoop = [&](void*) { events.push_back("loop"); };
    image->OnAnimationEnd = [&](void*) { events.push_back("end"); };
    image->OnAfterFrame = [&](void* sender) {
        auto* painter = static_cast<TGIFPainter*>(sender);
        if (painter->ActiveFrame() == 0) painter->SetActiveFrame(2);  // skip frame 1
    };
    ManualClock clock;
    TGIFPainter painter(*image, kThreadedLoop, 100, clock);
    painter.Execute();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "before 0", "before 2", "loop", "before 0", "before 2", "end"}));
}

TEST(Painter, StoppingWhilePaintingEndsAtOnce) {
    auto image = LoadAnimation();
    ManualClock clock;
    const PaintRun run = Paint(*image, kThreadedLoop, 100, clock, 2);
    EXPECT_EQ(run.frames, (std::vector<int>{0, 1}));
    EXPECT_TRUE(run.terminated);
    EXPECT_EQ(run.ends, 0);
}

// --- Disposal methods ------------------------------------------------------------------------

using Pixels = std::vector<uint32_t>;

Pixels PixelsOf(const TBitmap& bitmap) {
    bitmap.Flush();
    return Pixels(bitmap.Bits(), bitmap.Bits() + static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
}

// What each frame should show: the logical screen starts as the background colour; a frame's
// opaque pixels are drawn over it; afterwards the frame is kept (0, 1 and the undefined 4 to 7),
// its area goes back to the background (2), or the screen goes back to what it was before (3).
std::vector<Pixels> ExpectedScreens(TGIFImage& image, int disposal) {
    const int w = image.Width(), h = image.Height();
    const TColor bg = image.BackgroundColor();
    const uint32_t back = 0xFF000000u | ((bg & 0xFF) << 16) | (bg & 0xFF00) | ((bg >> 16) & 0xFF);
    Pixels screen(static_cast<std::size_t>(w * h), back);
    std::vector<Pixels> shown;
    for (int i = 0; i < image.Images().Count(); ++i) {
        TGIFSubImage& frame = *image.Images()[i];
        const TBitmap& render = GIFFrameBitmap(frame).Bitmap;
        const Pixels before = screen;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                if (frame.Transparent() && frame.Pixel(x, y) == frame.TransparentColorIndex()) continue;
                const int sx = frame.Left() + x, sy = frame.Top() + y;
                if (sx < w && sy < h) screen[static_cast<std::size_t>(sy * w + sx)] = render.ScanLine(y)[x];
            }
        shown.push_back(screen);
        if (disposal == dpBackground) {
            for (int y = frame.Top(); y < std::min(h, frame.Top() + frame.Height()); ++y)
                for (int x = frame.Left(); x < std::min(w, frame.Left() + frame.Width()); ++x)
                    screen[static_cast<std::size_t>(y * w + x)] = back;
        } else if (disposal == dpPrevious) {
            screen = before;
        }
    }
    return shown;
}

class PainterDisposal : public ::testing::TestWithParam<int> {};

TEST_P(PainterDisposal, EachFrameShowsWhatTheDisposalLeaves) {
    auto image = LoadAnimation();
    SetLoops(*image, -1);
    SetDisposals(*image, GetParam());
    const std::vector<Pixels> expected = ExpectedScreens(*image, GetParam());
    ManualClock clock;
    TGIFPainter painter(*image, kThreadedLoop, 100, clock);
    EXPECT_EQ(painter.Buffered(), GetParam() == dpBackground || GetParam() == dpPrevious);
    std::vector<Pixels> shown;
    painter.OnPaint = [&](TGIFPainter& p) { shown.push_back(PixelsOf(p.Target())); };
    painter.Execute();
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(shown[i] == expected[i]) << "frame " << i;
    EXPECT_NE(expected[1], expected[2]);
}

INSTANTIATE_TEST_SUITE_P(Methods, PainterDisposal, ::testing::Values(0, 1, 2, 3, 4, 7));

TEST(Painter, ClearOnLoopStartsEachPassFromTheBackground) {
    auto image = LoadAnimation();
    SetLoops(*image, 1);
    SetDisposals(*image, dpKeep);
    const std::vector<Pixels> expected = ExpectedScreens(*image, dpKeep);
    ManualClock clock;
    TGIFPainter painter(*image, kThreadedLoop | doClearOnLoop, 100, clock);
    EXPECT_TRUE(painter.Buffered());
    std::vector<Pixels> shown;
    painter.OnPaint = [&](TGIFPainter& p) { shown.push_back(PixelsOf(p.Target())); };
    painter.Execute();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_TRUE(shown[3] == expected[0]);  // frame 0 covers the whole screen
    EXPECT_TRUE(shown[5] == expected[2]);
}

// --- On a thread of its own ------------------------------------------------------------------

// A painter in a twelve-second delay (or waiting without end at speed 0) stops at once; the
// waits are bounded so that a fault fails the test instead of hanging it.
TEST(PainterThread, StartsAndStopsPromptly) {
    for (const int speed : {100, 0}) {
        auto image = LoadAnimation();
        SetDelays(*image, {1000, 1000, 1000});
        TGIFPainterThread thread(*image, kThreadedLoop, speed);
        std::promise<void> firstPaint;
        bool told = false;
        thread.Painter().OnPaint = [&](TGIFPainter&) {
            if (!told) firstPaint.set_value();
            told = true;
        };
        EXPECT_TRUE(thread.Finished());  // created suspended
        thread.Start();
        ASSERT_EQ(firstPaint.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_FALSE(thread.WaitFor(0));
        std::vector<uint32_t> corner;
        thread.WithTarget([&](const TBitmap& target) { corner.push_back(target.ScanLine(0)[0]); });
        EXPECT_EQ(corner.size(), 1u);
        thread.Stop();
        EXPECT_TRUE(thread.WaitFor(20000));
        EXPECT_TRUE(thread.Finished());
        EXPECT_TRUE(thread.Painter().Terminated());
    }
}

TEST(PainterThread, FreeingARunningPainterStopsIt) {
    auto image = LoadAnimation();
    SetDelays(*image, {1000, 1000, 1000});  // twelve seconds a frame: freed while it waits
    auto thread = std::make_unique<TGIFPainterThread>(*image, kThreadedLoop, 100);
    std::promise<void> firstPaint;
    std::atomic<int> paints{0};
    std::atomic<bool> ended{false};
    thread->Painter().OnPaint = [&](TGIFPainter&) {
        if (paints++ == 0) firstPaint.set_value();
    };
    thread->OnEnded = [&] { ended = true; };
    thread->Start();
    ASSERT_EQ(firstPaint.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(ended) << "still running when freed";
    thread.reset();
    EXPECT_TRUE(ended) << "the painter ended before its thread object went";
    EXPECT_EQ(paints, 1) << "nothing painted after the first frame's delay was cut short";
}

// The frames of the buffered path are composed with their palette realised on the canvas they
// are composed on, and the old palette is back before the next frame.
class RecordingCanvas final : public IGifCanvas {
public:
    void Lock(TCanvas&) override {}
    void Unlock(TCanvas&) override {}
    void* DC(TCanvas&) override { return nullptr; }
    void FillRect(void*, const TRect&, TColor) override {}
    int BeginClip(void*, const TRect&) override { return 0; }
    void EndClip(void*, int) override {}
    void DrawFrame(void*, TGIFSubImage&, const TRect&, bool) override {}
    void DrawBitmap(void*, const TBitmap&, const TRect&) override {}
    std::unique_ptr<TBitmap> CaptureUnder(void*, const TRect&, int, int) override { return nullptr; }
    TGIFPalette DIBColorTable(void*) override { return {}; }

    class Selected final : public TGIFSelectedPalette {
    public:
        explicit Selected(RecordingCanvas& canvas) : canvas_(canvas) {}
        ~Selected() override { canvas_.events.push_back("restore"); }

    private:
        RecordingCanvas& canvas_;
    };
    std::unique_ptr<TGIFSelectedPalette> SelectPalette(void*, const TGIFPalette& palette) override {
        events.push_back("select");
        palettes.push_back(palette);
        return std::make_unique<Selected>(*this);
    }

    std::vector<std::string> events;
    std::vector<TGIFPalette> palettes;
};

TEST(Painter, EachBufferedFrameIsDrawnWithItsPaletteRealised) {
    auto image = LoadAnimation();
    SetLoops(*image, -1);
    SetDisposals(*image, dpBackground);
    // The frames share the global colour table; frame 1 gets a table of its own that differs from
    // it in the first entry.
    const TGIFPalette global = image->Header().ColorMap().Colors();
    ASSERT_EQ(global.size(), 128u);
    TGIFPalette own = global;
    own[0] = {1, 2, 3};
    image->Images()[1]->ColorMap().Assign(image->Header().ColorMap());
    image->Images()[1]->ColorMap().SetColor(0, own[0]);
    const TGIFPalette expected[] = {global, own, global};
    RecordingCanvas canvas;
    const testing::ScopedInstall<IGifCanvas> installed(&SetGifCanvas, canvas);
    ManualClock clock;
    TGIFPainter painter(*image, kThreadedLoop, 100, clock);
    ASSERT_TRUE(painter.Buffered());
    std::vector<std::size_t> selectedWhenShown;
    painter.OnPaint = [&](TGIFPainter&) { selectedWhenShown.push_back(canvas.events.size()); };
    painter.Execute();
    ASSERT_EQ(canvas.palettes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(canvas.events[2 * i], "select");
        EXPECT_EQ(canvas.events[2 * i + 1], "restore");
        EXPECT_EQ(selectedWhenShown[i], 2 * i + 2) << "restored before the frame is shown";
        EXPECT_EQ(canvas.palettes[i], expected[i]) << i;
    }
}

}  // namespace
}  // namespace mosaro
