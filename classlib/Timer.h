// TTimer: a component that raises OnTimer every Interval milliseconds while it is enabled.
//
// The timer itself is portable; ticks come from a back end chosen when the timer is created: the
// platform's (a window timer on Windows) or a TManualTimerClock that tests advance by hand.
// Rules every back end keeps:
// - Interval 0 means off, as does Enabled false; a change of either restarts the count.
// - A timer stopped or freed inside its own OnTimer never ticks again (no stale tick arrives).
// - OnTimer never re-enters itself: a tick that arrives while the handler runs (a handler that
//   pumps messages) is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "classlib/Events.h"
#include "classlib/Persistent.h"

namespace mosaro {

class TTimer;

// Where ticks come from. Start replaces any schedule the timer had; Stop forgets it. A back end
// calls TTimer::Tick on the thread that owns the timer.
class TTimerBackend {
public:
    virtual ~TTimerBackend() = default;
    virtual void Start(TTimer& timer, uint32_t interval) = 0;
    virtual void Stop(TTimer& timer) = 0;
};

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner = nullptr);
    ~TTimer() override;

    std::string ClassName() const override { return "TTimer"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Milliseconds between ticks; 0 stops the timer. Default 1000.
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t value);
    // Enabled with a non-zero interval.
    bool Running() const { return enabled_ && interval_ != 0; }

    TNotifyEvent OnTimer;

    // Raises OnTimer (with this timer as Sender) when the timer runs and is not already inside its
    // handler; the timer is busy meanwhile (a handler that frees it, or its owner, has it freed
    // once the tick has returned). Back ends call it; exceptions from the handler pass to the
    // caller.
    void Tick();
    bool InTick() const { return inTick_; }

private:
    void UpdateSchedule();

    TTimerBackend* backend_;
    bool enabled_ = true;
    uint32_t interval_ = 1000;
    bool inTick_ = false;
};

// The back end new timers use. SetTimerBackend(nullptr) restores the window system's (the
// headless one's is a process-wide manual clock that nothing advances).
TTimerBackend& TimerBackend();
void SetTimerBackend(TTimerBackend* backend);

// Makes `backend` the one new timers use for a scope.
class ScopedTimerBackend {
public:
    explicit ScopedTimerBackend(TTimerBackend& backend) { SetTimerBackend(&backend); }
    ~ScopedTimerBackend() { SetTimerBackend(nullptr); }
    ScopedTimerBackend(const ScopedTimerBackend&) = delete;
    ScopedTimerBackend& operator=(const ScopedTimerBackend&) = delete;
};

// A clock that moves only when told to. Each running timer is due Interval ms after it started
// (or last ticked); Advance fires due timers in time order, earliest start first on a tie.
class TManualTimerClock : public TTimerBackend {
public:
    void Start(TTimer& timer, uint32_t interval) override;
    void Stop(TTimer& timer) override;

    // Moves the clock on by `ms`, ticking every timer as often as it falls due on the way.
    void Advance(uint64_t ms);
    // Ticks `timer` now when it is scheduled (its next due time moves on by its interval); returns
    // whether it was scheduled.
    bool Fire(TTimer& timer);
    uint64_t Now() const { return now_; }
    bool Scheduled(const TTimer& timer) const { return entries_.count(&timer) != 0; }
    std::size_t ScheduledCount() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t due;
        uint32_t interval;
        uint64_t order;
    };
    std::map<const TTimer*, Entry> entries_;
    uint64_t now_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace mosaro
