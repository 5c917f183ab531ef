/*
 * Setup walks the zombie's skeleton and the ragdoll's side by side, copying poses between bones of
 * the same name, and books the removal even when a root bone is missing. The original bones must
 * still exist when it is called.
 */
#include "game/enemies/EnemyRagdoll.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace CodeBase::Enemy {

namespace {
// The first match wins, so of two source siblings sharing a name, the later one's pose is what
// stays.
engine::Transform* ChildNamed(engine::Transform* parent, const std::string& name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (child->gameObject()->name() == name) return child;
    }
    return nullptr;
}
}  // namespace

void EnemyRagdoll::Setup(engine::Transform* originalRootBone) {
    if (!originalRootBone || !ragdollRootBone)
        engine::Log::Error("EnemyRagdoll on \"" + gameObject()->name() +
                           "\": " + (originalRootBone ? "no ragdoll root bone" : "no zombie root bone") +
                           "; the ragdoll keeps its template pose");
    else MatchAllChildTransforms(originalRootBone, ragdollRootBone);
    // Whatever the physics does with it, the body goes on time.
    Destroy(gameObject(), kLifetime);
}

void EnemyRagdoll::MatchAllChildTransforms(engine::Transform* root, engine::Transform* clone) {
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        engine::Log::Info(child->gameObject()->name());
        engine::Transform* namesake = ChildNamed(clone, child->gameObject()->name());
        if (!namesake) continue;
        // A parent is placed before its children because moving it carries them along and would
        // spoil poses already set.
        namesake->SetPositionAndRotation(child->position(), child->rotation());
        MatchAllChildTransforms(child, namesake);
    }
}

}  // namespace CodeBase::Enemy
