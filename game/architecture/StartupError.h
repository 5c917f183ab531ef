#pragma once
#include <string>
#include <vector>

namespace CodeBase::Infrastructure {

// Problems that keep the game from starting (missing or repeated static data). Each is logged as
// an error when reported; the boot does not go on, and the app turns HasFailed() into ExitCode.
class StartupError {
public:
    static constexpr int ExitCode = 3;

    static void Report(const std::string& problem);
    static bool HasFailed();
    static const std::vector<std::string>& Problems();
    // One line naming every problem, for the app's last message.
    static std::string Summary();
    static void Reset();
};

}  // namespace CodeBase::Infrastructure
