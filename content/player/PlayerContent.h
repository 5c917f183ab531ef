#pragma once
#include <glm/vec3.hpp>

#include "game/player/PlayerBobing.h"
#include "game/player/Sway.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Registers the player's template "Hero/hero", and the effects and shells its guns copy, with the
// current runtime.
void RegisterPlayerTemplates();

namespace player {

constexpr const char* kHeroTemplate = "Hero/hero";
constexpr const char* kBulletTrailTemplate = "Weapons/BulletTrail";
constexpr const char* kBulletImpactTemplate = "Weapons/BulletImpact";
constexpr const char* kGranadeShellTemplate = "Weapons/GranadeShell";
constexpr const char* kRifleRecord = "StaticData/Weapon/M16_Gun";
constexpr const char* kShotgunRecord = "StaticData/Weapon/shotgun";
constexpr const char* kGranadeLauncherRecord = "StaticData/Weapon/granadeLauncher";

// Whether the hero plays on touch control: a phone build's editor value, on the desktop --touch.
bool TouchControls();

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
    // The bob and the sway.
    static constexpr glm::vec3 movementVector{0.0f, 2.0f, 0.0f};
    static constexpr float bobExaggeration = 8.0f;
    static constexpr glm::vec3 multiplier{1.0f, 1.0f, 2.0f};
};

// Rest poses of the view: the camera bob settles its camera root at a fixed height in the camera
// holder, and the sway eases each weapon toward a fixed pose in the weapon holder; the holders
// make up the difference, so the eyes stay at eyeHeight and nothing jumps when they start.
struct ViewPoses {
    static constexpr glm::vec3 cameraHolder{0.0f, HeroTuning::eyeHeight - CodeBase::Player::PlayerBobing::kRestHeight,
                                            0.0f};
    static constexpr glm::vec3 cameraRoot{0.0f, CodeBase::Player::PlayerBobing::kRestHeight, 0.0f};
    static constexpr glm::vec3 weaponHolder{0.0f, -CodeBase::Player::PlayerBobing::kRestHeight, 0.0f};
    static constexpr glm::vec3 weapon = CodeBase::Player::Sway::kRestPosition;
    // The weapon's model within it.
    static constexpr glm::vec3 model{0.0f, 0.14f, 0.12f};
};

// Editor values of a gun in the player's hands.
struct GunTuning {
    float shootCounterMax;
    bool isAutoShooting;
    float damageAmount;
    float raycastCounterMax;
    float raycastRange;
    float spreadViewPort;
    float spreadForEmpty;
    float reloadTimerMax;
};

constexpr GunTuning kRifle{0.1f, true, 25.0f, 0.4f, 50.0f, 0.01f, 0.02f, 1.5f};
// Pump action: one shot per press, six pellets with a wide spread and a short reach.
constexpr GunTuning kShotgun{0.8f, false, 20.0f, 0.5f, 20.0f, 0.045f, 0.08f, 2.0f};
constexpr GunTuning kGranadeLauncher{1.0f, false, 0.0f, 0.6f, 40.0f, 0.0f, 0.0f, 2.5f};

struct ShotgunTuning {
    static constexpr int shotgunBullets = 5;
};

struct GranadeLauncherTuning {
    // With the shell's mass of 1 and the fixed step of 0.02 s: about 24 m/s at the muzzle.
    static constexpr int forceAmount = 1200;
    static constexpr float shellMass = 1.0f;
    static constexpr float shellDamage = 150.0f;
    static constexpr float shellRadius = 0.045f;
    static constexpr float shellLength = 0.16f;
    static constexpr float shellLifetime = 8.0f;
};

// The tracer of every gun.
struct TracerTuning {
    static constexpr float trailTime = 0.07f;
};

// Instantiates "Hero/hero" at `position` (its feet stand 1 unit below it) under `parent`.
engine::GameObject* AddPlayer(engine::Transform* parent, glm::vec3 position);

}  // namespace player
}  // namespace content
