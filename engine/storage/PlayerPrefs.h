#pragma once
#include <memory>
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace engine {

// Process-wide preference store in DataDirectory::Path(), opened on first use.
class PlayerPrefs {
public:
    static std::string GetString(const std::string& key);
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static bool Save();

    static PreferenceStore& Store();
    // Drops the open store; the next call re-reads the file (after the data directory changed,
    // or in tests).
    static void Reload();

private:
    static std::unique_ptr<PreferenceStore>& Instance();
};

}  // namespace engine
