#pragma once
#include "game/architecture/ISaveLoadService.h"

namespace CodeBase::Infrastructure {

class IPersistentProgressService;
class IFinderService;

// Moves the record between memory and the preference store, as one JSON text under "Progress".
class SaveLoadService : public ISaveLoadService {
public:
    static constexpr const char* ProgressKey = "Progress";
    // Where a stored text that cannot be read is kept aside before a new record starts.
    static constexpr const char* BadProgressKey = "Progress.bad";

    SaveLoadService(IPersistentProgressService* progressService, IFinderService* finderService);

    bool SaveProgress() override;
    std::unique_ptr<Data::PlayerProgress> LoadProgress() override;

private:
    IPersistentProgressService* _progressService;
    IFinderService* _finderService;
};

}  // namespace CodeBase::Infrastructure
