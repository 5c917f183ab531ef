#pragma once
#include <memory>
#include <string>

#include "game/architecture/IState.h"

namespace CodeBase::Data {
class PlayerProgress;
}

namespace CodeBase::Infrastructure {

class GameStateMachine;
class IPersistentProgressService;
class ISaveLoadService;
class IStaticDataService;

// Sets the run's progress (stored, or new) and starts the first level, "Level 1", or the level
// a developer named with --level.
class LoadProgressState : public IState {
public:
    static constexpr const char* FirstLevel = "Level 1";

    LoadProgressState(GameStateMachine* gameStateMachine, IPersistentProgressService* progressService,
                      ISaveLoadService* saveLoadProgress, IStaticDataService* staticDataService);

    void Enter() override;
    void Exit() override {}

private:
    static std::string StartLevel();
    void LoadProgressOrInitNew();
    std::unique_ptr<Data::PlayerProgress> NewProgress();

    GameStateMachine* _gameStateMachine;
    IPersistentProgressService* _progressService;
    ISaveLoadService* _saveLoadProgress;
    IStaticDataService* _staticDataService;
};

}  // namespace CodeBase::Infrastructure
