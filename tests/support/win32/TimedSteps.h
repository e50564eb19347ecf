// Steps that a window test runs from inside a modal loop (a menu's, an edit's, a drag's) that its
// own call is running: one step per tick of a 10 ms timer.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace mosaro::testing {

// Each step returns true when it is done, false to be tried again on the next tick. A step that
// runs a loop of its own, which goes on dispatching the timer, is not entered again meanwhile. A
// run never lasts for ever: after Limit ticks the steps left are given up (a test failure) and
// GiveUp runs, posting what closes the open loops, again every 100 ticks until the test stops the
// run. An exception from a step ends the run as a test failure. One run at a time.
class TTimedSteps {
public:
    using TStep = std::function<bool()>;

    explicit TTimedSteps(int limit = 400, std::function<void()> giveUp = {})
        : limit_(limit), giveUp_(std::move(giveUp)) {}
    ~TTimedSteps();
    TTimedSteps(const TTimedSteps&) = delete;
    TTimedSteps& operator=(const TTimedSteps&) = delete;

    // Starts Steps on a thread timer, or on Window's timer 1 when Window is given.
    void Start(std::vector<TStep> steps, HWND window = nullptr);
    // Stops the timer; a failure when steps were left undone.
    void Stop();
    // Stops the timer while the steps wait for something slower; Resume starts it again.
    void Suspend();
    void Resume();

    bool Done() const { return next_ >= steps_.size(); }

private:
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunTick();
    void StartTimer();
    void KillTheTimer();

    int limit_;
    std::function<void()> giveUp_;
    std::vector<TStep> steps_;
    std::size_t next_ = 0;
    int ticks_ = 0;
    bool running_ = false;
    HWND window_ = nullptr;
    UINT_PTR timer_ = 0;
};

}  // namespace mosaro::testing
