/*
 * Turns relative asset paths into files under one root and reads them as text or JSON. Resolve is
 * the gate for the reading calls; RequireJson throws on failure, and LoadJson turns that into a
 * log line and an empty result. The root is worked out anew on each call, and the mutex guards
 * only the override held in g_root.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::optional<std::filesystem::path> g_root;

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link the working directory stands in; passing ec keeps this call
    // from throwing as well.
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Opening a directory for reading can succeed on Linux, so the type is tested first; an error
    // in the test also counts as no file.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(g_mutex);
    g_root = std::move(root);
}

void Resources::ResetRoot() {
    std::lock_guard lock(g_mutex);
    g_root.reset();
}

std::filesystem::path Resources::Root() {
    {
        std::lock_guard lock(g_mutex);
        if (g_root) return *g_root;
    }
    const char* env = std::getenv("SB_ASSET_DIR");
    // A variable that is set but empty counts as unset.
    if (env && *env) return std::filesystem::path(env);
    return ExecutableDir() / "assets";
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
    std::filesystem::path p{std::string(path)};
    // An absolute right-hand side would replace the root in Root() / p, and an empty path would
    // name the root itself.
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        Log::Error("Asset path \"" + std::string(path) + "\" must be relative to the asset root");
        return std::nullopt;
    }
    for (const auto& part : p) {
        // Whole components are compared: "a/../b" is refused although it would stay inside, while
        // "a..b" passes.
        if (part == "..") {
            Log::Error("Asset path \"" + std::string(path) + "\" leaves the asset root");
            return std::nullopt;
        }
    }
    return Root() / p;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) Log::Error("Asset not found: " + file->string());
    return text;
}

nlohmann::json Resources::RequireJson(std::string_view path) {
    const std::string relative = std::string(path) + ".json";
    auto file = Resolve(relative);
    // Resolve has already logged the reason, so through LoadJson a refused path gives two log
    // lines.
    if (!file) throw ResourceError(relative, "the path is not inside the asset root");
    auto text = ReadFile(*file);
    if (!text) throw ResourceError(file->string(), "not found", /*missing=*/true);
    // Strict: a key repeated inside one object is refused, not resolved by keeping the last.
    std::string why;
    auto j = JsonRecord::Parse(*text, why);
    if (!j) throw ResourceError(file->string(), "not valid JSON: " + why);
    return std::move(*j);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    try {
        return RequireJson(path);
    } catch (const ResourceError& e) {
        Log::Error(std::string("Could not load ") + e.what());
        return std::nullopt;
    }
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    std::optional<std::filesystem::path> dir;
    // Resolve refuses an empty path, so the whole root is asked for separately.
    if (folder.empty())
        dir = Root();
    else
        dir = Resolve(folder);
    if (!dir) return out;
    std::error_code ec;
    if (!std::filesystem::is_directory(*dir, ec)) return out;

    const auto root = Root();
    for (auto it = std::filesystem::recursive_directory_iterator(*dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Relative to the root, not to `folder`: with root /r, /r/guns/a.json becomes "guns/a",
        // which RequireJson takes as it stands.
        auto rel = it->path().lexically_relative(root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::filesystem::path Resources::File(std::string_view path) {
    return Root() / (std::string(path) + ".json");
}

}  // namespace engine
