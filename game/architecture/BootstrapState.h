#pragma once
#include "engine/core/Ref.h"
#include "game/architecture/IState.h"

namespace CodeBase::Infrastructure {

class AudioService;
class DIService;
class GameStateMachine;
class SceneLoader;

// Binds every global service once (in its constructor), then loads the boot scene.
class BootstrapState : public IState {
public:
    static constexpr const char* Initial = "0. Initial";
    // The level every run starts with; its static data must exist before the boot goes on.
    static constexpr const char* FirstLevel = "Level 1";

    BootstrapState(GameStateMachine* stateMachine, SceneLoader* sceneLoader, DIService* di,
                   AudioService* audioService);

    // Stays put when start-up found static data or an input map it cannot use.
    void Enter() override;
    void Exit() override {}

private:
    void RegisterServices();
    void RegisterStaticDataService();
    void CheckInputMap();
    void EnterLoadLevel();

    GameStateMachine* _stateMachine;
    SceneLoader* _sceneLoader;
    DIService* _di;
    engine::Ref<AudioService> _audioService;
};

}  // namespace CodeBase::Infrastructure
