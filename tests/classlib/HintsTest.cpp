// Hints: where the hint window goes, when it shows and hides (on a manual clock, with the
// headless hint platform recording the window), and the controls' hint and pointer properties.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "classlib/Controls.h"
#include "classlib/HintPlatform.h"
#include "classlib/Hints.h"
#include "classlib/StdCtrls.h"
#include "classlib/Timer.h"

using namespace mosaro;

namespace {

TEST(PlaceHintWindow, StaysBelowThePointerAndOnTheWorkArea) {
    const TRect screen{0, 0, 1024, 768};
    // Traces: pointer (100,100) plus 20 gives top 120, so the window spans 100,120 to 180,140. At
    // x 1000 an 80-wide window would pass 1024, so it moves left to 944. At y 760 there is no room
    // below, so it ends at the pointer instead, from 740 to 760. A 2000-wide window starts at the
    // work area's left, and a 760-tall one at its top.
    const struct {
        const char* what;
        TPoint pointer;
        TSize size;
        TRect work;
        TRect expected;
    } cases[] = {
        {"below the pointer", {100, 100}, {80, 20}, screen, {100, 120, 180, 140}},
        {"pulled left at the right edge", {1000, 100}, {80, 20}, screen, {944, 120, 1024, 140}},
        {"above the pointer at the bottom", {100, 760}, {80, 20}, screen, {100, 740, 180, 760}},
        {"in the bottom-right corner", {1020, 750}, {80, 20}, screen, {944, 730, 1024, 750}},
        {"wider than the work area: from its left", {500, 100}, {2000, 20}, screen, {0, 120, 2000, 140}},
        {"taller than the room above and below", {100, 10}, {80, 760}, screen, {100, 0, 180, 760}},
        {"a monitor left of the main one", {-10, 100}, {80, 20}, {-1024, 0, 0, 768}, {-80, 120, 0, 140}},
        {"a work area below a top task bar", {100, 30}, {80, 20}, {0, 40, 1024, 768}, {100, 50, 180, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Arguments are the pointer, the window size, the cursor height below the pointer (20) and
        // the work area.
        EXPECT_EQ(PlaceHintWindow(c.pointer, c.size, 20, c.work), c.expected);
    }
}

// A hint source with one hint rectangle.
class FakeSource : public IHintSource {
public:
    FakeSource(std::string text, TRect rect) : text(std::move(text)), rect(rect) {}
    // Counts each query; an empty text means this source has no hint at the point.
    bool GetHintInfo(TPoint, THintInfo& info) override {
        ++queries;
        if (text.empty()) return false;
        info.Text = text;
        info.CursorRect = rect;
        return true;
    }
    std::string text;
    TRect rect;
    int queries = 0;
};

class HintManagerTest : public ::testing::Test {
public:
    // The headless platform records Shown, Text, Bounds and ShowCount; the platform it replaced is
    // kept for TearDown.
    void SetUp() override { previous = SetHintPlatform(&window); }
    void TearDown() override {
        // Reset comes before the platform is restored so no pending wait or shown hint is left
        // over.
        hints.Reset();
        SetHintPlatform(previous);
    }
    // A point of Source (client origin at `origin`) in screen coordinates.
    void Move(IHintSource* source, int x, int y) { hints.MouseMove(source, origin, {origin.X + x, origin.Y + y}); }

    TManualTimerClock clock;
    // Timers run on the manual clock, so time passes only through clock.Advance.
    ScopedTimerBackend timers{clock};
    THeadlessHintPlatform window;
    IHintPlatform* previous = nullptr;
    THintManager hints;
    TPoint origin{200, 100};
    // a's hint rectangle covers x 0 to 60 and b's x 60 to 100, so a point at x 70 is outside a's.
    FakeSource a{"Visit http://example.invalid/", {0, 0, 60, 20}};
    FakeSource b{"Open", {60, 0, 100, 20}};
};

using State = THintManager::TState;

TEST_F(HintManagerTest, ShowsOnceThePointerRestedForTheHoverTimeBelowThePointer) {
    Move(&a, 10, 5);
    EXPECT_EQ(hints.State(), State::Waiting);
    // The hover pause is 400 ticks: at 399 nothing shows, and at 400 the hint shows.
    clock.Advance(399);
    EXPECT_FALSE(window.Shown);
    clock.Advance(1);
    ASSERT_TRUE(window.Shown);
    EXPECT_EQ(hints.State(), State::Showing);
    EXPECT_EQ(window.Text, a.text);
    const TPoint p{210, 105};
    // The bounds come from PlaceHintWindow with the pointer, the measured text, the platform's
    // cursor height and a 1024 by 768 work area.
    EXPECT_EQ(window.Bounds, PlaceHintWindow(p, window.MeasureHint(a.text), window.CursorBelow(), {0, 0, 1024, 768}));
}

TEST_F(HintManagerTest, MovesWithinTheHintRectangleNeitherRestartNorRepeatIt) {
    Move(&a, 10, 5);
    clock.Advance(300);
    // A move inside a's rectangle does not restart the pause, so 300 plus 100 ticks reaches it.
    Move(&a, 40, 15);
    clock.Advance(100);
    ASSERT_TRUE(window.Shown);
    // The window is placed at the latest pointer position.
    EXPECT_EQ(window.Bounds.Left, 240);
    Move(&a, 41, 15);
    // Further moves inside the rectangle do not show the window a second time.
    EXPECT_EQ(window.ShowCount, 1);
}

TEST_F(HintManagerTest, AShownHintHidesAfterItsTimeAndStaysAwayUntilTheHintChanges) {
    hints.HintHidePause = 2500;
    Move(&a, 10, 5);
    clock.Advance(400);
    ASSERT_TRUE(window.Shown);
    // With HintHidePause 2500 the hint stays for 2500 ticks after showing, then hides, and the
    // state becomes Done.
    clock.Advance(2499);
    EXPECT_TRUE(window.Shown);
    clock.Advance(1);
    EXPECT_FALSE(window.Shown);
    EXPECT_EQ(hints.State(), State::Done);
    // While Done, moves in the same rectangle start no new showing, however long the pointer
    // rests.
    Move(&a, 11, 5);
    clock.Advance(10000);
    EXPECT_FALSE(window.Shown);
    // Another part of the window with another hint: it comes after the full pause.
    Move(&b, 70, 5);
    clock.Advance(399);
    EXPECT_FALSE(window.Shown);
    clock.Advance(1);
    EXPECT_TRUE(window.Shown);
    EXPECT_EQ(window.Text, "Open");
}

TEST_F(HintManagerTest, APressOrAKeyPutsTheHintAwayWhetherWaitingOrShowing) {
    // Cancels once while still waiting (100 ticks) and once while showing (400 ticks).
    for (const int shownAfter : {100, 400}) {
        SCOPED_TRACE(shownAfter);
        hints.Reset();
        Move(&a, 10, 5);
        clock.Advance(static_cast<uint64_t>(shownAfter));
        hints.CancelHint();
        EXPECT_FALSE(window.Shown);
        EXPECT_EQ(hints.State(), State::Done);
        Move(&a, 12, 6);
        clock.Advance(5000);
        EXPECT_FALSE(window.Shown);
        // After a cancel no timer is left scheduled, and moves in the same rectangle do not start
        // one.
        EXPECT_EQ(clock.ScheduledCount(), 0u);
    }
}

TEST_F(HintManagerTest, MovingOnFromAShowingHintShowsTheNextAfterTheShortPause) {
    Move(&a, 10, 5);
    clock.Advance(400);
    ASSERT_TRUE(window.Shown);
    // Moving from a shown hint into another one hides the first at once and shows the next after
    // 50 ticks instead of 400.
    Move(&b, 70, 5);
    EXPECT_FALSE(window.Shown);
    clock.Advance(49);
    EXPECT_FALSE(window.Shown);
    clock.Advance(1);
    EXPECT_TRUE(window.Shown);
    EXPECT_EQ(window.Text, "Open");
}

TEST_F(HintManagerTest, LeavingTheSourceOrMovingOverNothingEndsTheHint) {
    // Each way of leaving is tried while waiting (100 ticks) and while showing (400). After 400
    // more ticks the hint must be hidden and the state Idle, except when the left source is b,
    // which is not the one with the hint.
    const struct {
        const char* what;
        std::function<void(HintManagerTest&)> leave;
        bool ends;
    } cases[] = {
        {"the pointer left the window", [](HintManagerTest& t) { t.hints.MouseLeave(&t.a); }, true},
        {"another window was left", [](HintManagerTest& t) { t.hints.MouseLeave(&t.b); }, false},
        {"over nothing with hints", [](HintManagerTest& t) { t.Move(nullptr, 0, 0); }, true},
        {"out of the hint rectangle", [](HintManagerTest& t) { t.Move(&t.a, 70, 5); }, true},
        {"the source went", [](HintManagerTest& t) { t.hints.Forget(&t.a); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const uint64_t before : {100u, 400u}) {
            hints.Reset();
            Move(&a, 10, 5);
            clock.Advance(before);
            c.leave(*this);
            clock.Advance(400);
            EXPECT_EQ(window.Shown, !c.ends);
            EXPECT_EQ(hints.State() == State::Idle, c.ends);
        }
    }
}

TEST_F(HintManagerTest, TheSourceIsAskedAgainWhenThePauseRunsOut) {
    Move(&a, 10, 5);
    // The text changes after the move but before the pause ends; the window shows the new text
    // because the source is asked again when the pause runs out.
    a.text = "Visit http://example.invalid/other";
    clock.Advance(400);
    ASSERT_TRUE(window.Shown);
    EXPECT_EQ(window.Text, a.text);
    // A source whose hint went meanwhile shows nothing.
    hints.Reset();
    Move(&b, 70, 5);
    // b's hint goes during the wait, so nothing shows and the manager returns to Idle.
    b.text.clear();
    clock.Advance(400);
    EXPECT_FALSE(window.Shown);
    EXPECT_EQ(hints.State(), State::Idle);
}

TEST_F(HintManagerTest, AHintThatChangesUnderTheRestingPointerIsShownAnewOrGoes) {
    Move(&a, 10, 5);
    clock.Advance(400);
    ASSERT_TRUE(window.Shown);
    // Unchanged: it stays.
    hints.HintChanged(&a);
    EXPECT_TRUE(window.Shown);
    // Another text: hidden, then shown after the pause.
    a.text = "Visit http://example.invalid/next";
    // A new text hides the window and starts the pause again.
    hints.HintChanged(&a);
    EXPECT_FALSE(window.Shown);
    clock.Advance(400);
    ASSERT_TRUE(window.Shown);
    EXPECT_EQ(window.Text, a.text);
    // Another source's change does nothing; the hint gone: hidden, and nothing more.
    hints.HintChanged(&b);
    EXPECT_TRUE(window.Shown);
    a.text.clear();
    // An emptied hint hides the window and ends in Idle, with no new wait.
    hints.HintChanged(&a);
    EXPECT_FALSE(window.Shown);
    EXPECT_EQ(hints.State(), State::Idle);
    // Also after the hint was put away by a press.
    a.text = "One";
    Move(&a, 10, 5);
    hints.CancelHint();
    a.text = "Two";
    // Even in Done after a cancel, a changed hint starts a new wait and then shows the new text.
    hints.HintChanged(&a);
    clock.Advance(400);
    EXPECT_TRUE(window.Shown);
    EXPECT_EQ(window.Text, "Two");
}

// --- Controls ---------------------------------------------------------------------------------------

TEST(ControlHints, ShowHintFollowsTheParentUntilSetOnTheControl) {
    TWinControl form;
    TWinControl panel;
    TImage image;
    panel.SetParent(&form);
    image.SetParent(&panel);
    // Text and bounds are set, but ShowHint is off all the way up, so no hint is given yet.
    image.SetHint("Visit x");
    image.SetBounds(0, 0, 40, 20);
    THintInfo info;
    EXPECT_FALSE(image.GetHintInfo({1, 1}, info));
    // ShowHint set on the form reaches the panel and the image, whose ParentShowHint is still on.
    form.SetShowHint(true);
    EXPECT_TRUE(panel.ShowHint());
    ASSERT_TRUE(image.GetHintInfo({1, 1}, info));
    EXPECT_EQ(info.Text, "Visit x");
    // The hint rectangle is the image's client rectangle, 0,0 to 40,20.
    EXPECT_EQ(info.CursorRect, Rect(0, 0, 40, 20));
    // Setting ShowHint on the panel turns off its ParentShowHint, and the image now follows the
    // panel's false.
    panel.SetShowHint(false);
    EXPECT_FALSE(panel.ParentShowHint());
    EXPECT_FALSE(image.ShowHint());
    // The image's own setting overrides what it would inherit.
    image.SetShowHint(true);
    EXPECT_TRUE(image.GetHintInfo({1, 1}, info));
    // No text, no hint.
    image.SetHint("");
    EXPECT_FALSE(image.GetHintInfo({1, 1}, info));
}

TEST(ControlHints, ThePointerShapeIsThatOfTheWindowlessChildUnderIt) {
    TWinControl panel;
    panel.SetBounds(0, 0, 200, 100);
    // The panel's own cursor applies wherever no visible, enabled windowless child is under the
    // point.
    panel.SetCursor(crArrow);
    TImage hand, plain, hidden, disabled;
    const struct {
        TImage* image;
        TRect bounds;
        TCursor cursor;
    } children[] = {
        {&hand, {10, 10, 50, 30}, crHandPoint},
        {&plain, {60, 10, 100, 30}, crDefault},
        {&hidden, {110, 10, 150, 30}, crHandPoint},
        {&disabled, {160, 10, 190, 30}, crHandPoint},
    };
    for (const auto& c : children) {
        c.image->SetParent(&panel);
        c.image->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Width(), c.bounds.Height());
        c.image->SetCursor(c.cursor);
    }
    hidden.Hide();
    disabled.SetEnabled(false);
    // (49,29) is the last point inside hand's 10..50 by 10..30, while (50,20) on its right edge is
    // outside and gives the panel's crArrow. plain reports its own crDefault, and the hidden and
    // disabled images are passed over.
    const struct {
        TPoint at;
        TControl* control;
        TCursor cursor;
    } cases[] = {
        {{20, 20}, &hand, crHandPoint}, {{49, 29}, &hand, crHandPoint}, {{50, 20}, nullptr, crArrow},
        {{70, 20}, &plain, crDefault},  {{120, 20}, nullptr, crArrow},  {{170, 20}, nullptr, crArrow},
        {{5, 5}, nullptr, crArrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.X << "," << c.at.Y);
        EXPECT_EQ(panel.ControlAtPos(c.at), c.control);
        EXPECT_EQ(panel.CursorAt(c.at), c.cursor);
    }
}

TEST(ControlHints, AControlThatGoesOrHidesTakesItsHintWindowAlong) {
    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    THeadlessHintPlatform window;
    IHintPlatform* previous = SetHintPlatform(&window);
    TWinControl panel;
    panel.SetShowHint(true);
    // Both freeing and hiding a control whose hint is shown must hide the window and return the
    // manager to Idle.
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "freed" : "hidden");
        auto image = std::make_unique<TImage>();
        image->SetParent(&panel);
        image->SetBounds(0, 0, 40, 20);
        image->SetHint("Visit x");
        // With origin (0,0), the screen point (5,5) is the image's own point (5,5), inside its 40
        // by 20 hint rectangle.
        HintManager().MouseMove(image.get(), {0, 0}, {5, 5});
        clock.Advance(400);
        ASSERT_TRUE(window.Shown);
        if (free) image.reset();
        else image->Hide();
        EXPECT_FALSE(window.Shown);
        EXPECT_EQ(HintManager().State(), THintManager::TState::Idle);
        clock.Advance(10000);
    }
    // Reset comes before the platform is restored, as in TearDown above.
    HintManager().Reset();
    SetHintPlatform(previous);
}

}  // namespace
