/*
 * Runs a test's steps one per timer tick; a file-level pointer marks the one active run, which the
 * static timer callback reaches.
 */
#include "tests/support/win32/TimedSteps.h"

#include <gtest/gtest.h>

#include <exception>

namespace mosaro::testing {

namespace {
TTimedSteps* current = nullptr;
}

TTimedSteps::~TTimedSteps() {
    KillTheTimer();
    if (current == this) current = nullptr;
}

void TTimedSteps::Start(std::vector<TStep> steps, HWND window) {
    KillTheTimer();
    steps_ = std::move(steps);
    next_ = 0;
    ticks_ = 0;
    window_ = window;
    current = this;
    StartTimer();
}

void TTimedSteps::Stop() {
    KillTheTimer();
    if (current == this) current = nullptr;
    EXPECT_EQ(next_, steps_.size()) << "steps left undone";
}

void TTimedSteps::Suspend() { KillTheTimer(); }

void TTimedSteps::Resume() {
    if (!timer_) StartTimer();
}

void TTimedSteps::StartTimer() {
    // A window's timer uses id 1; a thread timer gets its id from SetTimer, and KillTheTimer needs
    // that id back.
    timer_ = window_ ? SetTimer(window_, 1, 10, Tick) : SetTimer(nullptr, 0, 10, Tick);
}

void TTimedSteps::KillTheTimer() {
    if (!timer_) return;
    KillTimer(window_, window_ ? 1 : timer_);
    timer_ = 0;
}

VOID CALLBACK TTimedSteps::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current) current->RunTick();
}

void TTimedSteps::RunTick() {
    if (running_) return;
    running_ = true;
    if (++ticks_ > limit_) {
        ADD_FAILURE() << "step " << next_ << " never done";
        // Moving next_ to the end makes Done true, so no further step runs.
        next_ = steps_.size();
        if (giveUp_) giveUp_();
        // Setting ticks back to 100 below the limit repeats the failure and GiveUp every 100 ticks
        // until the test stops the run.
        ticks_ = limit_ - 100;
    }
    try {
        if (next_ < steps_.size() && steps_[next_]()) ++next_;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "step " << next_ << " raised: " << e.what();
        next_ = steps_.size();
    }
    running_ = false;
}

}  // namespace mosaro::testing
