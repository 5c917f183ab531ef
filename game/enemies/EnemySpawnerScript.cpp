/*
 * Spawns copies of a template on a timer for whichever component hosts the routine. StartSpawning
 * checks its inputs once, then starts an endless coroutine on the owner, and Start simply passes
 * this object as that owner.
 */
#include "game/enemies/EnemySpawnerScript.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace CodeBase::PellinCode {

void EnemySpawnerScript::Start() {
    StartSpawning(*this, spawnPrefab, spawnerInterval);
}

void EnemySpawnerScript::StartSpawning(engine::Component& owner, const engine::Template& prefab, float interval) {
    const std::string here = "Spawner \"" + owner.gameObject()->name() + "\": ";
    // An interval of no length would make instances without end within one frame.
    if (!(interval > 0.0f) || !std::isfinite(interval)) {
        engine::Log::Error(here + "an interval of " + std::to_string(interval) +
                           " seconds is refused; it spawns nothing");
        return;
    }
    if (prefab.empty() || !engine::Template::Exists(prefab.path())) {
        engine::Log::Error(here + "no template \"" + prefab.path() + "\" to make; it spawns nothing");
        return;
    }
    owner.StartCoroutine(Spawn(owner, prefab, interval));
}

// The coroutine frame keeps its own copies of the template and interval, but holds the owner by
// reference, so the owner must outlive the routine.
engine::Routine EnemySpawnerScript::Spawn(engine::Component& owner, engine::Template prefab, float interval) {
    for (;;) {
        co_await engine::WaitForSeconds(interval);
        // The position is read anew on each round, so a moving owner spawns at its current place.
        Instantiate(prefab, owner.transform()->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace CodeBase::PellinCode
