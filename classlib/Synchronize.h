// Calls that worker threads hand to the GUI thread.
//
// A worker queues a call (and goes on) or synchronises one (and waits until the GUI thread has
// run it). The GUI thread runs the waiting calls from its message loop (the window system is
// woken for them), or from CheckSynchronize / WaitWhileSynchronizing where it waits for a worker
// itself. A synchronised call can be abandoned while it still waits: the worker then goes on at
// once and the call never runs, so that the GUI thread may stop a worker and wait for its end
// without running the worker's calls.
#pragma once

#include <functional>

namespace mosaro {

// Runs Call on the GUI thread after the calls queued before it, and returns at once (any thread).
void QueueOnMainThread(std::function<void()> call);

// Runs Call on the GUI thread and waits until it has run; an exception it raises is raised here.
// Returns false, and the call never runs, when Abandon holds before the GUI thread takes it
// (Abandon is asked again whenever WakeSynchronizeWaiters is called). Called on the GUI thread
// itself, runs Call at once.
bool SynchronizeOnMainThread(std::function<void()> call, const std::function<bool()>& abandon);

// Makes waiters look again at their conditions (Abandon, WaitWhileSynchronizing's Done).
void WakeSynchronizeWaiters();

// GUI thread: runs every call waiting; true when any ran.
bool CheckSynchronize();
// GUI thread: runs calls as they come until Done holds (or, with TimeoutMs of 0 or more, that
// long has passed); returns Done. Whatever makes Done hold must call WakeSynchronizeWaiters
// afterwards.
bool WaitWhileSynchronizing(const std::function<bool()>& done, long long timeoutMs = -1);

// Whether the calling thread is the GUI thread (the thread that started the program).
bool InMainThread();

}  // namespace mosaro
