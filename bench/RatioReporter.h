#pragma once
// Console reporter that also remembers each benchmark's time per iteration, so a program can
// print ratios between runs measured in the same process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) _ns[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Time per iteration in nanoseconds (the benchmarks below report in ns).
    double Ns(const std::string& name) const {
        auto it = _ns.find(name);
        return it == _ns.end() ? 0.0 : it->second;
    }
    // A target of 0 prints the ratio alone.
    void PrintRatio(const char* label, const std::string& ours, const std::string& baseline, double target) const {
        const double a = Ns(ours), b = Ns(baseline);
        if (a <= 0 || b <= 0) {
            std::printf("%-60s n/a\n", label);
            return;
        }
        if (target <= 0) std::printf("%-60s %.2fx\n", label, a / b);
        else std::printf("%-60s %.2fx (target <= %.2fx) %s\n", label, a / b, target, a / b <= target ? "ok" : "OVER");
    }
    void PrintTime(const char* label, const std::string& name, double targetUs) const {
        const double us = Ns(name) / 1000.0;
        std::printf("%-60s %.2f us (target <= %.2f us) %s\n", label, us, targetUs, us <= targetUs ? "ok" : "OVER");
    }

private:
    std::map<std::string, double> _ns;
};

}  // namespace bench
