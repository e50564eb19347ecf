/*
 * Checks the scope guard's contract with a counter and a string: its callback runs exactly once
 * when the scope closes, whether the scope ends normally or by a thrown exception, Dismiss
 * beforehand stops it, and guards run last-built first.
 */
#include "classlib/ScopeExit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace mosaro;

TEST(ScopeExit, RunsOnceWhenTheScopeEndsByReturnOrException) {
    int runs = 0;
    {
        const ScopeExit bump([&] { ++runs; });
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);

    // This block leaves through the throw, so runs reaching 2 shows the guard also fires during
    // unwinding.
    EXPECT_THROW(
        {
            const ScopeExit bump([&] { ++runs; });
            throw std::runtime_error("leaves the scope");
        },
        std::runtime_error);
    EXPECT_EQ(runs, 2);
}

TEST(ScopeExit, DismissedDoesNotRun) {
    int runs = 0;
    {
        ScopeExit bump([&] { ++runs; });
        bump.Dismiss();
    }
    EXPECT_EQ(runs, 0);
}

TEST(ScopeExit, NestedRunInReverseOrder) {
    std::string order;
    {
        const ScopeExit first([&] { order += 'a'; });
        const ScopeExit second([&] { order += 'b'; });
    }
    EXPECT_EQ(order, "ba");
}
