#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    bool touch = false;  // the hero on touch control, as a phone build has it
    int frames = -1;     // -1: until the window closes
    std::optional<std::uint32_t> seed;
    std::string dataDir;    // empty: the default data directory
    std::string assetRoot;  // empty: assets/ beside the executable
    std::string inputFile;  // scripted input (JSON)
    std::string screenshotFile;
    std::string level;  // empty: the game's first level
    int width = 1280;
    int height = 720;
    bool verbose = false;  // a windowed run prints every log line, not only warnings and errors
    bool help = false;

    // Parses argv; on a bad flag returns false and sets `error`.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage(const std::string& program);
};

}  // namespace engine
