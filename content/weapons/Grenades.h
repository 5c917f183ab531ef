#pragma once

namespace engine {
class GameObject;
}
namespace CodeBase::GameServices::PlayerHeal {
class HealthPackActivator;
}
namespace CodeBase::Weapons {
class GrenadeThrowAction;
}

namespace content {

// Registers the hand grenade and its explosion.
void RegisterGrenadeTemplates();

namespace weapons {

constexpr const char* kHandGrenadeTemplate = "Weapons/HandGrenade";
constexpr const char* kGrenadeExplosionTemplate = "Weapons/GrenadeExplosion";

// Editor values of the hand grenade and its throw.
struct GrenadeTuning {
    static constexpr float radius = 0.1f;
    // The trigger reaches a little past the solid, so a landing grenade touches before it bounces.
    static constexpr float triggerRadius = 0.14f;
    static constexpr float mass = 0.5f;
    static constexpr float explostionRadius = 5.0f;
    static constexpr float explostionTime = 1.0f;
    static constexpr float damageAmount = 100.0f;
    static constexpr float lifetime = 10.0f;
    static constexpr float throwCoolDown = 1.0f;
    // Impulses: 14 m/s along the view and 4 m/s up for a grenade of half a kilo.
    static constexpr float throwForce = 7.0f;
    static constexpr float throwUpwardForcs = 2.0f;
};

struct PlayerThrowAndHeal {
    CodeBase::Weapons::GrenadeThrowAction* grenadeThrowAction = nullptr;
    CodeBase::GameServices::PlayerHeal::HealthPackActivator* healthPackActivator = nullptr;
};

// Adds the grenade throw and the health-pack activator to the player's root object, with the attack
// point hung under the player's camera, and hands both to the player's root when it has one. Meant
// for the player's template builder.
PlayerThrowAndHeal AddGrenadeThrowAndHealing(engine::GameObject& player);

}  // namespace weapons
}  // namespace content
