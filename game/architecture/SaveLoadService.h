#pragma once
#include <string>

#include "game/architecture/ISaveLoadService.h"

namespace CodeBase::Infrastructure {

class IPersistentProgressService;
class IFinderService;

// Moves the record between memory and the preference store, as one JSON text under "Progress".
class SaveLoadService : public ISaveLoadService {
public:
    static constexpr const char* ProgressKey = "Progress";
    // Where a stored text that cannot be read is kept aside before a new record starts; later
    // ones go to "Progress.bad.2", "Progress.bad.3", ...
    static constexpr const char* BadProgressKey = "Progress.bad";

    SaveLoadService(IPersistentProgressService* progressService, IFinderService* finderService);

    bool SaveProgress() override;
    std::unique_ptr<Data::PlayerProgress> LoadProgress() override;

private:
    static std::string KeyAsideFor(const std::string& text);

    IPersistentProgressService* _progressService;
    IFinderService* _finderService;
};

}  // namespace CodeBase::Infrastructure
