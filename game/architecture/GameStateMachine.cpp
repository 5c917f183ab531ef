/*
 * Creates the game's states once and hands them the services they need, resolved from the
 * container. BootstrapState comes first, as the arguments of later states depend on what its
 * constructor binds. No state is entered here.
 */
#include "game/architecture/GameStateMachine.h"

#include "game/architecture/AudioService.h"
#include "game/architecture/BootstrapState.h"
#include "game/architecture/DIService.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/GameLoopState.h"
#include "game/architecture/IFinderService.h"
#include "game/architecture/IGameFactory.h"
#include "game/architecture/IPersistentProgressService.h"
#include "game/architecture/ISaveLoadService.h"
#include "game/architecture/IStaticDataService.h"
#include "game/architecture/InputService.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/LoadProgressState.h"
#include "game/architecture/MetaGameState.h"
#include "game/architecture/PresenterFactory.h"

namespace CodeBase::Infrastructure {

// The states receive this pointer while the map is still being filled, so their constructors may
// keep it but must not enter a state: GetState would throw for one not yet stored.
GameStateMachine::GameStateMachine(SceneLoader* sceneLoader, LoadingCurtain* loadingCurtain, DIService* di,
                                   AudioService* audioService) {
    // Bootstrap first: its constructor binds every global service the later states resolve.
    _states[typeid(BootstrapState)] = std::make_unique<BootstrapState>(this, sceneLoader, di, audioService);
    auto& c = *di->Container;
    // The audio service reaches this state through the container; the constructor argument itself
    // goes to BootstrapState alone.
    _states[typeid(LoadLevelState)] = std::make_unique<LoadLevelState>(
        this, sceneLoader, loadingCurtain, c.Resolve<IGameFactory>(), c.Resolve<IPersistentProgressService>(),
        c.Resolve<IStaticDataService>(), c.Resolve<IFinderService>(), c.Resolve<InputService>(),
        c.Resolve<AudioService>(), c.Resolve<GameAnalytics>(), c.Resolve<PresenterFactory>());
    // The key must name the exact type stored beside it, because GetState casts by that key
    // without checking.
    _states[typeid(LoadProgressState)] = std::make_unique<LoadProgressState>(
        this, c.Resolve<IPersistentProgressService>(), c.Resolve<ISaveLoadService>(), c.Resolve<IStaticDataService>());
    _states[typeid(GameLoopState)] = std::make_unique<GameLoopState>();
    _states[typeid(MetaGameState)] = std::make_unique<MetaGameState>(this);
}

GameStateMachine::~GameStateMachine() = default;

}  // namespace CodeBase::Infrastructure
