/*
 * Runs this same program again as a child process and reads figures back from its output. The
 * parent collects the child's standard output through a pipe, waits for it to end and parses "name
 * value" lines, the form Print() writes. A failed start, a signal or a non-zero exit code gives no
 * result at all, while a clean exit without figures gives an empty map.
 */
#include "ChildRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace gamebench {

std::optional<std::map<std::string, double>> ChildRun::Run(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        std::string self = "/proc/self/exe";
        argv.push_back(self.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(self.c_str(), argv.data());
        // Reached only if execv failed. It ends the child without running the parent's exit
        // handlers, and the code makes Run() return nothing.
        _exit(127);
    }
    // While the parent held its own write end, read() would never report the end of the output.
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;

    // Only whole "name value" lines with a finite value count; anything else a library printed
    // is not a figure.
    std::map<std::string, double> figures;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name, rest;
        double value = 0.0;
        // "fps 61.5" counts; "fps 61.5 avg" does not, because a third field can be read. A
        // repeated name keeps its last value.
        if (fields >> name >> value && !(fields >> rest) && std::isfinite(value)) figures[name] = value;
    }
    return figures;
}

void ChildRun::Print(const std::string& name, double value) {
    std::printf("%s %.17g\n", name.c_str(), value);
}

std::optional<double> ChildRun::PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        double kib = 0.0;
        std::string unit;
        if (fields >> kib >> unit && unit == "kB" && std::isfinite(kib) && kib > 0) return kib;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace gamebench
