#pragma once
#include <filesystem>

namespace engine {

// Where the game keeps what it writes (preferences, analytics): the directory set by the app
// (--data-dir), else $XDG_DATA_HOME/survivor-bus, else ~/.local/share/survivor-bus.
class DataDirectory {
public:
    static void Set(std::filesystem::path dir);
    // Forgets a directory set by Set, going back to the environment's default.
    static void Reset();
    static std::filesystem::path Path();
    static std::filesystem::path Default();
    // Creates the directory if needed; false (and an error in the log) when it cannot.
    static bool Ensure(const std::filesystem::path& dir);
};

}  // namespace engine
