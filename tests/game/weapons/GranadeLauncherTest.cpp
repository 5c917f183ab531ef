/*
 * Fires the grenade launcher through the whole arsenal rig and follows the shell from the muzzle
 * to its end. A press of the shoot flag makes the launcher spawn a shell, push it and raise
 * OnShoot; the shell then flies under physics until a first contact or its lifetime removes it.
 * Further tests place a shell in the world without the gun, or call its contact handler directly,
 * to isolate expiry, the shooter's own capsule and repeated contacts. The last one breaks the
 * template or the body and expects a logged error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArsenalRig.h"
#include "content/enemies/EnemyContent.h"
#include "content/templates/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/Granade.h"

using namespace arsenaltest;
using CodeBase::Weapons::Granade;
using engine::KeyCode;
using Shell = content::player::GranadeLauncherTuning;

namespace {

// Counts OnShoot events from any gun and selects slot 3, which the base rig gives to the grenade
// launcher. The base constructor has already run the level's phases by then, so the panel can act
// on the slot.
struct LauncherRig : ArsenalRig {
    int shots = 0;
    explicit LauncherRig(Options o = {}) : ArsenalRig(std::move(o)) {
        GunParentClass::OnShoot.Subscribe(this, [this](AmmoId, GunParentClass*) { ++shots; });
        panel->ActivateSlot(3);
    }
    std::vector<Granade*> Shells() const { return rt.FindObjectsOfType<Granade>(); }
    // Frames until no shell is left, at most `max`; the frames it took.
    int UntilNoShell(int max) {
        int n = 0;
        // The limit ends the loop if a shell never goes, so callers assert a result below `max`.
        while (n < max && !Shells().empty()) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST(GranadeLauncher, AShotLaunchesAShellFromTheMuzzleAlongTheGunAndTakesOneRound) {
    LauncherRig rig;
    ASSERT_TRUE(rig.Shown(rig.launcher));
    // Where the muzzle and the gun stand at the shot (the sway moves them between frames).
    float offMuzzle = -1.0f, turned = -1.0f;
    GunParentClass::OnShoot.Subscribe(&offMuzzle, [&](AmmoId, GunParentClass*) {
        ASSERT_EQ(rig.Shells().size(), 1u) << "the shell is out before OnShoot";
        const engine::Transform* shell = rig.Shells()[0]->transform();
        offMuzzle = glm::length(shell->position() - rig.launcher->shotPoint->position());
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped and 1 means equal.
        turned = std::abs(glm::dot(shell->rotation(), rig.launcher->transform()->rotation()));
    });
    rig.Fire();
    EXPECT_EQ(rig.shots, 1);
    EXPECT_NEAR(offMuzzle, 0.0f, 1e-4f);
    EXPECT_NEAR(turned, 1.0f, 1e-5f);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::GranadeLauncher), 0);
    EXPECT_TRUE(rig.Tracers().empty()) << "no ray, no tracer";
    ASSERT_EQ(rig.Shells().size(), 1u);
    Granade* shell = rig.Shells()[0];
    EXPECT_EQ(shell->GetAddForceAmount(), Shell::forceAmount);

    // A plain force acts over one fixed step: dv = F dt / m.
    rig.Frames(3);
    // The projection on the gun's forward leaves out any motion at right angles to it.
    const glm::vec3 v = shell->theRigidBody->velocity();
    const float expected = Shell::forceAmount * engine::Time::fixedDeltaTime / Shell::shellMass;
    EXPECT_NEAR(glm::dot(v, rig.launcher->transform()->forward()), expected, 0.5f);

    // The next press finds the magazine empty: a reload, no shell.
    rig.Frames(static_cast<int>(content::player::kGranadeLauncher.shootCounterMax / kDt) + 1);
    rig.Fire();
    EXPECT_EQ(rig.shots, 1);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::GranadeLauncher), 1);
    EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::GranadeLauncher), 4);
}

TEST(GranadeLauncher, AShellDamagesTheZombieItTouchesAndIsGoneWhateverItTouched) {
    // What stands at 5 m, between the player and a zombie at 9 m.
    enum Between { Nothing, TriggerWall, ThinWall };
    struct Case {
        const char* what;
        Between between;
        float damage;
    };
    const Case cases[] = {
        {"a zombie", Nothing, Shell::shellDamage},
        {"a trigger on a wall", TriggerWall, 0.0f},
        // Five centimetres: the shell moves half a metre a step.
        {"a thin wall", ThinWall, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LauncherRig rig;
        auto* zombie = rig.Zombie("Walker", 9.0f);
        if (c.between != Nothing) {
            auto* wall = rig.Block("Wall", 0, 5.0f);
            auto* box = wall->GetComponent<engine::BoxCollider>();
            // The damage of 0 in this case shows that a trigger ends the shell just as a solid
            // wall does, and nothing reaches the zombie behind it.
            box->SetTrigger(c.between == TriggerWall);
            // Only the depth shrinks, from 1 m to 0.05 m. A shell tested just at the end points of
            // its steps could jump over it.
            if (c.between == ThinWall) box->SetSize({3.0f, 3.0f, 0.05f});
        }
        // Counting the events beside the lost health shows that the damage came as one hit.
        int hits = 0;
        zombie->OnDamaged.Subscribe(&hits, [&] { ++hits; });
        rig.Fire();
        const int frames = rig.UntilNoShell(120);
        EXPECT_LT(frames, 120) << "the shell is gone at its first contact";
        EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 1000.0f - c.damage);
        EXPECT_EQ(hits, c.damage > 0.0f ? 1 : 0);
    }
}

// A zombie as the level makes it: its body's capsule on a kinematic body, the health on the root.
TEST(GranadeLauncher, AShellHitsAZombieOfTheLevel) {
    LauncherRig rig;
    content::RegisterZombieTemplates();
    // glm::quat takes w first, so (0, 0, 1, 0) is a half turn about y: the zombie stands 9 m ahead
    // and faces the player.
    auto* zombie = engine::Object::Instantiate(
        engine::Template(content::enemies::ZombiePath(CodeBase::Enemy::ZombieType::zSoldier_02)),
        glm::vec3(0.0f, 0.0f, 9.0f), glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
    auto* health = zombie->GetComponent<CodeBase::Enemy::EnemyHealth>();
    // Full health is read after two frames from the living zombie, so the test does not depend on
    // the template's number.
    rig.Frames(2);
    const float full = health->GetHealthAmount();
    rig.Fire();
    EXPECT_LT(rig.UntilNoShell(120), 120);
    EXPECT_FLOAT_EQ(health->GetHealthAmount(), full - Shell::shellDamage);
}

TEST(Granade, AShellThatTouchesNothingExpires) {
    ArsenalRig rig;
    auto* shell = engine::Object::Instantiate(engine::Template(content::player::kGranadeShellTemplate),
                                              glm::vec3(0.0f, 5000.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The Ref turns false once its object is destroyed, so it can be asked after the raw pointer
    // has gone stale.
    engine::Ref<engine::GameObject> ref(shell);
    // The lifetime is bracketed: the shell must exist two frames before its end and be gone two
    // frames after it (-2 + 4).
    rig.Frames(static_cast<int>(Shell::shellLifetime / kDt) - 2);
    EXPECT_TRUE(ref) << "still falling through empty air";
    rig.Frames(4);
    EXPECT_FALSE(ref);
}

// Fired while looking down, the shell starts inside the shooter's capsule: it passes through.
TEST(Granade, AShellPassesThroughItsShooter) {
    ArsenalRig rig;
    auto* shell = engine::Object::Instantiate(engine::Template(content::player::kGranadeShellTemplate),
                                              rig.player->transform()->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Ref<engine::GameObject> ref(shell);
    // Nothing pushes this shell, so it stays inside the capsule for these frames and a counted
    // contact would have removed it.
    rig.Frames(4);
    EXPECT_TRUE(ref);
}

TEST(Granade, ASecondContactInTheSameStepDoesNoSecondDamage) {
    ArsenalRig rig;
    auto* a = rig.Zombie("A", 20.0f);
    auto* b = rig.Zombie("B", 30.0f);
    auto* shell =
        engine::Object::Instantiate(engine::Template(content::player::kGranadeShellTemplate))->GetComponent<Granade>();
    // No frame runs between the two calls, so the second contact reaches a shell that has already
    // dealt its damage. A has to lose the full amount and B nothing.
    shell->OnTriggerEnter(a->GetComponent<engine::Collider>());
    shell->OnTriggerEnter(b->GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(a->GetHealthAmount(), 1000.0f - Shell::shellDamage);
    EXPECT_FLOAT_EQ(b->GetHealthAmount(), 1000.0f);
}

TEST(GranadeLauncher, AShellTemplateWithoutItsPartsIsReportedAndTheShotStillCounts) {
    struct Case {
        const char* what;
        const char* shellTemplate;
        const char* named;
    };
    const Case cases[] = {
        {"no Granade on the template", content::player::kBulletImpactTemplate, "has no Granade"},
        {"no template", "", "no shell template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // `edit` runs before anything is constructed, so the launcher meets the bad template name
        // from the start.
        LauncherRig rig(
            ArsenalRig::Options{.edit = [&](ArsenalRig& r) { r.launcher->granadePrefab = c.shellTemplate; }});
        // Opened after the rig is built, so an error logged during set-up cannot satisfy the
        // check.
        engine::LogCapture log;
        rig.Fire();
        rig.Frames(2);
        EXPECT_TRUE(log.ContainsError(c.named));
        EXPECT_TRUE(rig.Shells().empty());
        EXPECT_EQ(rig.shots, 1);
    }
    // A shell without its body is reported when pushed.
    ArsenalRig rig;
    engine::LogCapture log;
    auto* shell =
        engine::Object::Instantiate(engine::Template(content::player::kGranadeShellTemplate))->GetComponent<Granade>();
    shell->theRigidBody = nullptr;
    // Setting the amount also applies the push, so the missing body is reported in this call and
    // no frame has to run.
    shell->SetAddForceAmount(10);
    EXPECT_TRUE(log.ContainsError("has no rigid body"));
}

}  // namespace
