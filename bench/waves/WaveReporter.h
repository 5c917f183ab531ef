#pragma once
// The ratio reporter, also keeping each run's counters: the frame-time median and tail are
// measured inside the benchmark, frame by frame.
#include <cstdio>
#include <map>
#include <string>

#include "RatioReporter.h"

namespace wavebench {

class WaveReporter : public bench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred)
                for (const auto& [name, counter] : r.counters) _counters[r.benchmark_name()][name] = counter.value;
        RatioReporter::ReportRuns(runs);
    }
    double Counter(const std::string& run, const std::string& name) const {
        auto it = _counters.find(run);
        if (it == _counters.end()) return 0.0;
        auto c = it->second.find(name);
        return c == it->second.end() ? 0.0 : c->second;
    }
    // The ratio of two runs' median frames.
    void PrintMedianRatio(const std::string& label, const std::string& ours, const std::string& baseline,
                          double target) const {
        const double a = Counter(ours, "median_us"), b = Counter(baseline, "median_us");
        if (a <= 0 || b <= 0) {
            std::printf("%-60s n/a\n", label.c_str());
            return;
        }
        std::printf("%-60s %.2fx (%.0f us / %.0f us; target <= %.2fx) %s\n", label.c_str(), a / b, a, b, target,
                    a / b <= target ? "ok" : "OVER");
    }
    // A run's slowest frame but one in a hundred; a target of 0 prints it alone.
    void PrintTail(const std::string& label, const std::string& run, double targetMs) const {
        const double ms = Counter(run, "p99_us") / 1000.0;
        if (ms <= 0) std::printf("%-60s n/a\n", label.c_str());
        else if (targetMs <= 0) std::printf("%-60s %.2f ms\n", label.c_str(), ms);
        else
            std::printf("%-60s %.2f ms (target <= %.1f ms) %s\n", label.c_str(), ms, targetMs,
                        ms <= targetMs ? "ok" : "OVER");
    }

private:
    std::map<std::string, std::map<std::string, double>> _counters;
};

}  // namespace wavebench
