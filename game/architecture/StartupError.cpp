/*
 * Collects start-up problems in one process-wide list; the failure flag and the summary are both
 * derived from it, so Reset clears both.
 */
#include "game/architecture/StartupError.h"

#include "engine/core/Log.h"

namespace CodeBase::Infrastructure {

namespace {
// Built on first use, so a report made during static initialisation still finds a live list.
std::vector<std::string>& Store() {
    static std::vector<std::string> problems;
    return problems;
}
}  // namespace

void StartupError::Report(const std::string& problem) {
    Store().push_back(problem);
    engine::Log::Error("Start-up cannot go on: " + problem);
}

bool StartupError::HasFailed() { return !Store().empty(); }

// A reference to the live list: later reports show up in it and Reset empties it.
const std::vector<std::string>& StartupError::Problems() { return Store(); }

std::string StartupError::Summary() {
    std::string out;
    for (const auto& p : Store()) {
        // Separates only between entries: "a" and "b" give "a; b".
        if (!out.empty()) out += "; ";
        out += p;
    }
    return out;
}

void StartupError::Reset() { Store().clear(); }

}  // namespace CodeBase::Infrastructure
