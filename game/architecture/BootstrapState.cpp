/*
 * Checks the start-up data and binds the services while the state is constructed, then acts on the
 * outcome in Enter. Problems found early are collected in StartupError instead of stopping the
 * constructor. Enter either gives up on them or loads the first scene, whose callback moves the
 * state machine on to LoadProgressState.
 */
#include "game/architecture/BootstrapState.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/architecture/AssetProvider.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/DIService.h"
#include "game/architecture/FinderService.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/GameFactory.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/InputService.h"
#include "game/architecture/LoadProgressState.h"
#include "game/architecture/PersistentProgressService.h"
#include "game/architecture/PresenterFactory.h"
#include "game/architecture/RandomService.h"
#include "game/architecture/SaveLoadService.h"
#include "game/architecture/SceneLoader.h"
#include "game/architecture/StartupError.h"
#include "game/architecture/StaticDataService.h"
#include "game/defence/ResourcesService.h"
#include "game/player/PlayerNewInput.h"

namespace CodeBase::Infrastructure {

BootstrapState::BootstrapState(GameStateMachine* stateMachine, SceneLoader* sceneLoader, DIService* di,
                               AudioService* audioService)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader), _di(di), _audioService(audioService) {
    // Uses all four members, so it has to run after the initialiser list has set them.
    RegisterServices();
}

void BootstrapState::Enter() {
    if (StartupError::HasFailed()) {
        engine::Log::Error("The game cannot start: " + StartupError::Summary());
        // Under the application the run ends here with a failure status; tests look at StartupError.
        if (auto* app = engine::Application::Current()) app->Quit(StartupError::ExitCode);
        // Returning before the load means the callback is never handed over, so the state machine
        // is not moved on from here.
        return;
    }
    // The callback captures this, so the state has to outlive the scene load.
    _sceneLoader->Load(Initial, [this] { EnterLoadLevel(); });
}

void BootstrapState::EnterLoadLevel() {
    _stateMachine->Enter<LoadProgressState>();
}

void BootstrapState::RegisterStaticDataService() {
    auto staticData = std::make_shared<StaticDataService>();
    staticData->Load();
    // The check looks at the records Load has read, so it comes second.
    staticData->CheckStartupData(FirstLevel);
    _di->Container->Bind<IStaticDataService>(std::shared_ptr<IStaticDataService>(staticData)).AsSingle();
}

void BootstrapState::CheckInputMap() {
    // Every level builds the player's controls from this file; without it a level would run with
    // nobody to play it.
    try {
        // Built only to see whether its constructor throws, and destroyed at once.
        PlayerNewInput probe;
    } catch (const std::exception& e) {
        // Recorded and not rethrown, so the remaining services are still bound and Enter decides
        // what happens.
        StartupError::Report(std::string("cannot read the input map: ") + e.what());
    }
}

// The order matters where a constructor below takes another service: Resolve runs at once, while
// the arguments are built, so the service it asks for must already be bound.
void BootstrapState::RegisterServices() {
    auto& c = *_di->Container;
    // First, because the AssetProvider made below reads the enemy records in its constructor.
    RegisterStaticDataService();
    CheckInputMap();
    _sceneLoader->InjectStateMachine(_stateMachine);
    // Bound as a plain pointer, unlike the services made here, which are handed over as shared
    // pointers.
    c.Bind<AudioService>(_audioService.get());
    c.Bind<PresenterFactory>(std::make_shared<PresenterFactory>());
    c.Bind<GameAnalytics>(std::make_shared<GameAnalytics>());
    c.Bind<InputService>(std::make_shared<InputService>()).AsSingle();
    c.Bind<IFinderService>(std::shared_ptr<IFinderService>(std::make_shared<FinderService>())).AsSingle();
    c.Bind<IPersistentProgressService>(
         std::shared_ptr<IPersistentProgressService>(std::make_shared<PersistentProgressService>()))
        .AsSingle();
    // Never initialised: the level's components take the scene's wallet instead.
    c.Bind<Logic::ResourcesLoot::IResourcesService>(
         std::shared_ptr<Logic::ResourcesLoot::IResourcesService>(
             std::make_shared<Logic::ResourcesLoot::ResourcesService>()))
        .AsSingle();
    c.Bind<IRandomService>(std::shared_ptr<IRandomService>(std::make_shared<RandomService>())).AsSingle();
    c.Bind<IAssetProvider>(
         std::shared_ptr<IAssetProvider>(std::make_shared<AssetProvider>(c.Resolve<IStaticDataService>())))
        .AsSingle();
    // Needs the progress and finder services bound above.
    c.Bind<ISaveLoadService>(std::shared_ptr<ISaveLoadService>(std::make_shared<SaveLoadService>(
                                 c.Resolve<IPersistentProgressService>(), c.Resolve<IFinderService>())))
        .AsSingle();
    // Comes after the asset provider, which in turn needs the static data: a chain of three
    // bindings.
    c.Bind<IGameFactory>(
         std::shared_ptr<IGameFactory>(std::make_shared<GameFactory>(c.Resolve<IAssetProvider>())))
        .AsSingle();
}

}  // namespace CodeBase::Infrastructure
