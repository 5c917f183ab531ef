/*
 * Makes sure a progress record exists and then hands control to the level load. A stored record is
 * preferred and a new one is built from the static data otherwise; either way the progress service
 * becomes its owner. The start level is chosen separately from the record.
 */
#include "game/architecture/LoadProgressState.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/IPersistentProgressService.h"
#include "game/architecture/ISaveLoadService.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/SaveLoadService.h"
#include "game/data/PlayerProgress.h"

namespace CodeBase::Infrastructure {

LoadProgressState::LoadProgressState(GameStateMachine* gameStateMachine, IPersistentProgressService* progressService,
                                     ISaveLoadService* saveLoadProgress, IStaticDataService* staticDataService)
    : _gameStateMachine(gameStateMachine),
      _progressService(progressService),
      _saveLoadProgress(saveLoadProgress),
      _staticDataService(staticDataService) {}

void LoadProgressState::Enter() {
    // Must come first, because the level load reads the record from the progress service.
    LoadProgressOrInitNew();
    // The level kept inside the record is not consulted: every run starts here.
    _gameStateMachine->Enter<LoadLevelState, std::string>(StartLevel());
}

std::string LoadProgressState::StartLevel() {
    const engine::Application* app = engine::Application::Current();
    // The override applies only when an application exists and its level option is not empty;
    // otherwise FirstLevel is used.
    return app && !app->options().level.empty() ? app->options().level : std::string(FirstLevel);
}

void LoadProgressState::LoadProgressOrInitNew() {
    auto progress = _saveLoadProgress->LoadProgress();
    // Null covers both an empty store and an unusable record, so either case begins with new
    // progress.
    if (!progress) progress = NewProgress();
    _progressService->SetProgress(std::move(progress));
    engine::Log::Info(engine::PlayerPrefs::GetString(SaveLoadService::ProgressKey));
}

std::unique_ptr<Data::PlayerProgress> LoadProgressState::NewProgress() {
    // The record is given FirstLevel even when the run itself starts at a level named by the
    // option.
    return std::make_unique<Data::PlayerProgress>(*_staticDataService, FirstLevel);
}

}  // namespace CodeBase::Infrastructure
