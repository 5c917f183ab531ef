#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/architecture/IPayloadedState.h"

namespace engine::di {
class SceneContext;
}
namespace CodeBase::Player {
class PlayerMain;
}
namespace CodeBase::UI {
class CanvasMain;
class UIActive;
}  // namespace CodeBase::UI
namespace CodeBase::Logic::SurvivorBus {
class SurvivorBusMain;
}
namespace CodeBase::StaticData {
struct LevelStaticData;
}

namespace CodeBase::Infrastructure {

class AudioService;
class GameAnalytics;
class GameStateMachine;
class IFinderService;
class IGameFactory;
class IPersistentProgressService;
class IStaticDataService;
class InputService;
class LevelServices;
class LoadingCurtain;
class PresenterFactory;
class SceneLoader;

// Loads a level behind the curtain, wires its main objects and runs the lifecycle phases
// (subscribe, read progress, start) over every registered component; leaving it fades the curtain.
class LoadLevelState : public IPayloadedState<std::string> {
public:
    static constexpr const char* Empty = "1. Empty";

    // A registered scene the game loads as a level: any but the boot scene and Empty.
    static bool IsLevelScene(const std::string& name);

    LoadLevelState(GameStateMachine* gameStateMachine, SceneLoader* sceneLoader,
                   LoadingCurtain* loadingCurtain, IGameFactory* gameFactory,
                   IPersistentProgressService* progressService, IStaticDataService* staticDataService,
                   IFinderService* finderService, InputService* inputService, AudioService* audioService,
                   GameAnalytics* analytics, PresenterFactory* presenterFactory);

    // Refuses, before anything is shown, a scene the build does not hold or a second load while
    // one is under way; the game stays where it is.
    bool Accepts(const std::string& sceneName) const override;
    void Enter(std::string sceneName) override;
    void Exit() override;

    bool loadInProgress() const { return _loading; }

private:
    void OnLoaded();
    void ConstructInitMainActors();
    void CreatePresenters();
    void InitNSubscribeAllActors();
    void InformProgressReaders();
    void StartAllActors();
    const StaticData::LevelStaticData* LevelStaticData() const;

    // Runs one step of the level load; a throw is logged, naming the step, and gives false.
    template <class Step>
    bool Guard(const std::string& step, Step&& run);
    void Fail(const std::string& step, const std::string& what);
    // One lifecycle phase over the finder's list, each component guarded on its own.
    template <class Phase, class Call>
    void RunPhase(const char* phase, const std::vector<engine::Ref<Phase>>& entries, Call call);

    GameStateMachine* _stateMachine;
    SceneLoader* _sceneLoader;
    engine::Ref<LoadingCurtain> _loadingCurtain;
    IGameFactory* _gameFactory;
    IPersistentProgressService* _progressService;
    IStaticDataService* _staticData;
    IFinderService* _finderService;
    InputService* _inputService;
    engine::Ref<AudioService> _audioService;
    GameAnalytics* _analytics;
    PresenterFactory* _presenterFactory;

    // Objects of the current level scene.
    engine::Ref<Player::PlayerMain> _playerMain;
    engine::Ref<UI::CanvasMain> _canvasMain;
    engine::Ref<LevelServices> _levelServices;
    engine::Ref<Logic::SurvivorBus::SurvivorBusMain> _survivorsBus;
    engine::Ref<UI::UIActive> _uiActive;
    engine::Ref<engine::di::SceneContext> _sceneContext;

    std::string _sceneName;
    int _failures = 0;
    std::set<const void*> _failed;  // components whose phase threw during this load
    bool _loading = false;
    bool _curtainShown = false;
};

}  // namespace CodeBase::Infrastructure
