#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

namespace engine {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Writes `text` to `target` so that readers see either the old file or the whole new one.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& text) {
    std::string tmpl = (target.parent_path() / (target.filename().string() + ".tmp.XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        Log::Error("Cannot save preferences to " + target.string() + ": " + ErrnoText());
        return false;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        Log::Error("Cannot save preferences to " + target.string() + ": " + ErrnoText());
        ::close(fd);
        ::unlink(tmpl.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    std::string why = ok ? std::string() : ErrnoText();
    ok = std::fclose(f) == 0 && ok;
    if (ok && ::rename(tmpl.c_str(), target.c_str()) != 0) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        Log::Error("Cannot save preferences to " + target.string() + ": " + (why.empty() ? ErrnoText() : why));
        ::unlink(tmpl.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory) : _directory(std::move(directory)) { Read(); }

void PreferenceStore::Read() {
    std::error_code ec;
    const auto path = file();
    if (!std::filesystem::exists(path, ec)) return;

    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    std::string problem;
    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!std::filesystem::is_regular_file(path, ec) || (!in && !in.eof())) problem = "cannot be read";
    else if (j.is_discarded()) problem = "is not valid JSON";
    else if (!j.is_object()) problem = "is not a JSON object";
    else {
        for (auto& [key, value] : j.items()) {
            if (!value.is_string()) {
                problem = "holds a non-text value under \"" + key + "\"";
                break;
            }
        }
    }
    if (problem.empty()) {
        for (auto& [key, value] : j.items()) _values[key] = value.get<std::string>();
        return;
    }

    // Keep the bad file for whoever wants to look at it, and start afresh.
    auto aside = path;
    aside += ".bad";
    std::filesystem::rename(path, aside, ec);
    Log::Error("Preference file " + path.string() + " " + problem + "; moved aside to " + aside.string() +
               (ec ? " failed (" + ec.message() + ")" : std::string()) + ", starting with empty preferences");
    _values.clear();
}

std::string PreferenceStore::GetString(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) > 0;
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
    return WriteLocked();
}

bool PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
    return WriteLocked();
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    return WriteLocked();
}

bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    return WriteLocked();
}

bool PreferenceStore::WriteLocked() {
    if (!DataDirectory::Ensure(_directory)) {
        Log::Error("Cannot save preferences to " + file().string());
        return false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : _values) j[key] = value;
    return WriteFileAtomically(file(), j.dump());
}

}  // namespace engine
