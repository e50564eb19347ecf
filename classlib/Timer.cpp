#include "classlib/Timer.h"

#include "classlib/ScopeExit.h"
#include "classlib/WindowSystem.h"

namespace mosaro {

namespace {
TTimerBackend* g_backend = nullptr;
}

TTimerBackend& TimerBackend() { return g_backend ? *g_backend : WindowSystem().Timers(); }

void SetTimerBackend(TTimerBackend* backend) { g_backend = backend; }

TTimer::TTimer(TComponent* owner) : TComponent(owner), backend_(&TimerBackend()) { UpdateSchedule(); }

TTimer::~TTimer() {
    // A stopped timer is off its back end's schedule already (a released one may go after the
    // back end it ran on).
    if (Running()) backend_->Stop(*this);
}

void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    UpdateSchedule();
}

void TTimer::SetInterval(uint32_t value) {
    if (value == interval_) return;
    interval_ = value;
    UpdateSchedule();
}

void TTimer::UpdateSchedule() {
    if (Running())
        backend_->Start(*this, interval_);
    else
        backend_->Stop(*this);
}

void TTimer::Tick() {
    if (!Running() || inTick_) return;
    // The handler may free the timer (or its owner): the tick's scope keeps it until the tick
    // has returned, unless it is deleted outright.
    const TEventScope busy(*this);
    inTick_ = true;
    const ScopeExit done([&] {
        if (busy.Alive()) inTick_ = false;
    });
    RaiseEvent(*this, OnTimer, this);
}

// --- Manual clock --------------------------------------------------------------------------------

void TManualTimerClock::Start(TTimer& timer, uint32_t interval) {
    entries_[&timer] = Entry{now_ + interval, interval, nextOrder_++};
}

void TManualTimerClock::Stop(TTimer& timer) { entries_.erase(&timer); }

void TManualTimerClock::Advance(uint64_t ms) {
    const uint64_t target = now_ + ms;
    for (;;) {
        const TTimer* next = nullptr;
        const Entry* best = nullptr;
        for (const auto& [timer, entry] : entries_) {
            if (entry.due > target) continue;
            if (!best || entry.due < best->due || (entry.due == best->due && entry.order < best->order)) {
                best = &entry;
                next = timer;
            }
        }
        if (!next) break;
        now_ = best->due;
        Fire(*const_cast<TTimer*>(next));
    }
    now_ = target;
}

bool TManualTimerClock::Fire(TTimer& timer) {
    auto it = entries_.find(&timer);
    if (it == entries_.end()) return false;
    it->second.due += it->second.interval;
    timer.Tick();  // may stop, restart or free the timer; the entry is not touched afterwards
    return true;
}

}  // namespace mosaro
