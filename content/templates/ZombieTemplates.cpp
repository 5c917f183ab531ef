#include <string>

#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/architecture/GameLayers.h"
#include "game/data/ZombieType.h"

namespace content {

// Bodies only: the zombie's components (navigation, attack, health) are added with the enemies.
void RegisterZombieTemplates() {
    using CodeBase::Enemy::ZombieType;
    for (const auto& [type, name] : CodeBase::Data::EnumNames<ZombieType>::entries) {
        engine::Template::Register("Enemies/" + std::string(name), [](engine::GameObject& root) {
            root.SetTag("Enemy");
            root.SetLayer(CodeBase::Infrastructure::GameLayers::Enemy);
            root.AddComponent<engine::CapsuleCollider>();
        });
    }
}

}  // namespace content
