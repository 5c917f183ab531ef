/*
 * Carries a level load from the scene request to the running game. Enter raises the curtain,
 * cleans the finder and the factory and asks for the scene, whose callback is OnLoaded. OnLoaded
 * finds the level's main objects, runs the scene context, constructs the objects and their
 * presenters, then takes the registered components through subscribe, read and start before
 * handing over to GameLoopState. Steps run through Guard, which turns a throw into a logged,
 * counted failure. The state object is reused for later loads, so its counters start again with
 * each one.
 */
#include "game/architecture/LoadLevelState.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/SceneContext.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/BootstrapState.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/GameLoopState.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/IFinderService.h"
#include "game/architecture/IGameFactory.h"
#include "game/architecture/IPersistentProgressService.h"
#include "game/architecture/IStaticDataService.h"
#include "game/architecture/LevelPresenters.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/LoadingCurtain.h"
#include "game/architecture/PresenterFactory.h"
#include "game/architecture/SaveLoadService.h"
#include "game/architecture/SceneLoader.h"
#include "game/data/PlayerProgress.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/player/PlayerMain.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/UIActive.h"

namespace CodeBase::Infrastructure {

LoadLevelState::LoadLevelState(GameStateMachine* gameStateMachine, SceneLoader* sceneLoader,
                               LoadingCurtain* loadingCurtain, IGameFactory* gameFactory,
                               IPersistentProgressService* progressService,
                               IStaticDataService* staticDataService, IFinderService* finderService,
                               InputService* inputService, AudioService* audioService,
                               GameAnalytics* analytics, PresenterFactory* presenterFactory)
    : _stateMachine(gameStateMachine),
      _sceneLoader(sceneLoader),
      _loadingCurtain(loadingCurtain),
      _gameFactory(gameFactory),
      _progressService(progressService),
      _staticData(staticDataService),
      _finderService(finderService),
      _inputService(inputService),
      _audioService(audioService),
      _analytics(analytics),
      _presenterFactory(presenterFactory) {}

bool LoadLevelState::IsLevelScene(const std::string& name) {
    return engine::SceneManager::HasScene(name) && name != BootstrapState::Initial && name != Empty;
}

// The load in progress is tested first, so a second request during a load is logged as plain
// information whatever scene it names. The error for an unregistered scene appears only when no
// load is running.
bool LoadLevelState::Accepts(const std::string& sceneName) const {
    if (_loading) {
        engine::Log::Info("LoadLevelState: a level load is in progress; \"" + sceneName + "\" is ignored");
        return false;
    }
    if (!engine::SceneManager::HasScene(sceneName)) {
        engine::Log::Error("LoadLevelState: the scene \"" + sceneName +
                           "\" is not in the build; staying in \"" + engine::SceneManager::activeSceneName() +
                           "\"");
        return false;
    }
    return true;
}

void LoadLevelState::Enter(std::string sceneName) {
    // From here until OnLoaded clears the flag, Accepts refuses every request.
    _loading = true;
    // Kept in a member because the load callback captures only this, and the messages written
    // after the load still need the name.
    _sceneName = sceneName;
    if (_loadingCurtain) {
        _loadingCurtain->Show();
        _curtainShown = true;
    }
    // Both are cleaned before either scene is asked for, so the cleaning cannot drop anything the
    // new level registers.
    _finderService->Cleanup();
    _gameFactory->Cleanup();
    // Only the second load carries a callback, so passing through Empty never reaches OnLoaded.
    // The callback holds a bare this: the state must outlive the load.
    _sceneLoader->Load(Empty, nullptr);
    _sceneLoader->Load(sceneName, [this] { OnLoaded(); });
    _analytics->LogEvent("Load: " + sceneName);
}

void LoadLevelState::Exit() {
    // The flag limits the fade to a curtain that this state's Enter raised, and clearing it makes
    // a second Exit do nothing.
    if (_curtainShown && _loadingCurtain) _loadingCurtain->Hide();
    _curtainShown = false;
}

// The step runs before Guard returns, so the callers' lambdas may capture locals by reference.
// False means that the step threw; a step that merely finds nothing still gives true.
template <class Step>
bool LoadLevelState::Guard(const std::string& step, Step&& run) {
    try {
        run();
        return true;
    } catch (const std::exception& e) {
        Fail(step, e.what());
    } catch (...) {
        Fail(step, "an unknown exception");
    }
    return false;
}

void LoadLevelState::Fail(const std::string& step, const std::string& what) {
    ++_failures;
    engine::Log::Error("LoadLevelState: " + step + " of \"" + _sceneName + "\" failed: " + what);
}

// A failing step is logged and the load goes on: a level with one broken part is still played (and
// can be restarted), where a load stopped halfway would leave the curtain up and refuse every
// later load.
void LoadLevelState::OnLoaded() {
    // The set holds bare addresses, and a component of the new level may sit at an address used in
    // the last one. Without the clearing it could be skipped for another component's failure.
    _failures = 0;
    _failed.clear();
    Guard("finding the PlayerMain", [&] { _playerMain = _finderService->FindPlayer(); });
    Guard("finding the CanvasMain", [&] { _canvasMain = _finderService->FindCanvas(); });
    Guard("finding the LevelServices", [&] { _levelServices = _finderService->FindLevelServices(); });
    Guard("finding the SurvivorBusMain", [&] { _survivorsBus = _finderService->FindSurvivorBus(); });
    Guard("finding the scene context", [&] { _sceneContext = _finderService->FindSceneContext(); });
    Guard("finding the UIActive", [&] { _uiActive = _finderService->FindUIActive(); });

    // A missing context is logged but does not throw, so it is not counted. With two throwing
    // steps and no context, the summary below reports 2 failed steps.
    Guard("running the scene context", [&] {
        if (_sceneContext)
            _sceneContext->Run();
        else
            engine::Log::Error("LoadLevelState: the level scene has no active scene context");
    });

    ConstructInitMainActors();
    InitNSubscribeAllActors();
    InformProgressReaders();
    StartAllActors();

    if (_failures > 0)
        engine::Log::Error("LoadLevelState: \"" + _sceneName + "\" is loaded with " +
                           std::to_string(_failures) + " failed step(s); the level goes on without them");
    // Cleared before the change of state, so a level asked for during that change is no longer
    // refused.
    _loading = false;
    _stateMachine->Enter<GameLoopState>();
}

// Looks up by the active scene's name, so it is meaningful only once the level has loaded. A scene
// without an entry gives null, which is passed on to the CanvasMain.
const StaticData::LevelStaticData* LoadLevelState::LevelStaticData() const {
    return _staticData->ForLevel(engine::SceneManager::activeSceneName());
}

// An absent main object is logged and skipped, while the others still receive null in its place,
// so each Construct can be handed null collaborators. The order matters too: the PlayerMain is
// given the level hub before the hub's own Construct has run.
void LoadLevelState::ConstructInitMainActors() {
    const StaticData::LevelStaticData* levelData = nullptr;
    Guard("reading the level's static data", [&] { levelData = LevelStaticData(); });
    auto missing = [](const char* what) {
        engine::Log::Error(std::string("LoadLevelState: the level scene has no active ") + what);
    };

    // Each main object is constructed on its own, so one that throws does not keep the others
    // from their collaborators.
    if (_playerMain)
        Guard("constructing the PlayerMain", [&] {
            _playerMain->Construct(_levelServices.get(), _canvasMain.get(), _inputService, _staticData,
                                   _audioService.get());
        });
    else
        missing("PlayerMain");

    if (_levelServices)
        Guard("constructing the LevelServices",
              [&] { _levelServices->Construct(_playerMain.get(), _gameFactory, _staticData, _analytics); });
    else
        missing("LevelServices");

    if (_canvasMain)
        Guard("constructing the CanvasMain", [&] {
            _canvasMain->Construct(_sceneLoader, _levelServices.get(), _stateMachine, _playerMain.get(),
                                   levelData, _survivorsBus.get(), _audioService.get(), _staticData,
                                   _analytics);
        });
    else
        missing("CanvasMain");

    if (_survivorsBus)
        Guard("constructing the SurvivorBusMain", [&] {
            _survivorsBus->Construct(_playerMain.get(), _levelServices.get(), _inputService,
                                     _canvasMain.get(), _staticData);
        });
    else
        missing("SurvivorBusMain");

    if (_uiActive)
        Guard("constructing the UIActive",
              [&] { _uiActive->Construct(_playerMain ? _playerMain->GetWeaponChanger() : nullptr); });
    else
        missing("UIActive");

    Guard("creating the presenters", [&] { CreatePresenters(); });
    // Stands outside the guard so that it also runs when creating a presenter threw; the factory
    // then never keeps a holder that goes away with the level.
    _presenterFactory->OwnBy(nullptr);
}

void LoadLevelState::CreatePresenters() {
    // The presenters live on the level hub's object, so they go with the level.
    LevelPresenters* holder = nullptr;
    // An existing holder on the hub is reused. Without a hub the holder stays null, and the
    // factory is told so.
    if (_levelServices) {
        holder = _levelServices->GetComponent<LevelPresenters>();
        if (!holder) holder = _levelServices->gameObject()->AddComponent<LevelPresenters>();
    }
    _presenterFactory->OwnBy(holder);
    auto* healthSystem = _survivorsBus ? _survivorsBus->HealthSystem : nullptr;
    // Every presenter is requested even when its main object is absent, with null for the missing
    // part. The calls share the caller's single guard, so a throw in one skips those after it.
    _presenterFactory->DamageIndicatorPresenter(_levelServices ? _levelServices->DamageIndicator : nullptr,
                                                _uiActive ? _uiActive->DamageIndicatorUI : nullptr);
    _presenterFactory->HealPresenter(_playerMain ? _playerMain->healthPackActivator : nullptr,
                                     _uiActive ? _uiActive->HealUI : nullptr);
    _presenterFactory->BusActiveHpBarPresenter(healthSystem,
                                               _uiActive ? _uiActive->BusActiveHpBarUI : nullptr);
    _presenterFactory->LoseScreenPresenter(_canvasMain ? _canvasMain->LoseScreenUI : nullptr,
                                           _levelServices ? _levelServices->LoseGameManager : nullptr,
                                           healthSystem);
    _presenterFactory->AmmoUIPresenter(_canvasMain ? _canvasMain->AmmoUI : nullptr,
                                       _playerMain ? _playerMain->ammo : nullptr);
}

template <class Phase, class Call>
void LoadLevelState::RunPhase(const char* phase, const std::vector<engine::Ref<Phase>>& entries, Call call) {
    for (const auto& entry : entries) {
        Phase* component = entry.get();
        if (!component) continue;
        // A component whose earlier phase threw is half set up: it takes no further phase.
        const void* identity = dynamic_cast<const void*>(component);
        // The cast to void gives the address of the whole object, so a component has one key
        // whichever interface it is reached through. One that throws in InitNSubscribes is
        // therefore recognised, and passed over, in LoadProgress and StartOnLoaded.
        if (_failed.count(identity)) continue;
        // The phase interfaces do not derive from Component, hence the cross-cast; when it gives
        // null the message just lacks the object's name. A throw on an object called "Door" reads:
        // StartOnLoaded on "Door" of "Level 1" failed.
        const auto* asComponent = dynamic_cast<const engine::Component*>(component);
        const std::string where = asComponent && asComponent->gameObject()
                                      ? " on \"" + asComponent->gameObject()->name() + "\""
                                      : std::string();
        if (!Guard(std::string(phase) + where, [&] { call(*component); })) _failed.insert(identity);
    }
}

void LoadLevelState::InitNSubscribeAllActors() {
    RunPhase("InitNSubscribes", _finderService->Subscribers(),
             [](IInitializable& s) { s.InitNSubscribes(); });
}

void LoadLevelState::InformProgressReaders() {
    // Logs the text in the store, whereas the readers get the record in memory; the two can
    // differ.
    engine::Log::Info(engine::PlayerPrefs::GetString(SaveLoadService::ProgressKey));
    Data::PlayerProgress* progress = _progressService->Progress();
    // Without a record the whole read phase is skipped, yet the start phase still follows, so
    // starters cannot assume that progress was read.
    if (!progress) {
        engine::Log::Error("LoadLevelState: there is no progress record to hand to the readers");
        return;
    }
    RunPhase("LoadProgress", _finderService->ProgressReaders(),
             [progress](ISavedProgressReader& r) { r.LoadProgress(*progress); });
}

void LoadLevelState::StartAllActors() {
    RunPhase("StartOnLoaded", _finderService->Starters(), [](IStartable& s) { s.StartOnLoaded(); });
}

}  // namespace CodeBase::Infrastructure
