#include "content/defence/Towers.h"

#include "content/scenes/SceneryParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "game/architecture/GameLayers.h"
#include "game/defence/DefenseTower.h"
#include "game/defence/TurretBullet.h"
#include "game/defence/TurretGun.h"

namespace content {

using CodeBase::Infrastructure::GameLayers;
using CodeBase::Logic::Turrets::DefenseTower;
using CodeBase::Logic::Turrets::TurretBullet;
using CodeBase::Logic::Turrets::TurretGun;
using engine::GameObject;
using engine::PrimitiveType;
using Tuning = defence::TowerTuning;

namespace {

const glm::vec4 kConcrete{0.55f, 0.55f, 0.52f, 1.0f};
const glm::vec4 kOlive{0.30f, 0.36f, 0.22f, 1.0f};
const glm::vec4 kGunMetal{0.12f, 0.12f, 0.13f, 1.0f};
const glm::vec4 kTracer{1.0f, 0.85f, 0.35f, 1.0f};

GameObject* Part(const char* name, GameObject& parent, const glm::vec3& position) {
    auto* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(position);
    return g;
}

GameObject* Shape(const char* name, GameObject& parent, PrimitiveType mesh, const glm::vec4& color,
                  const glm::vec3& position, const glm::vec3& scale, const glm::vec3& euler = glm::vec3(0.0f)) {
    return content::scenery::Shape(name, parent.transform(), mesh, color, position, scale, euler);
}

// A post the player and the zombies walk around; upright, so it stays the same shape as the tower turns.
void Post(GameObject& root, float height, float radius) {
    auto* post = Part("Post", root, {0.0f, height / 2.0f, 0.0f});
    post->SetLayer(GameLayers::Ground);
    auto* capsule = post->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(height);
    capsule->SetRadius(radius);
}

// A barrel along the head's forward ending in the muzzle, where the flash is thrown from.
engine::Transform* Barrel(GameObject& head, float length, engine::ParticleBurst** flash) {
    Shape("Barrel", head, PrimitiveType::Cylinder, kGunMetal, {0.0f, 0.0f, 0.25f + length / 2.0f},
          {0.12f, length / 2.0f, 0.12f}, {90.0f, 0.0f, 0.0f});
    auto* muzzle = Part("Muzzle", head, {0.0f, 0.0f, 0.3f + length});
    auto* burst = muzzle->AddComponent<engine::ParticleBurst>();
    burst->UsePreset(engine::ParticlePreset::MuzzleFlash);
    if (flash) *flash = burst;
    return muzzle->transform();
}

// The whole tower turns to face its target: base, head and barrel.
DefenseTower* AddTower(engine::Transform* parent, const char* name, const glm::vec3& position) {
    auto* root = GameObject::Create(name, parent);
    root->transform()->SetPosition(position);
    const float headHeight = Tuning::towerMuzzleHeight;
    Shape("Base", *root, PrimitiveType::Cylinder, kConcrete, {0.0f, (headHeight - 0.3f) / 2.0f, 0.0f},
          {0.7f, (headHeight - 0.3f) / 2.0f, 0.7f});
    Post(*root, headHeight, 0.4f);
    auto* head = Shape("Head", *root, PrimitiveType::Cube, kOlive, {0.0f, headHeight, 0.0f}, {0.6f, 0.45f, 0.7f});
    // The head is scaled: its barrel and muzzle hang from an unscaled pivot at the same point.
    auto* pivot = Part("HeadPivot", *root, head->transform()->localPosition());
    engine::ParticleBurst* flash = nullptr;
    engine::Transform* muzzle = Barrel(*pivot, 0.7f, &flash);

    auto* tower = root->AddComponent<DefenseTower>();
    tower->shootTimerMax = Tuning::shootTimerMax;
    tower->attackRadius = Tuning::attackRadius;
    tower->damageAmount = Tuning::damageAmount;
    tower->muzzleFlash = flash;
    tower->bulletTrail = defence::kBulletTrailTemplate;
    tower->shotPoint = muzzle;
    return tower;
}

TurretGun* AddTurretGun(engine::Transform* parent, const glm::vec3& position, DefenseTower* tower) {
    auto* root = GameObject::Create("TurretGun", parent);
    root->transform()->SetPosition(position);
    const float muzzleHeight = Tuning::gunMuzzleHeight;
    Shape("Base", *root, PrimitiveType::Cube, kConcrete, {0.0f, (muzzleHeight - 0.2f) / 2.0f, 0.0f},
          {0.8f, muzzleHeight - 0.2f, 0.8f});
    Post(*root, muzzleHeight, 0.45f);
    Shape("Dome", *root, PrimitiveType::Sphere, kOlive, {0.0f, muzzleHeight - 0.2f, 0.0f}, {0.7f, 0.5f, 0.7f});
    // The bullets leave from the top, above the dome, so they never start inside the gun's post.
    auto* muzzle = Part("Muzzle", *root, {0.0f, muzzleHeight + 0.15f, 0.0f});
    Shape("Vent", *root, PrimitiveType::Cylinder, kGunMetal, {0.0f, muzzleHeight, 0.0f}, {0.18f, 0.1f, 0.18f});

    auto* gun = root->AddComponent<TurretGun>();
    gun->defenseTower = tower;
    gun->bullet = defence::kTurretBulletTemplate;
    gun->shotPoint = muzzle->transform();
    gun->shotDelay = Tuning::shotDelay;
    return gun;
}

void BuildBulletTrail(GameObject& root) {
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = 0.08f;
    trail->minVertexDistance = 0.1f;
    trail->startWidth = 0.05f;
    trail->endWidth = 0.01f;
    trail->startColor = kTracer;
    trail->endColor = {kTracer.r, kTracer.g, kTracer.b, 0.0f};
}

// A small sphere on a continuous body: at 80 m/s it moves 1.6 m a physics step, far more than its
// size, and would skip thin walls and zombies' limbs otherwise. Its one collider is a trigger, so it
// pushes nothing and hears every contact.
void BuildTurretBullet(GameObject& root) {
    root.SetLayer(GameLayers::Projectile);
    const float diameter = Tuning::bulletRadius * 2.0f;
    Shape("Mesh", root, PrimitiveType::Sphere, kTracer, glm::vec3(0.0f), glm::vec3(diameter));
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(Tuning::bulletRadius);
    sphere->SetTrigger(true);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(Tuning::bulletMass);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto* bullet = root.AddComponent<TurretBullet>();
    bullet->damageAmount = Tuning::bulletDamage;
    bullet->theRigidBody = body;
    bullet->lifetime = Tuning::bulletLifetime;
}

}  // namespace

void RegisterTowerTemplates() {
    engine::Template::Register(defence::kBulletTrailTemplate, BuildBulletTrail);
    engine::Template::Register(defence::kTurretBulletTemplate, BuildTurretBullet);
}

namespace defence {

DefenceTowers AddDefenceTowers(engine::Transform* parent, const TowerPlacement& placement) {
    if (!engine::Template::Exists(kTurretBulletTemplate)) RegisterTowerTemplates();
    DefenceTowers towers;
    towers.towerA = AddTower(parent, "DefenseTowerA", placement.towerA);
    towers.towerB = AddTower(parent, "DefenseTowerB", placement.towerB);
    towers.turretGun = AddTurretGun(parent, placement.turretGun, towers.towerA);
    return towers;
}

}  // namespace defence
}  // namespace content
