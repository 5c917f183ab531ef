#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// String values by key, kept as one JSON object in `<dir>/prefs.json`. Every change is written
// through at once (temp file, fsync, rename), so a crash leaves either the old or the new file.
// A file that does not parse is moved aside to prefs.json.bad and a fresh store begins.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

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
    void Read();
    bool WriteLocked();

    std::filesystem::path _directory;
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _values;
};

}  // namespace engine
