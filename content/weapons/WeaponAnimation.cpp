/*
 * Builds the weapon's clips and state machine in code and attaches them to the player's objects.
 * AddWeaponAnimation settles which models to move and passes their paths to
 * WeaponAnimatorController, which makes the clips, declares the parameters and wires the states.
 * The controller goes to an Animator on the weapon holder, and the component on the player gets a
 * pointer to that Animator. Weapons must already hang in the holder when no paths are given,
 * because the search runs once, during the call.
 */
#include "content/weapons/WeaponAnimation.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/weapons/PlayerWeaponAnimator.h"

namespace content::weapons {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using Ids = WeaponAnimationIds;

// An offset from the model's rest pose.
struct Pose {
    // Added to modelRest when the clip is made, whereas euler goes into the curve unchanged, so a
    // zero euler means no local rotation.
    glm::vec3 offset{0.0f};
    glm::vec3 euler{0.0f};
};
using Keys = std::vector<std::pair<float, Pose>>;

// Every model gets the same motion: only the shown one is seen, and a switch finds the next one
// already in step.
std::shared_ptr<const AnimationClip> Clip(const WeaponAnimationSetup& setup, const char* name, float length, bool loop,
                                          const Keys& keys) {
    AnimationClip::Builder clip(name, length);
    clip.Loop(loop);
    // With no paths the clip gets no curves but keeps its name, length and looping.
    for (const std::string& path : setup.modelPaths) {
        std::vector<AnimationClip::Key<glm::vec3>> positions, rotations;
        for (const auto& [time, pose] : keys) {
            // Position curves hold absolute local positions: a rest height of -0.2 and an offset
            // of -0.07 give a key at -0.27.
            positions.push_back({time, setup.modelRest + pose.offset});
            rotations.push_back({time, pose.euler});
        }
        clip.Position(path, std::move(positions)).Rotation(path, std::move(rotations));
    }
    return clip.Build();
}

// The gun comes down, its nose up and rolled over to show the magazine well, the magazine goes
// out and in with a knock, and it comes back up; it stays in view throughout.
Keys ReloadKeys(float length) {
    const Pose down{{-0.03f, -0.07f, 0.0f}, {-12.0f, -5.0f, -35.0f}};
    const Pose out{{-0.04f, -0.09f, 0.0f}, {-15.0f, -6.0f, -40.0f}};
    const Pose knock{{-0.03f, -0.06f, 0.01f}, {-9.0f, -4.0f, -32.0f}};
    // Times are fractions of the length, so one shape fits every gun: a 2.0 second reload has its
    // keys at 0, 0.4, 0.9, 1.24, 1.6 and 2.0. The empty poses at both ends let it start and finish
    // at rest.
    return {{0.0f, {}},  {0.2f * length, down}, {0.45f * length, out}, {0.62f * length, knock}, {0.8f * length, down},
            {length, {}}};
}

}  // namespace

std::shared_ptr<const AnimatorController> WeaponAnimatorController(const WeaponAnimationSetup& setup) {
    // A looping clip must end on the pose it starts with, or the gun jumps at each wrap; this
    // holds for the walks and the run too.
    auto idle =
        Clip(setup, "Idle", 2.4f, true, {{0.0f, {}}, {1.2f, {{0.0f, -0.004f, 0.0f}, {0.6f, 0.0f, 0.0f}}}, {2.4f, {}}});
    // The sway goes to one side at 0.2 and the other at 0.6, with a dip each time, so one loop
    // covers two steps.
    auto walk = Clip(setup, "Walk", 0.8f, true,
                     {{0.0f, {}},
                      {0.2f, {{0.006f, -0.008f, 0.0f}, {0.0f, 0.0f, -1.0f}}},
                      {0.4f, {}},
                      {0.6f, {{-0.006f, -0.008f, 0.0f}, {0.0f, 0.0f, 1.0f}}},
                      {0.8f, {}}});
    // The z offset of -0.01 is in every key, so this loop closes on a slightly shifted pose
    // instead of on rest.
    auto walkForward = Clip(setup, "WalkForward", 0.7f, true,
                            {{0.0f, {{0.0f, 0.0f, -0.01f}, {}}},
                             {0.175f, {{0.008f, -0.014f, -0.01f}, {1.5f, 0.0f, -1.5f}}},
                             {0.35f, {{0.0f, 0.0f, -0.01f}, {}}},
                             {0.525f, {{-0.008f, -0.014f, -0.01f}, {1.5f, 0.0f, 1.5f}}},
                             {0.7f, {{0.0f, 0.0f, -0.01f}, {}}}});
    // Held low across the body.
    const Pose low{{-0.04f, -0.05f, -0.02f}, {12.0f, -30.0f, 10.0f}};
    const Pose lowBob{{-0.035f, -0.062f, -0.02f}, {14.0f, -28.0f, 12.0f}};
    auto run = Clip(setup, "Run", 0.5f, true, {{0.0f, low}, {0.25f, lowBob}, {0.5f, low}});
    // The rifle's kick fits inside its fire interval; the heavy guns throw the model back further.
    auto shoot = Clip(setup, "Shoot", 0.1f, false,
                      {{0.0f, {}}, {0.03f, {{0.0f, 0.008f, -0.035f}, {-5.0f, 0.0f, 0.0f}}}, {0.1f, {}}});
    // The kick peaks at 0.04 seconds, has dropped from 0.09 to 0.02 by 0.2, and takes the
    // remaining 0.25 seconds to settle.
    auto shootHeavy = Clip(setup, "ShootHeavy", 0.45f, false,
                           {{0.0f, {}},
                            {0.04f, {{0.0f, 0.02f, -0.09f}, {-14.0f, 0.0f, 2.0f}}},
                            {0.2f, {{0.0f, 0.005f, -0.02f}, {-4.0f, 0.0f, 0.0f}}},
                            {0.45f, {}}});
    // The length belongs to the clip, so each reload time needs its own clip and state, though the
    // keys come from the same function.
    auto reload = Clip(setup, "Reload", setup.rifleReload, false, ReloadKeys(setup.rifleReload));
    auto reloadShotgun = Clip(setup, "ReloadShotgun", setup.shotgunReload, false, ReloadKeys(setup.shotgunReload));
    auto reloadLauncher =
        Clip(setup, "ReloadLauncher", setup.granadeLauncherReload, false, ReloadKeys(setup.granadeLauncherReload));
    // The weapon just shown rises into view.
    auto change = Clip(setup, "Change", 0.35f, false,
                       {{0.0f, {{0.0f, -0.3f, -0.05f}, {40.0f, 0.0f, 0.0f}}},
                        {0.2f, {{0.0f, -0.04f, 0.0f}, {6.0f, 0.0f, 0.0f}}},
                        {0.35f, {}}});

    AnimatorController::Builder b("Weapon");
    // The transitions below refer to these parameters by string, so a renamed one must change in
    // both places.
    b.Bool("IsRun")
        .Int("WeaponID")
        .Bool("WeaponChanged")
        .Trigger("Shoot")
        .Trigger("Reload")
        .Bool("IsMove")
        .Bool("IsMoveForward");
    // The three reload states share one tag, so a reload can be recognised without knowing which
    // gun is held.
    b.State("Idle", idle)
        .State("Walk", walk)
        .State("WalkForward", walkForward)
        .State("Run", run)
        .State("Shoot", shoot)
        .State("ShootHeavy", shootHeavy)
        .State("Reload", reload)
        .Tag("Reload")
        .State("ReloadShotgun", reloadShotgun)
        .Tag("Reload")
        .State("ReloadLauncher", reloadLauncher)
        .Tag("Reload")
        .State("Change", change);

    // Checked in this order, ahead of the states' own: a draw, then a reload, then a shot.
    b.FromAnyState("Change").When("WeaponChanged").Duration(0.03f);
    // The two reloads that test WeaponID must come before the plain one, which has no such test
    // and would take their trigger. With WeaponID 2 this line matches; with 1, both tests fail and
    // the plain Reload plays.
    b.FromAnyState("ReloadShotgun").When("Reload").Equals("WeaponID", Ids::shotgun).Duration(0.1f);
    b.FromAnyState("ReloadLauncher").When("Reload").Equals("WeaponID", Ids::granadeLauncher).Duration(0.1f);
    b.FromAnyState("Reload").When("Reload").Duration(0.1f);
    // Every shot kicks again, also one that comes while the last kick still plays.
    b.FromAnyState("ShootHeavy").When("Shoot").Greater("WeaponID", Ids::rifle).CanTransitionToSelf().Duration(0.02f);
    // Reached only by ids up to rifle, since the line above takes the greater ones: 2 and 3 kick
    // heavily, 1 ends up here.
    b.FromAnyState("Shoot").When("Shoot").CanTransitionToSelf();

    // One-shots return to Idle even while the player moves; the transitions out of Idle then lead
    // on to Run or a walk.
    for (const char* oneShot : {"Shoot", "ShootHeavy", "Reload", "ReloadShotgun", "ReloadLauncher", "Change"})
        b.Transition(oneShot, "Idle").ExitTime(1.0f).Duration(0.08f);

    // Added before the walking transitions so that running is considered first when several flags
    // are set.
    for (const char* moving : {"Idle", "Walk", "WalkForward"}) b.Transition(moving, "Run").When("IsRun").Duration(0.2f);
    // Run leaves only through Idle, so a player who slows to a walk passes through it briefly.
    b.Transition("Run", "Idle").WhenNot("IsRun").Duration(0.2f);
    // Comes ahead of the IsMove test, which would otherwise pick Walk when both flags are set.
    b.Transition("Idle", "WalkForward").When("IsMoveForward").Duration(0.15f);
    b.Transition("Idle", "Walk").When("IsMove").Duration(0.15f);
    b.Transition("Walk", "WalkForward").When("IsMoveForward").Duration(0.15f);
    // Needs both conditions: if the player stops altogether, IsMove is false too, this one fails,
    // and the transition to Idle below applies.
    b.Transition("WalkForward", "Walk").WhenNot("IsMoveForward").When("IsMove").Duration(0.15f);
    b.Transition("Walk", "Idle").WhenNot("IsMove").Duration(0.15f);
    b.Transition("WalkForward", "Idle").WhenNot("IsMove").Duration(0.15f);
    return b.Build();
}

CodeBase::Weapons::PlayerWeaponAnimator* AddWeaponAnimation(engine::GameObject& player,
                                                            engine::GameObject& weaponHolder,
                                                            WeaponAnimationSetup setup) {
    // Paths supplied by the caller are used as they are; setup is a by-value copy, so filling it
    // in here does not touch the caller's.
    if (setup.modelPaths.empty()) {
        const engine::Transform* holder = weaponHolder.transform();
        for (int i = 0; i < holder->childCount(); ++i) {
            const engine::Transform* weapon = holder->GetChild(i);
            // Paths start at the holder, where the animator sits: a child named "Rifle" gives
            // "Rifle/Model". Children without a model are skipped, and weapon names must differ,
            // since equal names give equal paths.
            if (weapon->Find("Model")) setup.modelPaths.push_back(weapon->gameObject()->name() + "/Model");
        }
    }
    auto* animator = weaponHolder.AddComponent<engine::Animator>();
    animator->controller = WeaponAnimatorController(setup);
    auto* weaponAnimator = player.AddComponent<CodeBase::Weapons::PlayerWeaponAnimator>();
    // The two components live on different objects, so the link between them is set here.
    weaponAnimator->weaponAnimator = animator;
    return weaponAnimator;
}

}  // namespace content::weapons
