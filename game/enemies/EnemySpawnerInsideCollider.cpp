/*
 * Leaves the spawning to EnemySpawnerScript, passing itself, its template and its interval.
 */
#include "game/enemies/EnemySpawnerInsideCollider.h"

#include "game/enemies/EnemySpawnerScript.h"

namespace CodeBase::PellinCode {

void EnemySpawnerInsideCollider::Start() {
    EnemySpawnerScript::StartSpawning(*this, spawnPrefab, spawnerInterval);
}

}  // namespace CodeBase::PellinCode
