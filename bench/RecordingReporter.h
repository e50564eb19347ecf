// A console reporter that also keeps each run's figures, so a benchmark program can print its
// ratios against a peer measured in the same run. With repetitions, the median stands for a run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace mosaro::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.str();
            timePerIteration_[name] = run.GetAdjustedRealTime();
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end()) itemsPerSecond_[name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Millions of items per second of run Name ("BM_x/arg/arg"), 0 when it did not run.
    double MegaItemsPerSecond(const std::string& name) const {
        auto it = itemsPerSecond_.find(name);
        return it == itemsPerSecond_.end() ? 0.0 : it->second / 1e6;
    }
    // Real time per iteration of run Name in the run's own time unit, 0 when it did not run.
    double TimePerIteration(const std::string& name) const {
        auto it = timePerIteration_.find(name);
        return it == timePerIteration_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> itemsPerSecond_;
    std::map<std::string, double> timePerIteration_;
};

}  // namespace mosaro::bench
