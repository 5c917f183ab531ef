#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
}

namespace CodeBase::Enemy {

class EnemyHealth;

// Puts a ragdoll in the zombie's place when it dies, once however often the death is announced:
// made at the zombie's position, rotation and size in the frame of the death, while the zombie's
// skeleton still stands in its last pose.
class EnemyZombieRagdollSpawner : public engine::Component {
public:
    // Editor values: the ragdoll template (its root carries an EnemyRagdoll) and the root bone of
    // the zombie's animated skeleton, in the zombie's own hierarchy.
    engine::Template ragdollPrefab;
    engine::Transform* originalRootBone = nullptr;

    EnemyHealth* enemyHealth = nullptr;  // on the same object
    bool isSpawned = false;

    void Awake() override;
    void Start() override;

private:
    void EnemyHealth_OnInstanceDead();
};

}  // namespace CodeBase::Enemy
