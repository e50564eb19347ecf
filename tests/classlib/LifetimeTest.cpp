// The lifetime token: calls posted while the owner lives run in posting order with every other
// posted call; a call whose owner went (or ended its lifetime) before it came is dropped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "classlib/Application.h"
#include "classlib/Lifetime.h"

namespace mosaro {
namespace {

// Each test starts and ends with the application's message queue drained, so calls left by one
// test cannot run inside another and change its log.
struct LifetimeTest : ::testing::Test {
    void SetUp() override { Application().ProcessMessages(); }
    void TearDown() override { Application().ProcessMessages(); }
    // Every owner and posted call in a test appends here, and the order of the characters is what
    // each test checks.
    std::string log;
};

// An owner that defers work to itself.
struct Owner {
    explicit Owner(std::string& log, char name) : log_(log), name_(name) {}
    void Defer() {
        // The call captures the owner by pointer, and the tests below expect it to be skipped once
        // the owner, or its lifetime, has gone.
        lifetime.PostWhileAlive([this] { log_ += name_; });
    }
    TLifetime lifetime;
    std::string& log_;
    char name_;
};

TEST_F(LifetimeTest, PostedCallsRunInPostingOrderWithOtherPostedCalls) {
    Owner a(log, 'a'), b(log, 'b');
    a.Defer();
    Application().PostCall([this] { log += '-'; });
    b.Defer();
    a.Defer();
    // Posting runs nothing; only ProcessMessages runs the queued calls.
    EXPECT_EQ(log, "");
    Application().ProcessMessages();
    // The order 'a', '-', 'b', 'a' is the posting order, so lifetime-guarded calls and plain
    // PostCall calls wait in one queue.
    EXPECT_EQ(log, "a-ba");
}

TEST_F(LifetimeTest, ACallPostedByAnOwnerThatWentDoesNotRun) {
    auto gone = std::make_unique<Owner>(log, 'g');
    Owner kept(log, 'k');
    gone->Defer();
    kept.Defer();
    gone->Defer();
    // Both of gone's calls are still queued here; freeing it leaves only kept's call to run.
    gone.reset();
    Application().ProcessMessages();
    EXPECT_EQ(log, "k");
}

TEST_F(LifetimeTest, EndingTheLifetimeDropsWhatIsPendingAndRunsOnce) {
    Owner owner(log, 'o');
    // A watch looks at the lifetime from outside; it turns false once End is called, and a
    // default-made watch is never alive.
    const TLifetime::TWatch watch = owner.lifetime.Watch();
    owner.Defer();
    EXPECT_TRUE(watch.Alive());
    // End returns true only for the call that ends a live lifetime; the call already pending and
    // the one posted afterwards are both dropped.
    EXPECT_TRUE(owner.lifetime.End());
    EXPECT_FALSE(owner.lifetime.End());
    EXPECT_FALSE(owner.lifetime.Alive());
    EXPECT_FALSE(watch.Alive());
    owner.Defer();
    Application().ProcessMessages();
    EXPECT_EQ(log, "");
    EXPECT_FALSE(TLifetime::TWatch().Alive());
}

TEST_F(LifetimeTest, AGuardedCallbackRunsWithItsArgumentsOnlyWhileTheOwnerLives) {
    auto owner = std::make_unique<Owner>(log, 'o');
    // The guarded wrapper forwards its arguments to the lambda while the lifetime is alive and
    // does nothing after the owner is freed.
    const std::function<void(std::string&, char)> append =
        owner->lifetime.Guard([](std::string& text, char c) { text += c; });
    append(log, 'x');
    owner.reset();
    append(log, 'y');
    EXPECT_EQ(log, "x");
}

TEST_F(LifetimeTest, ACallPostedFromAPostedCallRunsAfterThoseAlreadyWaiting) {
    Owner owner(log, 'o');
    owner.lifetime.PostWhileAlive([&] {
        log += '1';
        // This call is posted while the queue is being processed, so it waits behind '2', yet the
        // same ProcessMessages still runs it, giving "123".
        owner.lifetime.PostWhileAlive([&] { log += '3'; });
    });
    owner.lifetime.PostWhileAlive([&] { log += '2'; });
    Application().ProcessMessages();
    EXPECT_EQ(log, "123");
}

}  // namespace
}  // namespace mosaro
