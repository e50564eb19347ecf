/*
 * Tests the queue that runs clicks later: QueueClick stores a target in a slot and posts a message
 * with the slot's index through the fake platform, and DeliverQueuedClick with that index calls
 * the target's DeferredClick. A target leaving the queue takes its pending clicks with it. Objects
 * are counted through TBObjectCreated and TBObjectDestroyed, and when the count reaches zero the
 * platform window is destroyed and the queue emptied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/toolbars/FakeTBPlatform.h"
#include "toolbars/TBClickQueue.h"

namespace mosaro {
namespace {

struct Target : ITBClickTarget {
    std::string name;
    std::string* log;
    // Registering on construction and removing its queued clicks before unregistering means a
    // destroyed target is never called.
    Target(std::string n, std::string* l) : name(std::move(n)), log(l) { TBObjectCreated(); }
    ~Target() {
        RemoveFromClickQueue(this);
        TBObjectDestroyed();
    }
    void DeferredClick(bool arg) override { *log += name + (arg ? "+" : "-"); }
};

TEST(TBClickQueue, FreedTargetsAreSkippedAndOrderIsKept) {
    testing::ScopedTBFakes fakes;
    std::string log;
    auto keep = std::make_unique<Target>("K", &log);  // keeps the thread block alive
    auto a = std::make_unique<Target>("A", &log);
    auto b = std::make_unique<Target>("B", &log);
    auto c = std::make_unique<Target>("C", &log);
    QueueClick(a.get(), false);
    QueueClick(b.get(), true);
    QueueClick(c.get(), true);
    EXPECT_EQ(PendingClickCount(), 3);
    // Destroying B removes its click, so two remain and delivery logs A then C, in queue order.
    b.reset();
    EXPECT_EQ(PendingClickCount(), 2);
    fakes.clicks.DeliverAll();
    EXPECT_EQ(log, "A-C+");
    EXPECT_EQ(PendingClickCount(), 0);
}

TEST(TBClickQueue, FreeSlotsAreReusedAndBadIndexesIgnored) {
    testing::ScopedTBFakes fakes;
    std::string log;
    Target a("A", &log), b("B", &log);
    QueueClick(&a, false);
    // Delivering slot 0 frees it, so the next QueueClick posts index 0 again.
    DeliverQueuedClick(false, 0);
    QueueClick(&b, false);
    ASSERT_EQ(fakes.clicks.posted.size(), 2u);
    EXPECT_EQ(fakes.clicks.posted[1].second, 0);  // the freed slot again
    // Indexes with no slot, 7 and -1, are ignored.
    DeliverQueuedClick(false, 7);
    DeliverQueuedClick(false, -1);
    EXPECT_EQ(log, "A-");
    // The message already delivered by hand is dropped, so DeliverAll sends only B's.
    fakes.clicks.posted.erase(fakes.clicks.posted.begin());
    fakes.clicks.DeliverAll();
    EXPECT_EQ(log, "A-B-");
}

TEST(TBClickQueue, LastObjectDestroysTheWindow) {
    testing::ScopedTBFakes fakes;
    std::string log;
    {
        Target a("A", &log);
        QueueClick(&a, false);
        EXPECT_EQ(TBObjectCount(), 1);
    }
    EXPECT_EQ(TBObjectCount(), 0);
    EXPECT_EQ(fakes.clicks.windowsDestroyed, 1);
    EXPECT_EQ(PendingClickCount(), 0);
    // A late message for slot 0 reaches an empty queue and does nothing.
    DeliverQueuedClick(false, 0);  // a message still in flight finds nothing
    EXPECT_EQ(log, "");
}

// A target whose click frees itself: nothing of the queue or the target is touched afterwards
// (the sanitizers watch this).
TEST(TBClickQueue, ATargetMayFreeItselfInItsClick) {
    testing::ScopedTBFakes fakes;
    std::string log;
    Target keep("K", &log);
    // SelfFreeing does not register as an object, so keep holds the count; its click resets the
    // pointer that owns it, and keep's click is still delivered after it.
    struct SelfFreeing : ITBClickTarget {
        std::unique_ptr<SelfFreeing>* owner;
        void DeferredClick(bool) override { owner->reset(); }
    };
    auto self = std::make_unique<SelfFreeing>();
    self->owner = &self;
    QueueClick(self.get(), false);
    QueueClick(&keep, true);
    fakes.clicks.DeliverAll();
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(log, "K+");
}

}  // namespace
}  // namespace mosaro
