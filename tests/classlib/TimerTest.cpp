/*
 * Drives the timer component against a manual clock, so time moves only when a test calls Advance,
 * and due timers fire synchronously inside that call. Each test gets a fresh clock and a scoped
 * backend bound to it for the test's lifetime. The tests cover periodic ticking and restart on
 * re-enable, the zero interval, stopping or freeing timers from inside a handler, re-entry and
 * exceptions, an interval change during a tick, the order among timers due at once, and freeing by
 * an owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classlib/Timer.h"

using namespace mosaro;

namespace {

class TimerTest : public ::testing::Test {
protected:
    // The clock is declared before scoped so it exists when the backend is bound to it and is
    // destroyed after the backend.
    TManualTimerClock clock;
    ScopedTimerBackend scoped{clock};
};

TEST_F(TimerTest, TicksEveryIntervalWhileEnabled) {
    TTimer timer;
    timer.SetInterval(100);
    int ticks = 0;
    TObject* sender = nullptr;
    timer.OnTimer = [&](TObject* s) {
        ++ticks;
        sender = s;
    };
    clock.Advance(99);
    EXPECT_EQ(ticks, 0);
    clock.Advance(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(sender, &timer);
    // From 100, advancing 250 reaches 350: ticks fall at 200 and 300, giving 3.
    clock.Advance(250);
    EXPECT_EQ(ticks, 3);
    timer.SetEnabled(false);
    clock.Advance(1000);
    EXPECT_EQ(ticks, 3);
    // Enabling again restarts the count.
    timer.SetEnabled(true);
    clock.Advance(99);
    EXPECT_EQ(ticks, 3);
    clock.Advance(1);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, IntervalZeroIsOff) {
    TTimer timer;
    // A zero interval means neither running nor scheduled, and even a direct Tick call does not
    // reach the handler.
    timer.SetInterval(0);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    EXPECT_FALSE(timer.Running());
    EXPECT_FALSE(clock.Scheduled(timer));
    clock.Advance(10000);
    EXPECT_FALSE(clock.Fire(timer));
    timer.Tick();
    EXPECT_EQ(ticks, 0);
    // A positive interval schedules the timer at once, since it is still enabled.
    timer.SetInterval(10);
    EXPECT_TRUE(clock.Scheduled(timer));
    clock.Advance(10);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, StoppedInsideItsTickNeverTicksAgain) {
    TTimer timer;
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        // Disabling inside the handler must cancel the pending repeat, where 100 ms would
        // otherwise give 10 ticks.
        timer.SetEnabled(false);
    };
    clock.Advance(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(clock.Fire(timer));
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, FreedInsideItsTickNeverTicksAgain) {
    auto timer = std::make_unique<TTimer>();
    timer->SetInterval(10);
    TTimer* other = new TTimer;
    other->SetInterval(10);
    int ticks = 0, otherTicks = 0;
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        timer.reset();  // frees the timer from its own handler
    };
    other->OnTimer = [&](TObject*) { ++otherTicks; };
    // Over 35 ms the self-freeing timer ticks once at 10, while the other ticks at 10, 20 and 30.
    // Afterwards only the survivor is scheduled.
    clock.Advance(35);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(otherTicks, 3);
    EXPECT_EQ(clock.ScheduledCount(), 1u);
    delete other;
    EXPECT_EQ(clock.ScheduledCount(), 0u);
}

TEST_F(TimerTest, OneTimerFreesAnotherDueAtTheSameTime) {
    auto first = std::make_unique<TTimer>();
    auto second = std::make_unique<TTimer>();
    first->SetInterval(10);
    second->SetInterval(10);
    int secondTicks = 0;
    // Both fall due at 10 and first runs first, so it frees second before second's turn; the freed
    // timer must not be called.
    first->OnTimer = [&](TObject*) { second.reset(); };
    second->OnTimer = [&](TObject*) { ++secondTicks; };
    clock.Advance(10);
    EXPECT_EQ(secondTicks, 0);
}

TEST_F(TimerTest, HandlerDoesNotReenterItself) {
    TTimer timer;
    timer.SetInterval(10);
    int depth = 0, maxDepth = 0, ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // A handler that pumps the queue (a dialog, ProcessMessages) sees its own timer fall due.
        if (ticks == 1) clock.Fire(timer);
        EXPECT_TRUE(timer.InTick());
        --depth;
    };
    clock.Advance(10);
    // The nested Fire must not enter the handler again, so depth peaks at 1 and ticks stays at 1.
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.InTick());
    clock.Advance(20);
    EXPECT_GE(ticks, 2);
}

TEST_F(TimerTest, ExceptionFromHandlerLeavesTheTimerUsable) {
    TTimer timer;
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        if (++ticks == 1) throw std::runtime_error("boom");
    };
    // The exception escapes Advance, but the in-tick flag is cleared and the next period still
    // ticks.
    EXPECT_THROW(clock.Advance(10), std::runtime_error);
    EXPECT_FALSE(timer.InTick());
    clock.Advance(10);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, IntervalChangeInsideTickTakesEffectFromNow) {
    TTimer timer;
    timer.SetInterval(10);
    std::vector<uint64_t> at;
    timer.OnTimer = [&](TObject*) {
        at.push_back(clock.Now());
        // The new interval counts from the tick: 10, then 10+25=35, then 35+25=60.
        timer.SetInterval(25);
    };
    clock.Advance(60);
    EXPECT_EQ(at, (std::vector<uint64_t>{10, 35, 60}));
}

TEST_F(TimerTest, DueTimersFireInTimeOrder) {
    TTimer slow, fast;
    slow.SetInterval(30);
    fast.SetInterval(20);
    std::vector<char> order;
    slow.OnTimer = [&](TObject*) { order.push_back('s'); };
    fast.OnTimer = [&](TObject*) { order.push_back('f'); };
    // fast ticks at 20, slow at 30 and fast at 40. At 60 slow, rescheduled at 30, goes before
    // fast, rescheduled at 40.
    clock.Advance(60);
    // At 60 both are due: the one started first ticks first.
    EXPECT_EQ(std::string(order.begin(), order.end()), "fsfsf");
}

TEST_F(TimerTest, OwnerFreesItsTimers) {
    auto owner = std::make_unique<TComponent>();
    // A timer built with an owner is freed along with that owner, and its schedule is removed with
    // it.
    auto* timer = new TTimer(owner.get());
    timer->SetInterval(5);
    EXPECT_EQ(clock.ScheduledCount(), 1u);
    owner.reset();
    EXPECT_EQ(clock.ScheduledCount(), 0u);
}

}  // namespace
