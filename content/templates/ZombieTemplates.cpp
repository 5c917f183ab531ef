#include <string>

#include "content/enemies/EnemyContent.h"
#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/data/ZombieType.h"

namespace content {

// One template per zombie type at the path its enemy record names, and the blood splat and the
// family ragdolls they share.
void RegisterZombieTemplates() {
    using CodeBase::Enemy::ZombieType;
    for (const auto& [type, name] : CodeBase::Data::EnumNames<ZombieType>::entries) {
        const ZombieType zombieType = type;
        engine::Template::Register(enemies::ZombiePath(zombieType),
                                   [zombieType](engine::GameObject& root) { enemies::BuildZombie(root, zombieType); });
    }
    engine::Template::Register(enemies::kBloodSplat, enemies::BuildBloodSplat);
    enemies::RegisterRagdollTemplates();
}

}  // namespace content
