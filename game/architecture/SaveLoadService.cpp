#include "game/architecture/SaveLoadService.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/architecture/IFinderService.h"
#include "game/architecture/IPersistentProgressService.h"
#include "game/data/DataExtensions.h"
#include "game/data/PlayerProgress.h"

namespace CodeBase::Infrastructure {

using engine::PlayerPrefs;

SaveLoadService::SaveLoadService(IPersistentProgressService* progressService, IFinderService* finderService)
    : _progressService(progressService), _finderService(finderService) {}

bool SaveLoadService::SaveProgress() {
    Data::PlayerProgress* progress = _progressService->Progress();
    if (!progress) {
        engine::Log::Error("SaveProgress: there is no progress record to save");
        return false;
    }
    for (const auto& writer : _finderService->ProgressWriters())
        if (writer) writer->UpdateProgress(*progress);

    // The store writes through, so the save is on disk (or reported failed) when this returns.
    const bool written = PlayerPrefs::SetString(ProgressKey, Data::DataExtensions::ToJson(*progress));
    if (!written)
        engine::Log::Error("SaveProgress: the progress could not be written to the preference store");
    engine::Log::Info(PlayerPrefs::GetString(ProgressKey));
    return written;
}

std::unique_ptr<Data::PlayerProgress> SaveLoadService::LoadProgress() {
    engine::Log::Info(PlayerPrefs::GetString(ProgressKey));
    const std::string text = PlayerPrefs::GetString(ProgressKey);
    if (text.empty()) return nullptr;
    auto progress = Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(text);
    if (!progress) {
        // A bad text must not stop the game: keep it for inspection and let a new game start.
        const std::string key = KeyAsideFor(text);
        engine::Log::Error("The stored progress could not be read; it is moved to \"" + key +
                           "\" and a new game starts");
        if (PlayerPrefs::GetString(key) == text || PlayerPrefs::SetString(key, text))
            PlayerPrefs::DeleteKey(ProgressKey);
    }
    return progress;
}

std::string SaveLoadService::KeyAsideFor(const std::string& text) {
    // Every unreadable text is kept, the first under "Progress.bad", later ones numbered from 2; a
    // text kept already (its move was cut short) is not kept twice.
    std::string key = BadProgressKey;
    for (int n = 2; PlayerPrefs::HasKey(key) && PlayerPrefs::GetString(key) != text; ++n)
        key = std::string(BadProgressKey) + "." + std::to_string(n);
    return key;
}

}  // namespace CodeBase::Infrastructure
