#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// String values by key, kept as one JSON object in `<dir>/prefs.json`. Every change is written
// through at once (temp file, fsync, rename), so a crash leaves either the old or the new file;
// temporary files such a crash leaves behind are removed when the store opens. A file that is not
// a regular one (a pipe, a device, or a symlink to one; never opened), is larger than
// kMaxFileBytes, or does not parse is moved aside to the first free name of prefs.json.bad,
// prefs.json.bad.1, ... (an earlier copy is never replaced) and a fresh store begins. An object
// with entries that are not strings keeps its string entries: a copy of the whole file goes to the
// first free name as above, each foreign entry is dropped with a warning naming its key, and the
// file is written again without them.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kTemporaryInfix = ".tmp.";
    // Far above what the game stores (a progress text is about a kilobyte).
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    explicit PreferenceStore(std::filesystem::path directory);

    // "" when the key is absent.
    std::string GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    // These write through and return whether the file now holds the change; the value is kept in
    // memory either way.
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    bool Save();

    const std::filesystem::path& directory() const { return _directory; }
    std::filesystem::path file() const { return _directory / kFileName; }

private:
    void RemoveStaleTemporaries();
    void Read();
    void DropForeign(const std::string& text, const std::vector<std::string>& keys);
    bool WriteLocked();

    std::filesystem::path _directory;
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _values;
};

}  // namespace engine
