#pragma once
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Registers the player's template "Hero/hero", and the effects its guns copy, with the current
// runtime.
void RegisterPlayerTemplates();

namespace player {

constexpr const char* kHeroTemplate = "Hero/hero";
constexpr const char* kBulletTrailTemplate = "Weapons/BulletTrail";
constexpr const char* kBulletImpactTemplate = "Weapons/BulletImpact";
constexpr const char* kRifleRecord = "StaticData/Weapon/M16_Gun";

// Editor values of the player, chosen for play at 60 frames per second.
struct HeroTuning {
    static constexpr float speed = 15.0f;
    static constexpr float gravity = -10.0f;
    static constexpr float jumpHeight = 1.5f;
    static constexpr float runSpeed = 22.0f;
    static constexpr float checkIsRunConterMax = 1.0f;
    static constexpr float mouseSensitivity = 12.0f;
    static constexpr float maxHealth = 100.0f;
    // Capsule of 2 units with its centre at the root; the eyes 1.7 units above the feet.
    static constexpr float height = 2.0f;
    static constexpr float radius = 0.5f;
    static constexpr float eyeHeight = 0.7f;
};

// Editor values of the rifle in the player's hands.
struct RifleTuning {
    // Where it sits in the weapon holder below the camera.
    static constexpr glm::vec3 inHand{0.04f, 0.07f, 0.15f};
    static constexpr float shootCounterMax = 0.1f;
    static constexpr float damageAmount = 25.0f;
    static constexpr float raycastCounterMax = 0.4f;
    static constexpr float raycastRange = 50.0f;
    static constexpr float spreadViewPort = 0.01f;
    static constexpr float spreadForEmpty = 0.02f;
    static constexpr float reloadTimerMax = 1.5f;
    static constexpr float trailTime = 0.07f;
};

// Instantiates "Hero/hero" at `position` (its feet stand 1 unit below it) under `parent`.
engine::GameObject* AddPlayer(engine::Transform* parent, glm::vec3 position);

}  // namespace player
}  // namespace content
