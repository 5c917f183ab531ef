/*
 * Forwards each call to one PreferenceStore, held in a function-local static and built on first
 * use from DataDirectory::Path(). A data directory set after that first use has no effect here
 * until Reload is called.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/DataDirectory.h"

namespace engine {

std::unique_ptr<PreferenceStore>& PlayerPrefs::Instance() {
    static std::unique_ptr<PreferenceStore> instance;
    return instance;
}

PreferenceStore& PlayerPrefs::Store() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<PreferenceStore>(DataDirectory::Path());
    return *instance;
}

// This destroys the store, so a reference obtained from Store() must not be kept across the call.
void PlayerPrefs::Reload() { Instance().reset(); }

std::string PlayerPrefs::GetString(const std::string& key) { return Store().GetString(key); }
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) { return Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
bool PlayerPrefs::DeleteKey(const std::string& key) { return Store().DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
