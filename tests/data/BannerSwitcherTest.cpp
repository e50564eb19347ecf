/*
 * Tests for TBannerSwitcher and TBannerSwitcherManager that drive time by hand through a manual
 * timer clock. The fixture's Fill builds a slot whose banners live in the fixture's store, each
 * with its own Interval. Run hooks OnSwitchBanner to log the clock time and the shown index,
 * starts switching, advances the clock and unhooks again. Checking the clock's ScheduledCount
 * shows whether a switcher still holds a pending timer, including after the manager frees it, even
 * from inside its own switch event.
 */
#include "data/BannerSwitcher.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Timer.h"
#include "data/Banners.h"

namespace mosaro {
namespace {

class BannerSwitcherTest : public ::testing::Test {
protected:
    // A slot holding one banner per interval.
    void Fill(std::initializer_list<int32_t> intervals) {
        // The slot only refers to banners; store_ holds them, so the slot must be given the store
        // before banners are added.
        slot_.Banners = &store_;
        for (int32_t interval : intervals) {
            TBanner* b = store_.Add();
            b->Interval = interval;
            slot_.AddBanner(b);
        }
    }
    // Starts switching and records (time, index) at every switch until Until ms have passed.
    std::vector<std::pair<uint64_t, int>> Run(TBannerSwitcher& switcher, uint64_t until) {
        std::vector<std::pair<uint64_t, int>> shown;
        // The handler captures the local log and the switcher by reference, so it must not be left
        // installed once Run returns.
        switcher.OnSwitchBanner = [&](TObject* sender) {
            EXPECT_EQ(sender, &switcher);
            shown.emplace_back(clock_.Now(), switcher.BannerIndex());
        };
        switcher.StartSwitching();
        clock_.Advance(until);
        // Unhooking here keeps any later tick from writing into the log after it has gone out of
        // scope.
        switcher.OnSwitchBanner = nullptr;
        return shown;
    }

    // clock_ is declared before backend_ so that it already exists when the backend is built from
    // it.
    TManualTimerClock clock_;
    ScopedTimerBackend backend_{clock_};
    TBanners store_;
    TBannerContainer slot_;
};

TEST_F(BannerSwitcherTest, RotatesWithEachBannersOwnWait) {
    Fill({1000, 2000, 500});
    TBannerSwitcher switcher;
    switcher.Banners = &slot_;
    using Shown = std::vector<std::pair<uint64_t, int>>;
    // Each banner stays up for its own Interval: index 0 at 0, 1 at 1000 (0 + 1000), 2 at 3000
    // (1000 + 2000), and back to 0 at 3500 (3000 + 500). The next switch would fall at 4500, past
    // the 4000 ms run.
    EXPECT_EQ(Run(switcher, 4000), (Shown{{0, 0}, {1000, 1}, {3000, 2}, {3500, 0}}));
}

TEST_F(BannerSwitcherTest, EmptySlotLeavesTheTimerOff) {
    TBannerSwitcher switcher;
    // A switcher with no slot at all reports no banner, not even at start.
    EXPECT_TRUE(Run(switcher, 5000).empty());  // no slot at all
    slot_.Banners = &store_;
    switcher.Banners = &slot_;
    EXPECT_TRUE(Run(switcher, 5000).empty());
    // A slot with no banners must neither enable the timer nor leave anything scheduled on the
    // clock.
    EXPECT_FALSE(switcher.Timer().Enabled());
    EXPECT_EQ(clock_.ScheduledCount(), 0u);
}

TEST_F(BannerSwitcherTest, SingleBannerOrNonPositiveIntervalNeverSwitches) {
    Fill({1000});
    TBannerSwitcher one;
    one.Banners = &slot_;
    using Shown = std::vector<std::pair<uint64_t, int>>;
    // A lone banner is reported once at start, and the timer stops because there is nothing to
    // switch to.
    EXPECT_EQ(Run(one, 10000), (Shown{{0, 0}}));
    EXPECT_FALSE(one.Timer().Running());

    TBanners store;
    TBannerContainer slot;
    slot.Banners = &store;
    for (int32_t interval : {-5, 100}) {
        TBanner* b = store.Add();
        b->Interval = interval;
        slot.AddBanner(b);
    }
    TBannerSwitcher stuck;
    stuck.Banners = &slot;
    // The first banner's interval of -5 means it is reported once and no wait is scheduled. The
    // report comes at 10000 because the earlier Run already moved the shared clock on by 10000.
    EXPECT_EQ(Run(stuck, 10000), (Shown{{10000, 0}}));  // the clock stands at 10000 already
    EXPECT_EQ(clock_.ScheduledCount(), 0u);
}

TEST_F(BannerSwitcherTest, SlotThatShrankStartsOver) {
    Fill({100, 100, 100});
    TBannerSwitcher switcher;
    switcher.Banners = &slot_;
    // With 100 ms intervals, switches come at 0, 100 and 200, so index 2 is showing after 250 ms.
    Run(switcher, 250);
    ASSERT_EQ(switcher.BannerIndex(), 2);
    slot_.Clear();
    slot_.AddBanner(store_.GetBanner(0));
    slot_.AddBanner(store_.GetBanner(1));
    // Plain wrapping over two banners would go from 2 to (2 + 1) % 2 = 1; the expected 0 shows
    // that an index outside the smaller slot restarts the rotation.
    switcher.SwitchTimerTick(nullptr);
    EXPECT_EQ(switcher.BannerIndex(), 0);
}

TEST_F(BannerSwitcherTest, ManagerOwnsItsSwitchers) {
    Fill({100, 100});
    TBannerSwitcherManager manager;
    TBannerSwitcher* s = manager.Add();
    s->Banners = &slot_;
    s->StartSwitching();
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.GetSwitcher(0), s);
    // An index past the end yields nullptr rather than an error.
    EXPECT_EQ(manager.GetSwitcher(1), nullptr);
    manager.Clear();
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(clock_.ScheduledCount(), 0u) << "a freed switcher's timer is gone";
    // Moving the clock on after Clear checks that no timer of the freed switcher fires.
    clock_.Advance(1000);
}

// A banner switch whose handler ends the switchers (a banner that restarts the game): the switcher
// lives through its event, goes after it, and its timer never ticks again.
TEST_F(BannerSwitcherTest, ASwitcherFreedByItsOwnSwitchGoesAfterIt) {
    Fill({100, 100});
    TBannerSwitcherManager manager;
    TBannerSwitcher* s = manager.Add();
    s->Banners = &slot_;
    s->StartSwitching();
    int switches = 0;
    s->OnSwitchBanner = [&](TObject*) {
        ++switches;
        manager.Clear();
    };
    // The first switch falls at 100 ms, and its handler frees the very switcher that is raising
    // the event.
    clock_.Advance(100);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(manager.Count(), 0);
    // Processing messages lets the freeing that was put off until after the event take place
    // before the clock moves on.
    Application().ProcessMessages();
    clock_.Advance(1000);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(clock_.ScheduledCount(), 0u);
}

}  // namespace
}  // namespace mosaro
