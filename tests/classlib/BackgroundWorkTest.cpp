#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "classlib/Application.h"
#include "classlib/BackgroundWork.h"
#include "classlib/Synchronize.h"

using namespace mosaro;

namespace {

// The work reports each step, and some steps wait for a call that the GUI thread must run: the
// GUI thread serves the work while it waits for it.
TEST(BackgroundWork, WorkRunsElsewhereWhileTheWaitingThreadServesItAndHearsItsLastReport) {
    const std::thread::id gui = std::this_thread::get_id();
    std::vector<int> heard;
    bool heardOnGui = true;
    int servedCalls = 0;
    std::thread::id workThread;
    TBackgroundWork work(
        [&](const TReportProgress& report) {
            workThread = std::this_thread::get_id();
            for (int i = 1; i <= 200; ++i) {
                report(i, 200);
                if (i % 50 == 0) SynchronizeOnMainThread([&] { ++servedCalls; }, {});
            }
        },
        [&](int position, int count) {
            heardOnGui = heardOnGui && std::this_thread::get_id() == gui;
            EXPECT_EQ(count, 200);
            heard.push_back(position);
        });
    work.Wait();
    EXPECT_NE(workThread, gui);
    EXPECT_TRUE(heardOnGui);
    EXPECT_EQ(servedCalls, 4);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 200);
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_LT(heard[i - 1], heard[i]) << i;
    // Nothing is left to be heard afterwards.
    const std::size_t before = heard.size();
    Application().ProcessMessages();
    CheckSynchronize();
    EXPECT_EQ(heard.size(), before);
}

// The GUI thread does its own work between the start and the wait, both at once.
TEST(BackgroundWork, TheGuiThreadGoesOnWithItsOwnWorkUntilItWaits) {
    std::atomic<bool> guiDone{false}, workSawGuiDone{false};
    TBackgroundWork work(
        [&](const TReportProgress&) {
            // Ends only once the GUI thread's own work is over: both ran together.
            while (!guiDone) std::this_thread::yield();
            workSawGuiDone = true;
        },
        {});
    guiDone = true;
    work.Wait();
    EXPECT_TRUE(workSawGuiDone);
}

TEST(BackgroundWork, WhatTheWorkRaisesIsRaisedByWait) {
    int heard = 0;
    TBackgroundWork work(
        [](const TReportProgress& report) {
            report(1, 3);
            throw std::runtime_error("picture does not decode");
        },
        [&](int, int) { ++heard; });
    try {
        work.Wait();
        FAIL() << "nothing raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "picture does not decode");
    }
    EXPECT_EQ(heard, 1);
}

// Left without a wait (the GUI side failed meanwhile), the work still ends before its object
// goes; its reports and what it raised go with it.
TEST(BackgroundWork, LeftUnwaitedItEndsTheWorkAndDropsItsFailure) {
    std::atomic<bool> ended{false};
    int heard = 0;
    try {
        TBackgroundWork work(
            [&](const TReportProgress& report) {
                report(1, 1);
                ended = true;
                throw std::runtime_error("dropped");
            },
            [&](int, int) { ++heard; });
        throw std::logic_error("the GUI side failed");
    } catch (const std::logic_error&) {
    }
    EXPECT_TRUE(ended);
    Application().ProcessMessages();
    CheckSynchronize();
    EXPECT_EQ(heard, 0);
}

}  // namespace
