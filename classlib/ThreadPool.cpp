#include "classlib/ThreadPool.h"

#include <algorithm>

namespace mosaro {

struct TThreadPool::TJob {
    std::size_t count = 0;
    const TWork* work = nullptr;
    std::size_t next = 0;     // the next item to take
    std::size_t running = 0;  // items taken and not yet finished
    std::vector<char> finished;
    std::exception_ptr failure;
};

unsigned TThreadPool::MachineThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

TThreadPool& TThreadPool::Shared() {
    // Never destroyed: its threads wait until the program ends.
    static auto* pool = new TThreadPool();
    return *pool;
}

TThreadPool::TThreadPool(unsigned threads) {
    if (threads == 0) threads = MachineThreads();
    workers_.reserve(threads - 1);
    try {
        for (unsigned t = 1; t < threads; ++t) workers_.emplace_back([this, t] { WorkerLoop(t); });
    } catch (...) {
        // A thread that cannot be started leaves the work to the threads that could.
    }
}

TThreadPool::~TThreadPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void TThreadPool::RunItems(std::unique_lock<std::mutex>& lock, unsigned thread) {
    TJob& job = *job_;
    while (job.next < job.count && !job.failure) {
        const std::size_t item = job.next++;
        ++job.running;
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*job.work)(item, thread);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        --job.running;
        job.finished[item] = 1;
        if (failure && !job.failure) job.failure = failure;
        settled_.notify_all();
    }
}

void TThreadPool::WorkerLoop(unsigned thread) {
    std::unique_lock<std::mutex> lock(mutex_);
    unsigned long long seen = generation_;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (job_ != nullptr && generation_ != seen); });
        if (stopping_) return;
        seen = generation_;
        RunItems(lock, thread);
    }
}

void TThreadPool::RunOrdered(std::size_t count, const TWork& work, const TDone& done) {
    if (count == 0) return;
    const std::lock_guard<std::mutex> turn(turn_);
    TJob job;
    job.count = count;
    job.work = &work;
    job.finished.assign(count, 0);
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    ++generation_;
    wake_.notify_all();
    std::size_t reported = 0;
    for (;;) {
        // Report what is finished in order; then help with the work; then wait.
        while (reported < count && job.finished[reported] != 0 && !job.failure) {
            const std::size_t item = reported++;
            if (!done) continue;
            lock.unlock();
            try {
                done(item);
            } catch (...) {
                lock.lock();
                if (!job.failure) job.failure = std::current_exception();
                break;
            }
            lock.lock();
        }
        if (job.failure || reported == count) break;
        if (job.next < count) {
            // One item at a time, so that finished items are reported while the rest runs.
            TJob& j = job;
            const std::size_t item = j.next++;
            ++j.running;
            lock.unlock();
            std::exception_ptr failure;
            try {
                work(item, 0);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            --j.running;
            j.finished[item] = 1;
            if (failure && !j.failure) j.failure = failure;
            continue;
        }
        settled_.wait(lock);
    }
    // No worker may still be inside this job when it goes out of scope.
    job.next = job.count;
    settled_.wait(lock, [&] { return job.running == 0; });
    job_ = nullptr;
    if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace mosaro
