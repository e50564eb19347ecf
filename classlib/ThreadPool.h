// A small pool of worker threads for work that splits into independent items.
//
// RunOrdered runs Work on every item of 0..Count-1, on the pool's threads and on the calling
// thread together, and calls Done on the calling thread for every item in increasing order, each
// as soon as that item and all before it are finished (a progress display advances in order and
// can pump messages). Work gets the item and the number of the thread running it (0 is the
// calling thread, 1..ThreadCount()-1 the workers), so that each thread can keep its own scratch.
// The first exception thrown by Work or Done stops the taking of new items; RunOrdered waits for
// the items already running and rethrows it. Results never depend on how many threads there are
// as long as Work(i) writes only what belongs to item i.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mosaro {

class TThreadPool {
public:
    using TWork = std::function<void(std::size_t item, unsigned thread)>;
    using TDone = std::function<void(std::size_t item)>;

    // Threads: how many threads run the work, the calling one included; 0 takes the machine's
    // cores. At least 1.
    explicit TThreadPool(unsigned threads = 0);
    ~TThreadPool();
    TThreadPool(const TThreadPool&) = delete;
    TThreadPool& operator=(const TThreadPool&) = delete;

    unsigned ThreadCount() const { return static_cast<unsigned>(workers_.size()) + 1; }
    // The number of cores the machine reports (at least 1).
    static unsigned MachineThreads();
    // The program's pool of the machine's cores, made on first use and kept to the program's
    // end (its threads wait between jobs): work that runs again and again (a game's cut) does
    // not start and end threads each time.
    static TThreadPool& Shared();

    // Callers on several threads take turns; a Work or Done must not run a job of the same pool.
    void RunOrdered(std::size_t count, const TWork& work, const TDone& done);

private:
    struct TJob;
    void WorkerLoop(unsigned thread);
    // Takes and runs items of the current job until none is left or one failed. Lock is held
    // on entry and on return.
    void RunItems(std::unique_lock<std::mutex>& lock, unsigned thread);

    std::mutex turn_;  // held by the caller whose job runs
    std::mutex mutex_;
    std::condition_variable wake_;     // workers: a job arrived, or the pool ends
    std::condition_variable settled_;  // caller: an item finished
    std::vector<std::thread> workers_;
    TJob* job_ = nullptr;
    unsigned long long generation_ = 0;
    bool stopping_ = false;
};

}  // namespace mosaro
