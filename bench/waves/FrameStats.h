#pragma once
// Per-frame times of one run, for the median and the slow tail the mean hides.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace wavebench {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    void Add(Clock::duration d) { _ns.push_back(std::chrono::duration<double, std::nano>(d).count()); }
    std::size_t count() const { return _ns.size(); }
    double Median() const { return Quantile(0.5); }
    double P99() const { return Quantile(0.99); }

    // Nearest rank: the smallest time that `q` of the frames do not exceed.
    double Quantile(double q) const {
        if (_ns.empty()) return 0.0;
        std::vector<double> sorted = _ns;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(q * static_cast<double>(sorted.size()) + 0.999999);
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }

private:
    std::vector<double> _ns;
};

}  // namespace wavebench
