#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace CodeBase::Player {
class PlayerHealth;
}

namespace CodeBase::UI {

// Turns hits on the player into an indicator event. So far it keeps the player's health; the
// projection of the attacker and the subscription are filled in with the UI.
class DamageIndicator : public engine::Component {
public:
    // (isTargetVisible, screenPosition, angle in radians)
    engine::Event<bool, glm::vec3, float> OnCreateIndicator;

    // Keeps the player's health; the main camera joins it with the projection of the attacker.
    void Construct(Player::PlayerHealth* playerHealth);
    Player::PlayerHealth* playerHealth() const;

private:
    engine::Ref<Player::PlayerHealth> _playerHealth;
};

}  // namespace CodeBase::UI
