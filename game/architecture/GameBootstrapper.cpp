/*
 * Starts the game from one component: it makes the curtain and audio objects, builds the Game
 * around them and enters the boot state. A template without the expected component is logged and
 * passed on as null, and start-up continues.
 */
#include "game/architecture/GameBootstrapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/BootstrapState.h"
#include "game/architecture/Game.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/LoadingCurtain.h"

namespace CodeBase::Infrastructure {

GameBootstrapper::GameBootstrapper() = default;
// Defined here because the header only forward-declares Game, and unique_ptr needs the complete
// type to delete it.
GameBootstrapper::~GameBootstrapper() = default;

void GameBootstrapper::Awake() {
    engine::GameObject* curtainObject = Instantiate(CurtainPrefab);
    auto* curtain = curtainObject ? curtainObject->GetComponent<LoadingCurtain>() : nullptr;
    engine::GameObject* audioObject = Instantiate(AudioService);
    // The qualifier is needed because the AudioService member hides the class of that name.
    auto* audio = audioObject ? audioObject->GetComponent<Infrastructure::AudioService>() : nullptr;
    if (!curtain) engine::Log::Error("GameBootstrapper: the curtain template holds no LoadingCurtain");
    if (!audio) engine::Log::Error("GameBootstrapper: the audio template holds no AudioService");

    _game = std::make_unique<Game>(this, curtain, audio);
    // Entered only after _game is stored, so game() already answers for code that runs during
    // boot.
    _game->StateMachine->Enter<BootstrapState>();
    DontDestroyOnLoad(gameObject());
}

}  // namespace CodeBase::Infrastructure
