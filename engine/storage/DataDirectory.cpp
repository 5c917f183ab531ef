/*
 * Picks the directory for written data: one given to Set wins, else Default works it out from the
 * environment at each call. Picking a path creates nothing; Ensure does that, and PreferenceStore
 * calls it before each write.
 */
#include "engine/storage/DataDirectory.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::optional<std::filesystem::path> g_dir;
}  // namespace

void DataDirectory::Set(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_dir = std::move(dir);
}

void DataDirectory::Reset() {
    std::lock_guard lock(g_mutex);
    g_dir.reset();
}

std::filesystem::path DataDirectory::Path() {
    {
        // The lock covers just the copy of g_dir; Default touches no shared state and runs after
        // its release.
        std::lock_guard lock(g_mutex);
        if (g_dir) return *g_dir;
    }
    return Default();
}

std::filesystem::path DataDirectory::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory specification asks, and HOME
    // decides instead.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "survivor-bus";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "survivor-bus";
    // No home at all (a bare service account): keep data beside the working directory.
    return std::filesystem::current_path() / "survivor-bus-data";
}

bool DataDirectory::Ensure(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        Log::Error("Cannot create data directory " + dir.string() + ": " +
                   (ec ? ec.message() : std::string("not a directory")));
        return false;
    }
    return true;
}

}  // namespace engine
