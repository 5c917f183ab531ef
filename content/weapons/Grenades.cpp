/*
 * Defines the templates for the hand grenade and its explosion, and equips a player to throw the
 * one that leads to the other. The pieces are linked by template name: the throw action holds the
 * grenade's name and the grenade holds the explosion's, so both must be registered before a
 * grenade is thrown and goes off. AddGrenadeThrowAndHealing registers them when needed, then adds
 * the components to the player.
 */
#include "content/weapons/Grenades.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "game/architecture/GameLayers.h"
#include "game/defence/HealthPackActivator.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/GranadeToThrow.h"
#include "game/weapons/GrenadeThrowAction.h"

namespace content {

using CodeBase::Infrastructure::GameLayers;
using CodeBase::Weapons::GranadeToThrow;
using CodeBase::Weapons::GrenadeThrowAction;
using engine::GameObject;
using Tuning = weapons::GrenadeTuning;

namespace {

const glm::vec4 kGrenadeGreen{0.16f, 0.19f, 0.12f, 1.0f};

// On the projectile layer, which passes through the player: thrown from inside the player's
// capsule, it neither bumps nor explodes on its thrower. It explodes on anything its trigger
// touches; only zombies on the enemy layer take the damage, one collider each.
void BuildHandGrenade(GameObject& root) {
    root.SetLayer(GameLayers::Projectile);
    // The mesh has its own child so that its scale does not touch the colliders on the root. Twice
    // the radius, 0.2, is the sphere's diameter and matches the solid collider.
    auto* mesh = GameObject::Create("Mesh", root.transform());
    mesh->transform()->SetLocalScale(glm::vec3(Tuning::radius * 2.0f));
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::PrimitiveType::Sphere;
    renderer->color = kGrenadeGreen;

    root.AddComponent<engine::SphereCollider>()->SetRadius(Tuning::radius);
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(Tuning::triggerRadius);
    trigger->SetTrigger(true);
    auto* body = root.AddComponent<engine::Rigidbody>();
    // The throw is an impulse, so speed is impulse over mass: 7 / 0.5 = 14 m/s. Doubling the mass
    // alone would halve the throw.
    body->SetMass(Tuning::mass);
    // At 14 m/s and 50 physics steps a second the grenade moves 0.28 m per step, more than its 0.2
    // m width, so checks at the end positions alone could skip a thin wall.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);

    auto* grenade = root.AddComponent<GranadeToThrow>();
    grenade->VfxExplosionPrefab = weapons::kGrenadeExplosionTemplate;
    grenade->explostionRadius = Tuning::explostionRadius;
    grenade->explostionTime = Tuning::explostionTime;
    grenade->damageAmount = Tuning::damageAmount;
    grenade->layerMaskForDamage = engine::LayerMask::Of(GameLayers::Enemy);
    grenade->lifetime = Tuning::lifetime;
}

// The preset comes first so that the colours set after it stand. The end colour has zero alpha, so
// the burst fades from yellow through orange to nothing, and it starts by itself when enabled.
void BuildGrenadeExplosion(GameObject& root) {
    auto* burst = root.AddComponent<engine::ParticleBurst>();
    burst->UsePreset(engine::ParticlePreset::Explosion);
    burst->settings.startColor = {1.0f, 0.86f, 0.30f, 1.0f};
    burst->settings.endColor = {0.95f, 0.40f, 0.05f, 0.0f};
    burst->playOnEnable = true;
}

}  // namespace

void RegisterGrenadeTemplates() {
    engine::Template::Register(weapons::kHandGrenadeTemplate, BuildHandGrenade);
    engine::Template::Register(weapons::kGrenadeExplosionTemplate, BuildGrenadeExplosion);
}

namespace weapons {

// Testing the grenade's name stands for both templates, as they are registered together. Each call
// adds new components and another attack point, so call it once per player.
PlayerThrowAndHeal AddGrenadeThrowAndHealing(GameObject& player) {
    if (!engine::Template::Exists(kHandGrenadeTemplate)) RegisterGrenadeTemplates();
    PlayerThrowAndHeal added;

    // In front of the eyes and a little below, where a throwing hand would be.
    engine::Camera* camera = player.GetComponentInChildren<engine::Camera>(true);
    // A missing camera is reported but does not stop the build: the attack point then hangs on the
    // player's root, with the same offset measured from there, and no longer follows the view.
    if (!camera) engine::Log::Error("AddGrenadeThrowAndHealing: \"" + player.name() + "\" has no camera");
    auto* attackPoint = GameObject::Create("AttackPoint", camera ? camera->transform() : player.transform());
    attackPoint->SetLayer(player.layer());
    attackPoint->transform()->SetLocalPosition({0.15f, -0.25f, 0.6f});

    auto* thrower = player.AddComponent<GrenadeThrowAction>();
    thrower->attackPoint = attackPoint->transform();
    thrower->granadePrefab = kHandGrenadeTemplate;
    thrower->throwCoolDown = Tuning::throwCoolDown;
    thrower->throwForce = Tuning::throwForce;
    thrower->throwUpwardForcs = Tuning::throwUpwardForcs;
    added.grenadeThrowAction = thrower;

    added.healthPackActivator = player.AddComponent<CodeBase::GameServices::PlayerHeal::HealthPackActivator>();

    // PlayerMain is optional, but it must already be on the player for its fields to be set here;
    // otherwise the caller has to use the returned pair.
    if (auto* main = player.GetComponent<CodeBase::Player::PlayerMain>()) {
        main->grenadeThrowAction = added.grenadeThrowAction;
        main->healthPackActivator = added.healthPackActivator;
    }
    return added;
}

}  // namespace weapons
}  // namespace content
