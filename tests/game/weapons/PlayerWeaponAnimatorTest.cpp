/*
 * Checks how PlayerWeaponAnimator turns weapon, shot, reload and movement events into parameters
 * of the weapon's animator. Tests raise the events by hand, mostly with null senders, and read the
 * parameters back, often before a frame has run. Weapon, shot and reload events are static while
 * the movement events belong to one PlayerMovement, so the rig resets the statics around its life.
 * The components are wired by Construct first and InitNSubscribes second, and the timed reset of
 * "WeaponChanged" is measured in frames of 1/64 s.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/weapons/WeaponAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Core.h"
#include "game/architecture/GameStatics.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/PlayerWeaponAnimator.h"
#include "game/weapons/WeaponTypeHolder.h"

using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::GunParentClass;
using CodeBase::Weapons::GunReload;
using CodeBase::Weapons::PlayerWeaponAnimator;
using CodeBase::Weapons::WeaponTypeHolder;

namespace {

constexpr float kDt = 1.0f / 64.0f;

// The weapon's own controller on a holder of its own (so hiding the player leaves it alone), the
// player's root with a bare movement whose run flag the test sets, and the weapon animator.
struct AnimatorRig {
    engine::Runtime rt;
    engine::AnimatorSystem* animation = rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
    engine::GameObject* player = nullptr;
    CodeBase::Player::PlayerMovement* movement = nullptr;
    CodeBase::Player::PlayerMain* main = nullptr;
    engine::Animator* animator = nullptr;
    PlayerWeaponAnimator* weaponAnimator = nullptr;
    // Show passes the address of this record in the event, so it lives in the rig and outlasts the
    // raise.
    CodeBase::Weapons::WeaponStaticData shotgunRecord;

    // With subscribe false the rig stops after Construct, which lets a test look at the time
    // before InitNSubscribes.
    explicit AnimatorRig(bool subscribe = true) {
        // Static events outlive a rig. The subscriber counts of exactly 1 checked further down
        // rely on no listener being left over from an earlier test.
        CodeBase::Infrastructure::GameStatics::Reset();
        animator = engine::GameObject::Create("WeaponHolder")->AddComponent<engine::Animator>();
        animator->controller = content::weapons::WeaponAnimatorController({});
        player = engine::GameObject::Create("Player");
        movement = player->AddComponent<CodeBase::Player::PlayerMovement>();
        movement->checkIsRunConterMax = 0.0f;
        main = player->AddComponent<CodeBase::Player::PlayerMain>();
        main->playerMovement = movement;
        weaponAnimator = player->AddComponent<PlayerWeaponAnimator>();
        weaponAnimator->weaponAnimator = animator;
        weaponAnimator->Construct(main);
        if (subscribe) weaponAnimator->InitNSubscribes();
        shotgunRecord.weaponID = 2;
    }
    // The destructor body runs before the members are destroyed, so the statics are reset while
    // the runtime still exists.
    ~AnimatorRig() { CodeBase::Infrastructure::GameStatics::Reset(); }

    void Frames(int n) { rt.RunFrames(n, kDt); }
    // A null record is allowed and stands for a show without weapon data; the animator then
    // expects WeaponID 0.
    void Show(const CodeBase::Weapons::WeaponStaticData* record) {
        WeaponTypeHolder::OnWeaponChange.Raise(nullptr, WeaponTypeHolder::OnWeaponChangeEventArgs{0, nullptr, record});
    }
    void Run(bool run) { movement->CheckIsRun(0.0f, run ? 1.0f : 0.0f); }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
};

// Each event writes its parameters of the weapon's own controller, which has them all: nothing
// is refused.
TEST(PlayerWeaponAnimator, EachEventWritesItsParameter) {
    engine::LogCapture log;
    AnimatorRig rig;
    struct Case {
        const char* what;
        std::function<void(AnimatorRig&)> raise;
        std::function<void(AnimatorRig&)> check;
    };
    // The order matters because all cases share one rig. The show without a record follows one
    // that wrote 2, so reading 0 proves a write and not a default; the stop comes last, after both
    // move flags have been raised.
    const std::vector<Case> cases = {
        {"show", [](AnimatorRig& r) { r.Show(&r.shotgunRecord); },
         [](AnimatorRig& r) {
             EXPECT_EQ(r.animator->GetInteger("WeaponID"), 2);
             EXPECT_TRUE(r.animator->GetBool("WeaponChanged"));
         }},
        {"show without a record", [](AnimatorRig& r) { r.Show(nullptr); },
         [](AnimatorRig& r) { EXPECT_EQ(r.animator->GetInteger("WeaponID"), 0); }},
        {"shot", [](AnimatorRig&) { GunParentClass::OnShoot.Raise(AmmoId::Rifle, nullptr); },
         [](AnimatorRig& r) { EXPECT_TRUE(r.animator->GetBool("Shoot")); }},
        {"reload", [](AnimatorRig&) { GunReload::OnReload.Raise(nullptr); },
         [](AnimatorRig& r) { EXPECT_TRUE(r.animator->GetBool("Reload")); }},
        {"start moving", [](AnimatorRig& r) { r.movement->OnStartMove.Raise(r.movement); },
         [](AnimatorRig& r) {
             EXPECT_TRUE(r.animator->GetBool("IsMove"));
             EXPECT_FALSE(r.animator->GetBool("IsMoveForward"));
         }},
        {"start moving forward", [](AnimatorRig& r) { r.movement->OnStartMoveForward.Raise(r.movement); },
         [](AnimatorRig& r) { EXPECT_TRUE(r.animator->GetBool("IsMoveForward")); }},
        {"stop", [](AnimatorRig& r) { r.movement->OnStopMove.Raise(r.movement); },
         [](AnimatorRig& r) {
             EXPECT_FALSE(r.animator->GetBool("IsMove"));
             EXPECT_FALSE(r.animator->GetBool("IsMoveForward"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.raise(rig);
        // Checked before any frame runs, since the controller may use up a trigger such as "Shoot"
        // or "Reload" once it updates.
        c.check(rig);
        // 40 frames are 0.625 s, long enough for the 0.2 s reset of "WeaponChanged" to finish
        // before the next case.
        rig.Frames(40);
    }
    // One line for each of the two show cases, with or without a record.
    EXPECT_EQ(log.Count("CHANGE!"), 2);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(PlayerWeaponAnimator, AReloadAlreadyPlayingFiresNoSecondTrigger) {
    AnimatorRig rig;
    for (const char* state : {"Reload", "ReloadShotgun", "ReloadLauncher", "Idle", "Shoot"}) {
        SCOPED_TRACE(state);
        rig.animator->Play(state);
        rig.Frames(1);
        ASSERT_EQ(rig.State(), state);
        // Clears a trigger that an earlier pass of the loop may have left set, so the value read
        // below comes from this raise alone.
        rig.animator->ResetTrigger("Reload");
        GunReload::OnReload.Raise(nullptr);
        // The expected value comes from the state's tag rather than its name, so differently named
        // reload states count alike. In a state tagged "Reload" the trigger must stay down; in any
        // other it must go up.
        EXPECT_EQ(rig.animator->GetBool("Reload"), !rig.animator->GetCurrentAnimatorStateInfo(0).IsTag("Reload"));
    }
}

// The flag is up for 0.2 s from a show; a second show within that time starts its own reset,
// but the first one already takes the flag down 0.2 s after the first show.
TEST(PlayerWeaponAnimator, WeaponChangedFallsTwoTenthsAfterTheFirstShow) {
    AnimatorRig rig;
    rig.Show(&rig.shotgunRecord);
    rig.Frames(6);  // 0.09 s
    rig.Show(&rig.shotgunRecord);
    rig.Frames(6);  // 0.19 s
    EXPECT_TRUE(rig.animator->GetBool("WeaponChanged"));
    rig.Frames(1);  // 0.203 s
    EXPECT_FALSE(rig.animator->GetBool("WeaponChanged"));
    // Raised by hand, as the first reset has just cleared it. The second show came at frame 6
    // (0.094 s), so its reset is due at 0.294 s; 13 + 6 = 19 frames make 0.297 s, just past it.
    rig.animator->SetBool("WeaponChanged", true);
    rig.Frames(6);  // the second show's reset
    EXPECT_FALSE(rig.animator->GetBool("WeaponChanged"));
}

TEST(PlayerWeaponAnimator, AShowWhileThePlayerIsAwayStartsNoReset) {
    engine::LogCapture log;
    AnimatorRig rig;
    // The animator sits on its own holder and stays active. The event still reaches the hidden
    // player's component and writes the parameters, but the timed reset doesn't start, so the flag
    // is still up after 0.625 s.
    rig.player->SetActive(false);
    rig.Show(&rig.shotgunRecord);
    EXPECT_EQ(rig.animator->GetInteger("WeaponID"), 2);
    rig.Frames(40);
    EXPECT_TRUE(rig.animator->GetBool("WeaponChanged"));
    EXPECT_EQ(log.ErrorCount(), 0);

    rig.player->SetActive(true);
    rig.Show(&rig.shotgunRecord);
    // 14 frames are 0.219 s, just over the 0.2 s the flag stays up; a new show is what gets it
    // taken down.
    rig.Frames(14);
    EXPECT_FALSE(rig.animator->GetBool("WeaponChanged"));
}

// "IsRun" follows the movement every frame once subscribed, and only then.
TEST(PlayerWeaponAnimator, IsRunFollowsTheMovementFromTheSubscribePhaseOn) {
    AnimatorRig rig(false);
    rig.Run(true);
    rig.Frames(2);
    EXPECT_FALSE(rig.animator->GetBool("IsRun"));
    // Raised between Construct and InitNSubscribes, so nothing listens yet and the shot must leave
    // no trigger behind.
    GunParentClass::OnShoot.Raise(AmmoId::Rifle, nullptr);
    EXPECT_FALSE(rig.animator->GetBool("Shoot"));

    rig.weaponAnimator->InitNSubscribes();
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->GetBool("IsRun"));
    rig.Run(false);
    rig.Frames(1);
    EXPECT_FALSE(rig.animator->GetBool("IsRun"));
}

// Subscribed once however often the phase runs, and gone from the static events with its object.
TEST(PlayerWeaponAnimator, SubscribesOnceAndLeavesTheStaticEventsWithItsObject) {
    AnimatorRig rig;
    // The rig's constructor has already subscribed once; this second call must not add another
    // listener to the static events or to the movement's own.
    rig.weaponAnimator->InitNSubscribes();
    EXPECT_EQ(WeaponTypeHolder::OnWeaponChange.SubscriberCount(), 1);
    EXPECT_EQ(GunParentClass::OnShoot.SubscriberCount(), 1);
    EXPECT_EQ(GunReload::OnReload.SubscriberCount(), 1);
    EXPECT_EQ(rig.movement->OnStopMove.SubscriberCount(), 1);

    engine::Object::Destroy(rig.player);
    rig.Frames(1);
    EXPECT_EQ(WeaponTypeHolder::OnWeaponChange.SubscriberCount(), 0);
    EXPECT_EQ(GunParentClass::OnShoot.SubscriberCount(), 0);
    EXPECT_EQ(GunReload::OnReload.SubscriberCount(), 0);
    // With the listeners gone these raises must reach nothing: the record carries 2, yet WeaponID
    // stays at 0. The animator can still be read because its holder was not destroyed with the
    // player.
    rig.Show(&rig.shotgunRecord);
    GunReload::OnReload.Raise(nullptr);
    EXPECT_EQ(rig.animator->GetInteger("WeaponID"), 0);
}

// Without its controller it reports once and every event is quietly skipped.
TEST(PlayerWeaponAnimator, AMissingAnimatorIsReportedOnce) {
    engine::LogCapture log;
    AnimatorRig rig;
    engine::Object::Destroy(rig.animator->gameObject());
    rig.Frames(1);
    // The rig's first Construct still had its animator and reported nothing. This second one runs
    // after the holder is gone and gives the single error; the four events and 20 frames that
    // follow must not add to it.
    rig.weaponAnimator->Construct(rig.main);
    EXPECT_TRUE(log.ContainsError("no weapon animator"));
    rig.Show(&rig.shotgunRecord);
    GunParentClass::OnShoot.Raise(AmmoId::Rifle, nullptr);
    GunReload::OnReload.Raise(nullptr);
    rig.movement->OnStopMove.Raise(rig.movement);
    rig.Frames(20);
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
