/*
 * Boots the game from the scene that holds this component, and does nothing if a bootstrapper is
 * already there, since a second one would build a second Game.
 */
#include "game/architecture/GameRunner.h"

#include "engine/core/Runtime.h"
#include "game/architecture/GameBootstrapper.h"

namespace CodeBase::Infrastructure {

void GameRunner::Awake() {
    if (FindObjectOfType<GameBootstrapper>()) return;
    Instantiate(BootstrapperPrefab);
}

}  // namespace CodeBase::Infrastructure
