#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "classlib/ThreadPool.h"

namespace mosaro {
namespace {

// Every item runs once on a thread of the pool; Done follows in item order on the caller, each
// after its item and all before it finished; the pool serves several runs.
TEST(ThreadPool, RunsEveryItemOnceAndReportsInOrder) {
    for (unsigned threads : {1u, 2u, 5u}) {
        TThreadPool pool(threads);
        ASSERT_EQ(pool.ThreadCount(), threads);
        for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{300}}) {
            std::vector<std::atomic<int>> runs(count);
            std::vector<std::size_t> done;
            std::atomic<bool> badThread{false};
            pool.RunOrdered(
                count,
                [&](std::size_t item, unsigned thread) {
                    if (thread >= threads) badThread = true;
                    ++runs[item];
                },
                [&](std::size_t item) {
                    for (std::size_t i = 0; i <= item; ++i) EXPECT_EQ(runs[i].load(), 1) << item;
                    done.push_back(item);
                });
            EXPECT_FALSE(badThread);
            ASSERT_EQ(done.size(), count);
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(done[i], i);
                EXPECT_EQ(runs[i].load(), 1);
            }
        }
    }
}

// A failing item or report ends the run with its exception once nothing runs any more; items
// not yet taken are left alone, and the pool works afterwards.
TEST(ThreadPool, AFailureIsRethrownAfterTheRunningItemsEnd) {
    // On the calling thread alone no item is taken after the failing one.
    TThreadPool single(1);
    std::atomic<int> ran{0};
    EXPECT_THROW(single.RunOrdered(
                     10000,
                     [&](std::size_t item, unsigned) {
                         ++ran;
                         if (item == 20) throw std::runtime_error("item");
                     },
                     nullptr),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 21);

    // With workers the other threads may finish any number of items while the exception is
    // being thrown (unwinding can be slow), so only the rethrow is certain.
    TThreadPool pool(4);
    EXPECT_THROW(pool.RunOrdered(
                     10000,
                     [&](std::size_t item, unsigned) {
                         ++ran;
                         if (item == 20) throw std::runtime_error("item");
                     },
                     nullptr),
                 std::runtime_error);
    const int after = ran.load();
    EXPECT_THROW(pool.RunOrdered(
                     100, [&](std::size_t, unsigned) { ++ran; },
                     [&](std::size_t item) {
                         if (item == 3) throw std::logic_error("report");
                     }),
                 std::logic_error);
    EXPECT_GE(ran.load(), after + 4);
    std::atomic<int> later{0};
    pool.RunOrdered(50, [&](std::size_t, unsigned) { ++later; }, nullptr);
    EXPECT_EQ(later.load(), 50);
}

// The program's pool is one, of the machine's cores, and callers on several threads at once take
// turns: each job runs every item once and hears its own items in order.
TEST(ThreadPool, TheSharedPoolServesCallersOnSeveralThreadsInTurn) {
    TThreadPool& shared = TThreadPool::Shared();
    EXPECT_EQ(&shared, &TThreadPool::Shared());
    EXPECT_EQ(shared.ThreadCount(), TThreadPool::MachineThreads());
    constexpr int kCallers = 4;
    constexpr std::size_t kItems = 200;
    std::vector<std::vector<std::atomic<int>>> runs(kCallers);
    std::vector<std::vector<std::size_t>> done(kCallers);
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        runs[c] = std::vector<std::atomic<int>>(kItems);
        callers.emplace_back([&, c] {
            for (int round = 0; round < 3; ++round)
                shared.RunOrdered(
                    kItems, [&](std::size_t item, unsigned) { ++runs[c][item]; },
                    [&](std::size_t item) { done[c].push_back(item); });
        });
    }
    for (std::thread& t : callers) t.join();
    for (int c = 0; c < kCallers; ++c) {
        ASSERT_EQ(done[c].size(), 3 * kItems) << c;
        for (std::size_t i = 0; i < done[c].size(); ++i) EXPECT_EQ(done[c][i], i % kItems) << c;
        for (std::size_t i = 0; i < kItems; ++i) EXPECT_EQ(runs[c][i].load(), 3) << c;
    }
}

}  // namespace
}  // namespace mosaro
