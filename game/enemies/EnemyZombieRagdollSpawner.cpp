/*
 * Swaps in a ragdoll when the zombie's health announces its death. Awake finds the health, Start
 * subscribes to it, and the handler makes the template, scales it and hands it the animated
 * skeleton's root bone. The handler sets isSpawned on success and on both failures, so a later
 * notice ends at its first line.
 */
#include "game/enemies/EnemyZombieRagdollSpawner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyRagdoll.h"

namespace CodeBase::Enemy {

void EnemyZombieRagdollSpawner::Awake() {
    enemyHealth = GetComponent<EnemyHealth>();
    if (!enemyHealth)
        engine::Log::Error("EnemyZombieRagdollSpawner on \"" + gameObject()->name() +
                           "\": no EnemyHealth on its object; it makes no ragdoll");
}

void EnemyZombieRagdollSpawner::Start() {
    if (enemyHealth) enemyHealth->OnInstanceDead.Subscribe(this, [this] { EnemyHealth_OnInstanceDead(); });
}

void EnemyZombieRagdollSpawner::EnemyHealth_OnInstanceDead() {
    if (isSpawned) return;
    engine::Transform* at = transform();
    // Checking that the template exists first sends a missing one down the same null path as a
    // failed Instantiate, so one error covers both.
    engine::GameObject* made = engine::Template::Exists(ragdollPrefab.path())
                                   ? Instantiate(ragdollPrefab, at->position(), at->rotation())
                                   : nullptr;
    if (!made) {
        engine::Log::Error("EnemyZombieRagdollSpawner on \"" + gameObject()->name() + "\": the ragdoll template \"" +
                           ragdollPrefab.path() + "\" could not be made");
        isSpawned = true;  // one error per zombie, not one per death notice
        return;
    }
    // The zombie was drawn at a size of its own; its bones stand that far apart.
    made->transform()->SetLocalScale(at->lossyScale());
    auto* ragdoll = made->GetComponent<EnemyRagdoll>();
    if (!ragdoll) {
        engine::Log::Error("EnemyZombieRagdollSpawner on \"" + gameObject()->name() + "\": the ragdoll template \"" +
                           ragdollPrefab.path() + "\" has no EnemyRagdoll; it is removed");
        Destroy(made);
        isSpawned = true;
        return;
    }
    // The scale is already set at this point, so Setup works on a ragdoll of the zombie's own
    // size.
    ragdoll->Setup(originalRootBone);
    isSpawned = true;
}

}  // namespace CodeBase::Enemy
