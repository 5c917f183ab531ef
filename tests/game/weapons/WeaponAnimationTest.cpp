// The weapon animation on the hero's own template: the controller the content builds, driven by
// the real guns, reloads, switches and run, and the holder and its stabilisers at rest.
#include <gtest/gtest.h>

#include <string>

#include "ArsenalRig.h"
#include "content/weapons/WeaponAnimation.h"
#include "engine/anim/Animator.h"
#include "game/player/Sway.h"
#include "game/weapons/GunStabilizer.h"
#include "game/weapons/Gun_Main.h"
#include "game/weapons/PlayerWeaponAnimator.h"

using namespace arsenaltest;
using CodeBase::Weapons::GunStabilizer;

namespace {

const glm::vec3 kModelRest = content::player::ViewPoses::model;

struct HeroAnimation {
    ArsenalRig& rig;
    engine::Animator* animator;
    engine::Transform* holder;

    explicit HeroAnimation(ArsenalRig& r)
        : rig(r),
          animator(r.main->playerWeaponAnimator->weaponAnimator.get()),
          holder(r.player->transform()->Find("CameraHolder/CameraRoot/Main Camera/WeaponHolder")) {}
    // The state being entered during a cross-fade, else the one playing.
    engine::AnimatorStateInfo Playing() const {
        return animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0)
                                           : animator->GetCurrentAnimatorStateInfo(0);
    }
    std::string State() const { return Playing().name; }
    bool InReload() const { return Playing().IsTag("Reload"); }
    glm::vec3 Model(const GunParentClass* gun) const { return gun->transform()->Find("Model")->localPosition(); }
    // At least one frame, then frames until the animator plays `state` with no cross-fade left,
    // at most `limit` in all.
    bool Reach(const std::string& state, int limit = 200) {
        auto there = [&] { return !animator->IsInTransition(0) && State() == state; };
        int i = 0;
        do rig.Frames(1);
        while (++i < limit && !there());
        return there();
    }
};

TEST(WeaponAnimation, TheHeroIsWiredWithEveryPartInPlace) {
    engine::LogCapture log;
    ArsenalRig rig;
    HeroAnimation hero(rig);
    ASSERT_NE(hero.holder, nullptr);
    ASSERT_NE(hero.animator, nullptr);
    EXPECT_EQ(hero.animator->gameObject(), hero.holder->gameObject());
    EXPECT_TRUE(rig.main->playerWeaponAnimator->GetIsStarted());
    for (GunParentClass* gun : std::initializer_list<GunParentClass*>{rig.rifle, rig.shotgun, rig.launcher}) {
        SCOPED_TRACE(gun->gameObject()->name());
        auto* gunMain = gun->GetComponent<CodeBase::Weapons::Gun_Main>();
        ASSERT_NE(gunMain, nullptr);
        EXPECT_TRUE(gunMain->GetIsStarted());
        auto* stabilizer = gun->GetComponent<GunStabilizer>();
        ASSERT_NE(stabilizer, nullptr);
        EXPECT_EQ(stabilizer->GetGunsOriginRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    rig.Frames(120);
    EXPECT_EQ(log.ErrorCount(), 0) << "every parameter and model path of the controller is found";
}

// A weapon hidden at load is never constructed: its sway keeps swaying while the player runs.
TEST(WeaponAnimation, AWeaponHiddenAtLoadGetsNoGunMainConstruct) {
    ArsenalRig rig(ArsenalRig::Options{true, [](ArsenalRig& r) { r.shotgun->gameObject()->SetActive(false); }});
    EXPECT_FALSE(rig.shotgun->GetComponent<CodeBase::Weapons::Gun_Main>()->GetIsStarted());
    EXPECT_TRUE(rig.rifle->GetComponent<CodeBase::Weapons::Gun_Main>()->GetIsStarted());
    EXPECT_TRUE(rig.launcher->GetComponent<CodeBase::Weapons::Gun_Main>()->GetIsStarted());
}

// The start switch draws the rifle: the animator hears it, the model rises into its rest pose,
// and the holder, already at rest, never moves.
TEST(WeaponAnimation, TheStartSwitchDrawsTheRifleWithoutMovingTheHolder) {
    engine::LogCapture log;
    ArsenalRig rig(ArsenalRig::Options{false, {}});
    HeroAnimation hero(rig);
    rig.Start();
    EXPECT_EQ(log.Count("CHANGE!"), 1);
    EXPECT_EQ(hero.animator->GetInteger("WeaponID"), content::weapons::WeaponAnimationIds::rifle);
    EXPECT_TRUE(hero.animator->GetBool("WeaponChanged"));
    rig.Frames(3);  // past the short cross-fade
    EXPECT_EQ(hero.State(), "Change");
    EXPECT_LT(hero.Model(rig.rifle).y, kModelRest.y - 0.1f);
    for (int i = 0; i < 120; ++i) {
        rig.Frames(1);
        EXPECT_EQ(hero.holder->localPosition(), GunStabilizer::kRestPosition) << i;
        EXPECT_EQ(hero.holder->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << i;
    }
    EXPECT_FALSE(hero.animator->GetBool("WeaponChanged"));
    EXPECT_EQ(hero.State(), "Idle");
    EXPECT_LT(glm::length(hero.Model(rig.rifle) - kModelRest), 0.01f);
}

// A shot kicks, a reload dips for the gun's busy time, a switch draws the next weapon, and each
// gun kicks and reloads in its own way.
TEST(WeaponAnimation, ShotsReloadsAndSwitchesPlayTheirStates) {
    ArsenalRig rig;
    HeroAnimation hero(rig);
    ASSERT_TRUE(hero.Reach("Idle"));

    rig.Fire();
    EXPECT_EQ(hero.State(), "Shoot");
    rig.Frames(1);
    EXPECT_LT(hero.Model(rig.rifle).z, kModelRest.z - 0.01f) << "kicked back";
    ASSERT_TRUE(hero.Reach("Idle"));

    rig.flags()->SetReload(true);
    rig.Frames(1);
    rig.flags()->SetReload(false);
    ASSERT_TRUE(rig.rifle->GetComponent<CodeBase::Weapons::GunReload>()->GetIsReloading());
    rig.Frames(8);
    EXPECT_EQ(hero.State(), "Reload");
    rig.Frames(40);  // mid-reload
    EXPECT_LT(hero.Model(rig.rifle).y, kModelRest.y - 0.05f) << "dipped";
    // A reload asked for while one plays sets no trigger for later.
    CodeBase::Weapons::GunReload::OnReload.Raise(rig.rifle);
    EXPECT_FALSE(hero.animator->GetBool("Reload"));
    ASSERT_TRUE(hero.Reach("Idle", 120));
    EXPECT_FALSE(rig.rifle->GetComponent<CodeBase::Weapons::GunReload>()->GetIsReloading());

    struct Case {
        WeaponEnum weapon;
        GunParentClass* gun;
        AmmoId ammo;
        int weaponID;
        const char* shot;
        const char* reload;
    };
    for (const Case& c :
         {Case{WeaponEnum::shotgun, rig.shotgun, AmmoId::Shotgun, 2, "ShootHeavy", "ReloadShotgun"},
          Case{WeaponEnum::granadeLauncher, rig.launcher, AmmoId::GranadeLauncher, 3, "ShootHeavy", "ReloadLauncher"},
          Case{WeaponEnum::M16_Gun, rig.rifle, AmmoId::Rifle, 1, "Shoot", "Reload"}}) {
        SCOPED_TRACE(c.reload);
        rig.changer->ChangeWeapons(c.weapon);
        EXPECT_EQ(hero.animator->GetInteger("WeaponID"), c.weaponID);
        EXPECT_TRUE(hero.animator->GetBool("WeaponChanged"));
        rig.Frames(1);
        EXPECT_EQ(hero.State(), "Change");
        ASSERT_TRUE(hero.Reach("Idle"));
        EXPECT_FALSE(hero.animator->GetBool("WeaponChanged"));
        rig.Fire();
        EXPECT_EQ(hero.State(), c.shot);
        ASSERT_TRUE(hero.Reach("Idle"));
        c.gun->GetComponent<CodeBase::Weapons::GunReload>()->Reload(rig.ammo, c.ammo);
        rig.Frames(1);
        EXPECT_EQ(hero.State(), c.reload);
        EXPECT_TRUE(hero.InReload());
        ASSERT_TRUE(hero.Reach("Idle", 240));
    }
}

// A weapon shown again eases the holder back where the sway and the camera expect it.
TEST(WeaponAnimation, AShownWeaponEasesTheHolderBackToRest) {
    engine::LogCapture log;
    ArsenalRig rig;
    HeroAnimation hero(rig);
    rig.Frames(10);
    hero.holder->SetLocalPosition(GunStabilizer::kRestPosition + glm::vec3(0.1f, -0.2f, 0.05f));
    hero.holder->SetLocalEulerAngles({20.0f, -15.0f, 5.0f});
    log.Clear();
    rig.Key(engine::KeyCode::Alpha2);
    EXPECT_EQ(log.Count("GunStab"), 1);
    EXPECT_TRUE(rig.shotgun->GetComponent<GunStabilizer>()->GetIsGunStabilize());
    rig.Frames(600);
    EXPECT_EQ(log.Count("Pos"), 1);
    EXPECT_LT(glm::length(hero.holder->localPosition() - GunStabilizer::kRestPosition), 1e-5f);
    EXPECT_EQ(hero.holder->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Running lowers the gun and rests the shown weapon's sway; the first frame after the run gives the
// sway back.
TEST(WeaponAnimation, RunningLowersTheGunAndRestsTheSway) {
    ArsenalRig rig(ArsenalRig::Options{true, [](ArsenalRig& r) {
                                           // Keyboard control never clears the run flag itself.
                                           r.main->playerMovement->isMobileController = false;
                                           r.main->playerMovement->checkIsRunConterMax = 0.0f;
                                       }});
    HeroAnimation hero(rig);
    ASSERT_TRUE(hero.Reach("Idle"));
    auto* movement = rig.main->playerMovement;
    movement->CheckIsRun(0.0f, 1.0f);
    rig.Frames(1);
    EXPECT_TRUE(hero.animator->GetBool("IsRun"));
    EXPECT_FALSE(rig.rifle->GetComponent<CodeBase::Player::Sway>()->enabled());
    ASSERT_TRUE(hero.Reach("Run", 30)) << hero.State();
    rig.Frames(30);
    EXPECT_LT(hero.Model(rig.rifle).y, kModelRest.y - 0.05f);

    movement->CheckIsRun(0.0f, 0.0f);
    rig.Frames(1);
    EXPECT_FALSE(hero.animator->GetBool("IsRun"));
    EXPECT_TRUE(rig.rifle->GetComponent<CodeBase::Player::Sway>()->enabled());
    EXPECT_TRUE(hero.Reach("Idle", 30));
}

}  // namespace
