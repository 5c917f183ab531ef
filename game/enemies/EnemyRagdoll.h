#pragma once
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace CodeBase::Enemy {

// A dead zombie's body: its bones are put once into the pose the zombie's skeleton had when it
// died, then physics has it until it is removed.
class EnemyRagdoll : public engine::Component {
public:
    static constexpr float kLifetime = 3.5f;

    engine::Transform* ragdollRootBone = nullptr;  // in the ragdoll's own hierarchy; editor value

    // Copies the pose of the skeleton below `originalRootBone` and schedules the removal.
    void Setup(engine::Transform* originalRootBone);

    // Depth first, by name: every child of `root` is logged; one with a namesake among the direct
    // children of `clone` gives it its world pose and then its own children; one without is
    // skipped with everything below it. The two roots themselves are not moved.
    static void MatchAllChildTransforms(engine::Transform* root, engine::Transform* clone);
};

}  // namespace CodeBase::Enemy
