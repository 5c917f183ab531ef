#pragma once
// Runs of this same program in a process of their own: a peak resident size is then the run's
// alone, and a window or GL driver that fails takes down only its own figures.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gamebench {

class ChildRun {
public:
    // Runs the program again with `args` (on the core it inherits) and reads back the
    // "name value" lines it printed; nothing when it could not start or did not exit with 0.
    static std::optional<std::map<std::string, double>> Run(const std::vector<std::string>& args);

    // What a child prints for the parent to read.
    static void Print(const std::string& name, double value);

    // The process's peak resident size so far (VmHWM), in KiB.
    static std::optional<double> PeakResidentKiB();
};

}  // namespace gamebench
