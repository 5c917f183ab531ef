#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace CodeBase::Player {
class PlayerHealth;
}

namespace CodeBase::UI {

// Turns each hit on the player into an indicator request: where the attacker is on the screen,
// moved onto the screen's border, and the direction from the centre towards it.
class DamageIndicator : public engine::Component, public Infrastructure::IInitializable {
public:
    // Scales the half-screen into the border rectangle.
    static constexpr float screenBoundOffset = 1.0f;

    // (isTargetVisible, screenPosition, angle in radians)
    engine::Event<bool, glm::vec3, float> OnCreateIndicator;

    glm::vec3 screenCentre{0.0f};
    glm::vec3 screenBounds{0.0f};

    void Construct(Player::PlayerHealth* playerHealth);
    void InitNSubscribes() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CreateDamageIndicator(engine::GameObject* enemyObject);

private:
    void Subscribe();
    void Unsubscribe();
    void MeasureScreen();

    // The player and the camera are other roots.
    engine::Ref<Player::PlayerHealth> _playerHealth;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Event<>::Id _subscription = 0;
    bool _subscribePhaseRan = false;
};

}  // namespace CodeBase::UI
