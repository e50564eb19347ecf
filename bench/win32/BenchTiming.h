// Timing for the plain Windows benchmark programs (no Google Benchmark for mingw here).
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace mosaro::bench {

// Nanoseconds per run: the median of Samples samples of N runs of Run (given the run's number).
// With FlushGdi the drawing a sample queued is finished inside its time.
template <typename Case>
double Median(int samples, int n, Case run, bool flushGdi = false) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ns;
    for (int s = 0; s < samples; ++s) {
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) run(i);
        if (flushGdi) GdiFlush();
        ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / n);
    }
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2];
}

}  // namespace mosaro::bench
