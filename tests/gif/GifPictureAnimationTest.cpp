// The picture's painters on their threads, driven by a manual painter clock: frames reach the
// cached bitmap on the GUI thread as the clock moves, events run on the GUI thread, painters end
// and leave the list, and a picture freed while its painters run (waiting on the clock, waiting
// for an event, or from inside its own event) stops them and waits for their threads.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Synchronize.h"
#include "gif/GifExtensions.h"
#include "gif/GifImage.h"
#include "gif/GifPainterClock.h"
#include "gif/GifPainterThread.h"
#include "gif/GifScreen.h"
#include "tests/support/ScopedInstall.h"

namespace mosaro {
namespace {

constexpr uint16_t kThreaded = doThreaded | doTransparent | doAnimate | doLoop;
// A bound on every wait, so that a fault fails the test instead of hanging it.
constexpr long long kBoundMs = 20000;

std::unique_ptr<TGIFImage> LoadPicture(const char* name) {
    auto image = std::make_unique<TGIFImage>();
    image->LoadFromFile(std::filesystem::path(MOSARO_FIXTURES_DIR) / "gif" / name);
    return image;
}

// The three-frame animation, each frame 10 hundredths, looping forever.
std::unique_ptr<TGIFImage> Animation() { return LoadPicture("gs-anim-O2.gif"); }

void SetLoops(TGIFImage& image, int loops) {
    TGIFSubImage& first = *image.Images()[0];
    for (int i = 0; i < first.Extensions().Count(); ++i)
        if (auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(first.Extensions().Extensions(i))) loop->SetLoops(loops);
}

std::vector<uint32_t> Pixels(const TGIFImage& image) {
    const TBitmap* shown = image.ScreenBitmap();
    if (!shown || shown->Empty()) return {};
    shown->Flush();
    return {shown->Bits(), shown->Bits() + static_cast<std::size_t>(shown->Width()) * static_cast<std::size_t>(shown->Height())};
}

// Records the priority painter threads ask for.
class PriorityScreen final : public IGifScreen {
public:
    bool PaletteDisplay() override { return false; }
    TColor WindowColor() override { return clWhite; }
    TColor ColorToRGB(TColor color) override { return color & 0xFFFFFF; }
    TGIFPalette SystemPalette20() override { return {}; }
    TGIFPalette HalftonePalette() override { return {}; }
    bool DrawGraphic(const TGraphic&, TBitmap&, TColor) override { return false; }
    void SetThreadPriority(int level) override { priority = level; }
    bool ValidDeviceContext(void*) override { return true; }
    std::atomic<int> priority{-1};
};

class PictureAnimation : public ::testing::Test {
protected:
    void SetUp() override { Application().ProcessMessages(); }
    void TearDown() override { Application().ProcessMessages(); }

    // Runs what the painters hand to the GUI thread until Done holds.
    static bool RunUntil(const std::function<bool()>& done) { return WaitWhileSynchronizing(done, kBoundMs); }
    // Until Count painters rest on the clock, then runs what they handed over on the way.
    bool Rest(int count = 1) {
        const bool rested = RunUntil([&] { return clocks.Waiting() == count; });
        CheckSynchronize();
        return rested;
    }
    // Starts the picture's painter as Draw does for a target the size of the picture.
    TGIFPainterThread* Start(TGIFImage& image, const void* target = nullptr, uint16_t options = kThreaded) {
        return image.StartPainter(target ? target : &targetKey, TRect{0, 0, image.Width(), image.Height()}, options, nullptr);
    }

    TManualGIFPainterClocks clocks;
    const mosaro::testing::ScopedInstall<IGIFPainterClocks> scoped{&SetGIFPainterClocks, clocks};
    int targetKey = 0;
};

TEST_F(PictureAnimation, FramesReachTheCachedBitmapOnTheGuiThreadAsTheClockMoves) {
    auto image = Animation();
    int changes = 0;
    bool offThread = false;
    image->OnChange = [&](TPersistent&) {
        ++changes;
        offThread = offThread || !InMainThread();
    };
    TGIFPainterThread* painter = Start(*image);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(image->CurrentPainter(), painter);
    EXPECT_EQ(image->PainterCount(), 1);
    EXPECT_TRUE(image->CurrentPainterDraws(&targetKey, TRect{0, 0, 32, 24}));
    EXPECT_FALSE(image->CurrentPainterDraws(&targetKey, TRect{0, 0, 64, 48}));

    image->WaitForFirstFrame();
    const std::vector<uint32_t> first = Pixels(*image);
    ASSERT_FALSE(first.empty());
    // The first frame is composed before the first wait; then 10 hundredths last 120 ms.
    ASSERT_TRUE(Rest());
    changes = 0;
    clocks.Advance(119);
    ASSERT_TRUE(Rest());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Pixels(*image), first);
    clocks.Advance(1);
    ASSERT_TRUE(RunUntil([&] { return changes == 1; }));
    const std::vector<uint32_t> second = Pixels(*image);
    EXPECT_NE(second, first);
    ASSERT_TRUE(Rest());
    clocks.Advance(120);
    ASSERT_TRUE(RunUntil([&] { return changes == 2; }));
    EXPECT_NE(Pixels(*image), second);
    EXPECT_FALSE(offThread);

    image->StopCurrentPainter();
    EXPECT_EQ(image->CurrentPainter(), nullptr);
    EXPECT_EQ(image->PainterCount(), 0);
}

TEST_F(PictureAnimation, OneFrameNeverStartsAThread) {
    auto image = LoadPicture("im-colors-2.gif");
    EXPECT_EQ(Start(*image), nullptr);
    EXPECT_EQ(image->PainterCount(), 0);
    EXPECT_EQ(clocks.Waiting(), 0);
    EXPECT_FALSE(Pixels(*image).empty());
}

TEST_F(PictureAnimation, PriorityAndSpeedGoToThePainter) {
    PriorityScreen screen;
    IGifScreen* previous = SetGifScreen(&screen);
    auto image = Animation();
    image->SetThreadPriority(1);
    image->SetAnimationSpeed(200);
    int changes = 0;
    image->OnChange = [&](TPersistent&) { ++changes; };
    TGIFPainterThread* painter = Start(*image);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->Priority(), 1);
    EXPECT_EQ(painter->Painter().AnimationSpeed(), 200);
    ASSERT_TRUE(Rest());
    EXPECT_EQ(screen.priority, 1);
    // Twice the speed: 10 hundredths last 60 ms.
    changes = 0;
    clocks.Advance(59);
    ASSERT_TRUE(Rest());
    EXPECT_EQ(changes, 0);
    clocks.Advance(1);
    EXPECT_TRUE(RunUntil([&] { return changes == 1; }));
    image.reset();
    SetGifScreen(previous);
}

TEST_F(PictureAnimation, EventsRunOnTheGuiThreadAndAnEndedPainterLeavesThePicture) {
    auto image = Animation();
    SetLoops(*image, 1);  // two passes
    std::vector<std::string> events;
    bool offThread = false;
    const auto record = [&](const char* name) {
        return [&, name](void* sender) {
            events.push_back(name);
            offThread = offThread || !InMainThread();
            EXPECT_NE(sender, nullptr);
        };
    };
    image->OnAnimationStart = record("start");
    image->OnAnimationLoop = record("loop");
    image->OnAfterFrame = record("after");
    image->OnAnimationEnd = record("end");
    ASSERT_NE(Start(*image), nullptr);
    for (int frame = 1; frame < 6; ++frame) {
        ASSERT_TRUE(Rest());
        clocks.Advance(120);
    }
    ASSERT_TRUE(RunUntil([&] { return image->PainterCount() == 0; })) << ::testing::PrintToString(events);
    EXPECT_EQ(image->CurrentPainter(), nullptr);
    EXPECT_FALSE(offThread);
    const std::vector<std::string> expected{"start", "after", "after", "after", "loop", "after", "after", "after", "end"};
    EXPECT_EQ(events, expected);
    // The last frame stays in the cached bitmap.
    EXPECT_FALSE(Pixels(*image).empty());
}

TEST_F(PictureAnimation, StopAllPaintersEndsEveryPainter) {
    auto image = Animation();
    int targets[3] = {};
    std::vector<TGIFPainterThread*> painters;
    for (int& target : targets) painters.push_back(Start(*image, &target));
    EXPECT_EQ(image->PainterCount(), 3);
    EXPECT_EQ(image->CurrentPainter(), painters.back());
    ASSERT_TRUE(Rest(3));
    image->StopAllPainters();
    EXPECT_EQ(image->PainterCount(), 0);
    EXPECT_EQ(image->CurrentPainter(), nullptr);
    EXPECT_EQ(clocks.Waiting(), 0);
    // What the painters handed over before they ended finds them gone.
    Application().ProcessMessages();
}

// Where the picture is freed from: the painter rests on the clock; the painter waits for an event
// the GUI thread has not run; the painter's own event handler frees it.
enum class FreeWhen { Resting, EventWaiting, InsideItsEvent };

class PictureFreed : public PictureAnimation, public ::testing::WithParamInterface<FreeWhen> {};

TEST_P(PictureFreed, StopsItsPaintersAndWaitsForThem) {
    for (int round = 0; round < 20; ++round) {
        auto image = Animation();
        bool freedInside = false;
        switch (GetParam()) {
            case FreeWhen::Resting: break;
            case FreeWhen::EventWaiting:
                image->OnBeforeFrame = [](void*) {};
                break;
            case FreeWhen::InsideItsEvent:
                image->OnAfterFrame = [&](void*) {
                    image.reset();
                    freedInside = true;
                };
                break;
        }
        // Two painters, so that one that is not current goes too.
        int other = 0;
        ASSERT_NE(Start(*image, &other), nullptr);
        ASSERT_NE(Start(*image), nullptr);
        switch (GetParam()) {
            case FreeWhen::Resting:
                ASSERT_TRUE(Rest(2));
                image.reset();
                break;
            case FreeWhen::EventWaiting:
                // The painters are on their way to their OnBeforeFrame, which nothing runs.
                image.reset();
                break;
            case FreeWhen::InsideItsEvent:
                ASSERT_TRUE(RunUntil([&] { return freedInside; }));
                break;
        }
        EXPECT_EQ(image, nullptr);
        // What is left in the queue (frames, ends, an event) finds the painters gone.
        Application().ProcessMessages();
        EXPECT_EQ(clocks.Waiting(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureFreed,
                         ::testing::Values(FreeWhen::Resting, FreeWhen::EventWaiting, FreeWhen::InsideItsEvent));

TEST_F(PictureAnimation, AnUnthreadedPainterPlaysItsPassInsideTheCall) {
    auto image = Animation();
    int changes = 0;
    image->OnChange = [&](TPersistent&) { ++changes; };
    // Unthreaded, a stored loop count of 0 plays once.
    EXPECT_EQ(Start(*image, &targetKey, doTransparent | doAnimate | doLoop), nullptr);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(image->PainterCount(), 0);
    // Its waits moved the time on themselves.
    EXPECT_GE(clocks.Now(), 1000u + 2 * 120u);
}

}  // namespace
}  // namespace mosaro
