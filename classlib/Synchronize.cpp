/*
 * Hands calls from worker threads to the GUI thread through one program-wide queue guarded by a
 * mutex and a condition variable. A worker posts a shared TSyncCall, and when synchronising it
 * waits until the GUI thread marks the call Done, or until its abandon test passes while the call
 * still waits. CheckSynchronize drains the queue on the GUI thread, skipping abandoned entries,
 * and changes each state under the lock before notifying all waiters. WaitWhileSynchronizing keeps
 * running incoming calls while the GUI thread waits for a condition of its own.
 */
#include "classlib/Synchronize.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "classlib/Application.h"
#include "classlib/WindowSystem.h"

namespace mosaro {

namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id mainThread = std::this_thread::get_id();

// Abandoned is set only by a waiter that gave up, and CheckSynchronize discards such entries
// without running them.
enum class TCallState { Waiting, Running, Done, Abandoned };

struct TSyncCall {
    std::function<void()> Call;
    bool Waited = false;  // a worker waits for it and takes its exception
    TCallState State = TCallState::Waiting;
    std::exception_ptr Failure;
};

struct TSyncQueue {
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<std::shared_ptr<TSyncCall>> Calls;
};

TSyncQueue& Queue() {
    // Never destroyed: workers may still queue while the program ends.
    static auto* queue = new TSyncQueue;
    return *queue;
}

void Post(std::shared_ptr<TSyncCall> call) {
    TSyncQueue& q = Queue();
    {
        std::lock_guard guard(q.Lock);
        q.Calls.push_back(std::move(call));
    }
    q.Changed.notify_all();
    // Wakes the window system so that a GUI thread sitting in its message loop comes round to the
    // queue.
    WindowSystem().SynchronizeWake();
}

}  // namespace

// Compares with the id captured during static initialisation.
bool InMainThread() { return std::this_thread::get_id() == mainThread; }

void QueueOnMainThread(std::function<void()> call) {
    auto entry = std::make_shared<TSyncCall>();
    entry->Call = std::move(call);
    Post(std::move(entry));
}

bool SynchronizeOnMainThread(std::function<void()> call, const std::function<bool()>& abandon) {
    if (InMainThread()) {
        call();
        return true;
    }
    auto entry = std::make_shared<TSyncCall>();
    entry->Call = std::move(call);
    entry->Waited = true;
    Post(entry);
    TSyncQueue& q = Queue();
    std::unique_lock guard(q.Lock);
    // Abandon is consulted only while the entry is still Waiting. Once the GUI thread has set it
    // Running, the worker must wait for Done, so a call never runs after its worker returned
    // false.
    q.Changed.wait(guard, [&] {
        return entry->State == TCallState::Done || (entry->State == TCallState::Waiting && abandon && abandon());
    });
    // Set under the lock, so a later CheckSynchronize pops the entry unrun.
    if (entry->State != TCallState::Done) {
        entry->State = TCallState::Abandoned;
        return false;
    }
    if (entry->Failure) std::rethrow_exception(entry->Failure);
    return true;
}

void WakeSynchronizeWaiters() {
    TSyncQueue& q = Queue();
    { std::lock_guard guard(q.Lock); }
    q.Changed.notify_all();
}

bool CheckSynchronize() {
    TSyncQueue& q = Queue();
    bool ran = false;
    for (;;) {
        std::shared_ptr<TSyncCall> entry;
        {
            std::lock_guard guard(q.Lock);
            // Pops entries until it finds a Waiting one, discarding abandoned ones on the way.
            while (!q.Calls.empty() && !entry) {
                if (q.Calls.front()->State == TCallState::Waiting) entry = q.Calls.front();
                q.Calls.pop_front();
            }
            if (!entry) return ran;
            // Once Running, the entry can no longer be abandoned by its worker.
            entry->State = TCallState::Running;
        }
        try {
            entry->Call();
        } catch (...) {
            // A waited call's exception travels back to its worker, while a queued call has nobody
            // to receive it, so the application handles it.
            if (entry->Waited)
                entry->Failure = std::current_exception();
            else
                Application().HandleException(nullptr);
        }
        // What the call holds goes on the GUI thread, not on the worker that waited for it.
        entry->Call = nullptr;
        {
            std::lock_guard guard(q.Lock);
            // Set under the lock so a waiter checking its predicate cannot miss the change.
            entry->State = TCallState::Done;
        }
        q.Changed.notify_all();
        ran = true;
    }
}

bool WaitWhileSynchronizing(const std::function<bool()>& done, long long timeoutMs) {
    TSyncQueue& q = Queue();
    // With a negative timeout the deadline is never used, and the wait has no limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0LL));
    for (;;) {
        CheckSynchronize();
        std::unique_lock guard(q.Lock);
        // Wakes for a newly queued call as well as for Done, then loops back to run that call.
        const auto ready = [&] { return !q.Calls.empty() || done(); };
        if (timeoutMs < 0)
            q.Changed.wait(guard, ready);
        else if (!q.Changed.wait_until(guard, deadline, ready))
            return done();
        if (done()) return true;
    }
}

}  // namespace mosaro
