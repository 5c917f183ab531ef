/*
 * Turns each hit on the player into a request for a marker pointing at the enemy. Damage runs
 * CreateDamageIndicator, which projects the enemy's position, has OffScreenIndicator work out
 * place and angle, and raises OnCreateIndicator with the result. The handler is held only while
 * the view is enabled, and Construct must have supplied the player's health first.
 */
#include "game/ui/DamageIndicator.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/OffScreenIndicator.h"
#include "game/player/PlayerHealth.h"

namespace CodeBase::UI {

void DamageIndicator::Construct(Player::PlayerHealth* playerHealth) {
    _playerHealth = playerHealth;
    _mainCamera = engine::Camera::main();
}

void DamageIndicator::InitNSubscribes() {
    _subscribePhaseRan = true;
    if (isActiveAndEnabled()) Subscribe();
    MeasureScreen();
    char line[96];
    std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", screenCentre.x, screenCentre.y, screenCentre.z);
    engine::Log::Info(line);
}

void DamageIndicator::Start() {
    // Replaces the camera found by Construct, which may have been absent or a different one then.
    _mainCamera = engine::Camera::main();
    MeasureScreen();
}

void DamageIndicator::OnEnable() {
    if (_subscribePhaseRan) Subscribe();
}

void DamageIndicator::OnDisable() {
    Unsubscribe();
}

void DamageIndicator::OnDestroy() {
    Unsubscribe();
}

void DamageIndicator::Subscribe() {
    Player::PlayerHealth* health = _playerHealth.get();
    if (_subscription || !health) return;
    _subscription =
        health->OnTakeDamage.Subscribe(this, [this](engine::GameObject* enemy) { CreateDamageIndicator(enemy); });
}

void DamageIndicator::Unsubscribe() {
    if (!_subscription) return;
    if (Player::PlayerHealth* health = _playerHealth.get()) health->OnTakeDamage.Unsubscribe(_subscription);
    _subscription = 0;
}

void DamageIndicator::MeasureScreen() {
    screenCentre = glm::vec3(static_cast<float>(engine::Screen::width()) * 0.5f,
                             static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f);
    // A 1920 by 1080 screen has its centre at (960, 540, 0); an offset of 0.9 would give bounds of
    // (864, 486, 0).
    screenBounds = screenCentre * screenBoundOffset;
}

void DamageIndicator::CreateDamageIndicator(engine::GameObject* enemyObject) {
    const engine::Camera* camera = _mainCamera.get();
    if (!camera || !enemyObject) return;
    glm::vec3 screenPosition = camera->WorldToScreenPoint(enemyObject->transform()->position());
    // Depth alone decides, wherever the point lies relative to the screen's edges. It is read
    // before the next call, which is handed screenPosition to work on.
    const bool isTargetVisible = screenPosition.z > 0.0f;
    float angle = 0.0f;
    engine::OffScreenIndicator::PositionAndAngle(screenPosition, angle, screenCentre, screenBounds);
    OnCreateIndicator.Raise(isTargetVisible, screenPosition, angle);
}

}  // namespace CodeBase::UI
