#include <array>

#include "content/enemies/EnemyContent.h"
#include "content/enemies/ZombieBody.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/architecture/DIService.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/IStaticDataService.h"
#include "game/defence/ResourcesSpawner.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHPBarUI.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyZombie.h"
#include "game/enemies/EnemyZombieAnimator.h"
#include "game/enemies/EnemyZombieRagdollSpawner.h"

namespace content::enemies {

using CodeBase::Enemy::TargetId;
using CodeBase::Enemy::ZombieType;
using CodeBase::Infrastructure::DIService;
using CodeBase::Infrastructure::GameLayers;
using CodeBase::Infrastructure::IStaticDataService;
using CodeBase::Logic::ResourcesLoot::ResourcesId;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;

namespace {

// The template's height, feet to the top of the head (helmets stand a little higher).
constexpr float kHeight = 2.0f * kBodySize;
// The middle of the wave manager's sizes.
constexpr float kMiddleScale = 0.7f;
constexpr float kPlayerStop = 1.6f;
constexpr float kBusStop = 0.2f;
// How far ahead of the body the chase logic measures from, in the template's units.
constexpr float kSensesAhead = 0.8f;

// What an editor would set per zombie type. The hit points and damage are those of the stock enemy
// records, for a zombie built without the game's static data (a fixture); in the game its record's
// values are the ones it takes.
struct ZombieKind {
    ZombieType type;
    // Together with the variant it selects the look; it also sets the animation speed and the
    // attack cooldown.
    Family family;
    float health;
    float damage;
    // Handed to EnemyHealth, not to the ResourcesSpawner, which is given only a list of resource
    // kinds.
    int gold;
    // Sets what EnemyAI goes for and also how far from it the agent stops.
    TargetId target;
    // Copied to isAgroPlayer; in each family the first two variants have it set and the third does
    // not.
    bool agro;
};

// Row order is part of the data: a row's position must equal the numeric value of its ZombieType,
// because KindOf indexes with that value. Each family fills three consecutive rows, which is what
// lets BuildZombie work out the variant with a remainder. A new type needs its row at the matching
// position, and the array size has to grow with it.
constexpr std::array<ZombieKind, 12> kKinds{{
    {ZombieType::zombieDef_01, Family::Plain, 100, 10, 5, TargetId::Player, true},
    {ZombieType::zombieDef_02, Family::Plain, 110, 11, 5, TargetId::Bus, true},
    {ZombieType::zombieDef_03, Family::Plain, 120, 12, 6, TargetId::Bus, false},
    {ZombieType::zSoldier_01, Family::Soldier, 150, 15, 8, TargetId::Player, true},
    {ZombieType::zSoldier_02, Family::Soldier, 160, 16, 8, TargetId::Bus, true},
    {ZombieType::zSoldier_03, Family::Soldier, 170, 17, 9, TargetId::Bus, false},
    {ZombieType::zBuilder_01, Family::Builder, 200, 18, 10, TargetId::Player, true},
    {ZombieType::zBuilder_02, Family::Builder, 210, 19, 10, TargetId::Bus, true},
    {ZombieType::zBuilder_03, Family::Builder, 220, 20, 11, TargetId::Bus, false},
    {ZombieType::fireman_01, Family::Fireman, 230, 22, 12, TargetId::Player, true},
    {ZombieType::fireman_02, Family::Fireman, 240, 23, 12, TargetId::Bus, true},
    {ZombieType::fireman_03, Family::Fireman, 250, 25, 13, TargetId::Bus, false},
}};

// Picks the row by position rather than by comparing the type column, so the value must lie
// between 0 and 11. The reference points into static data and stays valid for the whole run.
const ZombieKind& KindOf(ZombieType type) {
    return kKinds[static_cast<std::size_t>(type)];
}

struct Strength {
    float health;
    float damage;
};

// The templates are registered before the static data is loaded, so the record is read at each
// build, from the running game's static data.
Strength StrengthOf(ZombieType type) {
    const ZombieKind& kind = KindOf(type);
    auto* staticData = DIService::dIContainer().Container->TryResolve<IStaticDataService>();
    if (!staticData) return {kind.health, kind.damage};
    const auto& records = staticData->ForEnemyDictionary();
    auto it = records.find(type);
    if (it == records.end() || !it->second) return {kind.health, kind.damage};
    return {static_cast<float>(it->second->MaxHealth), it->second->Damage};
}

// Kept by the running game, so a second run in one process builds its own.
struct ZombieAnimation {
    std::shared_ptr<const AnimatorController> controller;
};

// A bar above the head, drawn on a world-space canvas and turned to face what the zombie faces.
CodeBase::Enemy::EnemyHPBarUI* HealthBar(GameObject& root) {
    auto* bar = GameObject::Create("HPBar", root.transform());
    bar->transform()->SetLocalPosition({0.0f, kHeight + 0.25f * kBodySize, 0.0f});
    bar->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto* canvas = bar->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldScale = 0.01f;
    bar->AddComponent<engine::RectTransform>()->sizeDelta = {80.0f, 10.0f};
    bar->AddComponent<engine::Image>()->color = {0.08f, 0.08f, 0.08f, 0.85f};

    auto* fill = GameObject::Create("Fill", bar->transform());
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    fill->AddComponent<engine::Image>()->color = {0.85f, 0.1f, 0.08f, 1.0f};
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;

    auto* ui = bar->AddComponent<CodeBase::Enemy::EnemyHPBarUI>();
    ui->Slider = slider;
    ui->delayForHide = 3.0f;
    return ui;
}

}  // namespace

Family FamilyOf(ZombieType type) {
    return KindOf(type).family;
}

// Uses the same NameOf as the object name set in BuildZombie, so the last part of the path and the
// name of the built object agree.
std::string ZombiePath(ZombieType type) {
    return "Enemies/" + CodeBase::Data::NameOf(type);
}

void BuildZombie(GameObject& root, ZombieType type) {
    const ZombieKind& kind = KindOf(type);
    const Strength strength = StrengthOf(type);
    const int variant = static_cast<int>(type) % 3;
    root.SetName(CodeBase::Data::NameOf(type));
    root.SetTag("Enemy");
    root.SetLayer(GameLayers::Enemy);

    // The body the guns hit, feet to the top of the head; a kinematic body so that the triggers
    // it walks into hear of it.
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(kHeight);
    capsule->SetRadius(0.22f * kBodySize);
    capsule->SetCenter({0.0f, kHeight / 2.0f, 0.0f});
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);

    // The agent's sizes are the crowd's, in world units: a zombie of the middle size.
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(0.35f);
    agent->SetHeight(kHeight * kMiddleScale);
    agent->SetAcceleration(10.0f);
    agent->SetAngularSpeed(360.0f);
    // A player zombie stops within its swing's reach; a bus zombie walks on to the mesh's edge by
    // the bus (the bus itself is cut out of the mesh), well inside the ring round it.
    agent->SetStoppingDistance(kind.target == TargetId::Player ? kPlayerStop : kBusStop);
    agent->SetObstacleAvoidanceQuality(2);

    GameObject* hips = Skeleton(root, LookOf(kind.family, variant), kind.family, GameLayers::Enemy);

    auto* animator = root.AddComponent<engine::Animator>();
    animator->controller = ZombieController();

    // Health first: its start must come before the bar's first look at it.
    auto* health = root.AddComponent<CodeBase::Enemy::EnemyHealth>();
    health->bloodSplat = kBloodSplat;
    health->healthAmountMax = strength.health;
    health->goldAmount = kind.gold;

    auto* relay = root.AddComponent<CodeBase::Enemy::EnemyZombieAnimator>();
    relay->speedAnimation = kind.family == Family::Soldier   ? 1.15f
                            : kind.family == Family::Builder ? 0.95f
                            : kind.family == Family::Fireman ? 0.9f
                                                             : 1.0f;

    auto* zombie = root.AddComponent<CodeBase::Enemy::EnemyZombie>();

    // The chase logic measures from the height of the player's root (a body's height above the
    // feet) for a zombie of the middle size, and from a little ahead of the body, where its arms
    // reach: measured from the feet, the agent would come to rest at its stopping distance along
    // the ground and the target would never read as close; measured from the body's axis, one
    // pushed back a little by the crowd behind it would stand beyond it without a swing.
    auto* senses = GameObject::Create("Senses", root.transform());
    senses->transform()->SetLocalPosition({0.0f, 1.0f / kMiddleScale, kSensesAhead});
    senses->SetLayer(GameLayers::Enemy);
    auto* ai = senses->AddComponent<CodeBase::Enemy::EnemyAI>();
    ai->TargetId = kind.target;

    auto* attack = root.AddComponent<CodeBase::Enemy::EnemyAttack>();
    attack->LayerMask = engine::LayerMask::Of(GameLayers::Player) | engine::LayerMask::Of(GameLayers::Bus);
    attack->_damageAmount = strength.damage;
    attack->AttackCoolDown = kind.family == Family::Soldier ? 1.2f : kind.family == Family::Fireman ? 1.8f : 1.5f;

    auto* loot = root.AddComponent<CodeBase::Logic::ResourcesLoot::ResourcesSpawner>();
    loot->_resourceList = {ResourcesId::Gold, ResourcesId::SpareParts};

    zombie->ResourcesSpawner = loot;
    zombie->EnemyAI = ai;
    zombie->EnemyHealth = health;
    zombie->navMeshAgent = agent;
    zombie->EnemyAttack = attack;
    zombie->enemyZombieAnimator = relay;
    zombie->EnemyHpBarUI = HealthBar(root);
    zombie->isAgroPlayer = kind.agro;

    // Its family's ragdoll takes its place when it dies.
    auto* ragdoll = root.AddComponent<CodeBase::Enemy::EnemyZombieRagdollSpawner>();
    ragdoll->ragdollPrefab = RagdollPath(type);
    ragdoll->originalRootBone = hips->transform();
}

std::shared_ptr<const AnimatorController> ZombieController() {
    auto* kept = engine::RuntimeRegistry::TryGet<ZombieAnimation>();
    if (kept && kept->controller) return kept->controller;
    auto controller = [] {
        const char* armL = "Hips/Spine/Chest/UpperArm.L";
        const char* armR = "Hips/Spine/Chest/UpperArm.R";
        const char* legL = "Hips/UpperLeg.L";
        const char* legR = "Hips/UpperLeg.R";
        const char* kneeL = "Hips/UpperLeg.L/LowerLeg.L";
        const char* kneeR = "Hips/UpperLeg.R/LowerLeg.R";
        const char* chest = "Hips/Spine/Chest";
        // The hips bob between the skeleton's height and a little below it at each step.
        const float kHipsUp = 0.95f * kBodySize;
        const float kHipsDown = 0.91f * kBodySize;

        auto idle =
            AnimationClip::Builder("Idle", 2.0f)
                .Loop()
                .Rotation(armL,
                          {{0.0f, {kArmForward, 0, 0}}, {1.0f, {kArmForward + 8, 0, 0}}, {2.0f, {kArmForward, 0, 0}}})
                .Rotation(
                    armR,
                    {{0.0f, {kArmForward + 6, 0, 0}}, {1.0f, {kArmForward - 2, 0, 0}}, {2.0f, {kArmForward + 6, 0, 0}}})
                .Rotation(chest, {{0.0f, {4, 0, -3}}, {1.0f, {6, 0, 3}}, {2.0f, {4, 0, -3}}})
                .Build();
        auto walk = AnimationClip::Builder("Walk", 1.0f)
                        .Loop()
                        .Rotation(armL, {{0.0f, {kArmForward - 10, 0, 0}},
                                         {0.5f, {kArmForward + 15, 0, 0}},
                                         {1.0f, {kArmForward - 10, 0, 0}}})
                        .Rotation(armR, {{0.0f, {kArmForward + 15, 0, 0}},
                                         {0.5f, {kArmForward - 10, 0, 0}},
                                         {1.0f, {kArmForward + 15, 0, 0}}})
                        .Rotation(legL, {{0.0f, {-25, 0, 0}}, {0.5f, {25, 0, 0}}, {1.0f, {-25, 0, 0}}})
                        .Rotation(legR, {{0.0f, {25, 0, 0}}, {0.5f, {-25, 0, 0}}, {1.0f, {25, 0, 0}}})
                        .Rotation(kneeL, {{0.0f, {5, 0, 0}}, {0.25f, {35, 0, 0}}, {0.5f, {5, 0, 0}}, {1.0f, {5, 0, 0}}})
                        .Rotation(kneeR, {{0.0f, {5, 0, 0}}, {0.5f, {5, 0, 0}}, {0.75f, {35, 0, 0}}, {1.0f, {5, 0, 0}}})
                        .Rotation(chest, {{0.0f, {8, -6, 0}}, {0.5f, {8, 6, 0}}, {1.0f, {8, -6, 0}}})
                        .Position("Hips", {{0.0f, {0, kHipsUp, 0}},
                                           {0.25f, {0, kHipsDown, 0}},
                                           {0.5f, {0, kHipsUp, 0}},
                                           {0.75f, {0, kHipsDown, 0}},
                                           {1.0f, {0, kHipsUp, 0}}})
                        .Build();
        // The hit lands as the arms come down; the end event closes the swing.
        auto attack =
            AnimationClip::Builder("Attack", 1.0f)
                .Rotation(armL, {{0.0f, {kArmForward, 0, 0}},
                                 {0.35f, {-150, 0, 0}},
                                 {0.5f, {-40, 0, 0}},
                                 {1.0f, {kArmForward, 0, 0}}})
                .Rotation(armR, {{0.0f, {kArmForward, 0, 0}},
                                 {0.35f, {-150, 0, 0}},
                                 {0.5f, {-40, 0, 0}},
                                 {1.0f, {kArmForward, 0, 0}}})
                .Rotation(chest, {{0.0f, {4, 0, 0}}, {0.35f, {-10, 0, 0}}, {0.5f, {22, 0, 0}}, {1.0f, {4, 0, 0}}})
                .Event(0.5f, "OnAttack")
                .Event(1.0f, "OnAttackEnded")
                .Build();

        // A trigger set again while the swing plays is spent by the way out, so the cooldown, not
        // the clip's length, sets the pace of the hits.
        return AnimatorController::Builder("Zombie")
            .Bool("IsMove")
            .Trigger("Attack")
            .State("Idle", idle)
            .State("Walk", walk)
            .State("Attack", attack)
            .Tag("Attack")
            .Transition("Idle", "Walk")
            .When("IsMove")
            .Duration(0.15f)
            .Transition("Walk", "Idle")
            .WhenNot("IsMove")
            .Duration(0.15f)
            .FromAnyState("Attack")
            .When("Attack")
            .Duration(0.05f)
            .Transition("Attack", "Walk")
            .When("Attack")
            .When("IsMove")
            .ExitTime(1.0f)
            .Duration(0.1f)
            .Transition("Attack", "Idle")
            .When("Attack")
            .ExitTime(1.0f)
            .Duration(0.1f)
            .Transition("Attack", "Walk")
            .When("IsMove")
            .ExitTime(1.0f)
            .Duration(0.1f)
            .Transition("Attack", "Idle")
            .ExitTime(1.0f)
            .Duration(0.1f)
            .Build();
    }();
    if (kept) kept->controller = controller;
    return controller;
}

}  // namespace content::enemies
