/*
 * Fires single rifle shots in a small scene and checks where they end, what they damage, which
 * effects they leave and in what order. A typical test builds a GunRig, places targets, raises the
 * shoot flag for one frame through Fire and then follows the tracer with Fly. Expected end points
 * are computed from the pose that RecordPose takes inside the shot event, so it has to be
 * installed before the shot. Game time moves only when the rig runs frames, which makes every
 * position and count repeatable.
 */
#include <gtest/gtest.h>

#include <string>

#include "GunRig.h"
#include "engine/audio/AudioTap.h"

using namespace guntest;

namespace {

constexpr float kNear = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// What the camera and the gun looked like when the shot went off.
struct ShotPose {
    glm::vec3 muzzle{0.0f};
    glm::vec3 gunForward{0.0f};
    engine::Ray centreRay;
};

// Installs the rig's onShot hook, so the pose is read inside OnShoot, at the moment of the shot
// and not after the frame. The hook keeps references to rig and pose, so both must outlive the
// shot. It replaces a hook set earlier. The viewport is copied, and its default is the screen
// centre, where a shot without spread aims.
void RecordPose(GunRig& rig, ShotPose& pose, glm::vec2 viewport = {0.5f, 0.5f}) {
    rig.onShot = [&rig, &pose, viewport] {
        pose.muzzle = rig.gun->shotPoint->position();
        pose.gunForward = rig.gun->transform()->forward();
        pose.centreRay = rig.camera()->ViewportPointToRay({viewport.x, viewport.y, 0.0f});
    };
}

TEST(GunHit, AMissedShotEndsElevenUnitsAlongTheGunFromTheRayOrigin) {
    GunRig rig;
    ShotPose pose;
    RecordPose(rig, pose);
    rig.Fire();
    ASSERT_EQ(rig.shots.size(), 1u);
    const auto tracers = rig.Tracers();
    ASSERT_EQ(tracers.size(), 1u);
    ExpectNear(tracers[0]->transform()->position(), pose.muzzle);  // the first frame shows it at the muzzle

    const GunRig::Flight flight = rig.Fly(tracers[0]);
    // The end point is the ray origin plus one unit of direction plus ten times the gun's forward.
    // Without spread the direction is the forward itself, which gives 1 + 10 = 11 units. The
    // spread test below checks the same sum with an offset.
    ExpectNear(flight.last, pose.centreRay.origin + 11.0f * pose.gunForward);
    EXPECT_TRUE(flight.gone) << "the tracer goes one trail time after it arrived";
    EXPECT_FALSE(flight.impact);
    // One trail time there, one more before it goes: about ten frames at 0.07 s.
    EXPECT_GE(flight.frames, 6);
    EXPECT_LE(flight.frames, 14);
}

// Viewport x, then y; on a miss the spread offsets x, y, z, all from the game's one random source.
TEST(GunHit, ASpreadShotDrawsViewportXYThenTheOffsetsXYZ) {
    // The viewport point is drawn from 0.45 to 0.55 in x and from 0.3 to 0.7 in y. The unequal
    // spreads make a swap of the two axes show up in the end point.
    constexpr float kSpreadX = 0.05f, kSpreadY = 0.2f;
    const glm::vec3 spread{0.1f, 0.2f, 0.3f};
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "a hit" : "a miss");
        GunRig::Options o;
        // The rig turns spread off just before it calls edit, so spread has to be switched on
        // here.
        o.edit = [&](GunRig& rig) {
            rig.gun->isSpreadShooting = true;
            rig.gun->spreadViewPortX = kSpreadX;
            rig.gun->spreadViewPortY = kSpreadY;
            rig.gun->spreadForEmpty = spread;
        };
        GunRig rig(o);
        if (wall) rig.Block("Wall", 0, 10.0f);

        // The test draws the values itself first, then seeds again with the same number, so that
        // the gun draws the same sequence. Both the order of the draws and their bounds must match
        // the gun's. Separate statements keep that order fixed, which the arguments of a single
        // function call would not.
        engine::Random::InitState(99);
        const float x = engine::Random::Range(0.5f - kSpreadX, kSpreadX + 0.5f);
        const float y = engine::Random::Range(0.5f - kSpreadY, kSpreadY + 0.5f);
        glm::vec3 offset;
        offset.x = engine::Random::Range(-spread.x, spread.x);
        offset.y = engine::Random::Range(-spread.y, spread.y);
        offset.z = engine::Random::Range(-spread.z, spread.z);
        // This second seeding has to come after the rig is built and right before the shot,
        // because an extra draw in between would shift the values the gun receives.
        engine::Random::InitState(99);
        ShotPose pose;
        RecordPose(rig, pose, {x, y});
        rig.Fire();
        const auto tracers = rig.Tracers();
        ASSERT_EQ(tracers.size(), 1u);
        const GunRig::Flight flight = rig.Fly(tracers[0]);
        const engine::Ray& ray = pose.centreRay;
        // The wall is centred at z = 10 and one unit deep, so its near face lies at 9.5. Dividing
        // the remaining z by the ray's z component gives the distance along a slanted ray to that
        // face. On a miss the offset bends only the first unit of the path, and the other ten
        // follow the gun's forward.
        if (wall) ExpectNear(flight.last, ray.GetPoint((9.5f - ray.origin.z) / ray.direction.z));
        else ExpectNear(flight.last, ray.origin + glm::normalize(pose.gunForward + offset) + 10.0f * pose.gunForward);
    }
}

// The shot stops at plain scenery, the ground layer and the bus with an impact and hurts nothing;
// the player's own layer lets it through to the zombie behind.
TEST(GunHit, WhatTheShotStopsAt) {
    struct Case {
        const char* what;
        int layer;
        bool stops;
    };
    const Case cases[] = {
        {"a wall of the default layer", 0, true},
        {"the ground layer", GameLayers::Ground, true},
        {"the bus", GameLayers::Bus, true},
        {"the player's layer", GameLayers::Player, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunRig rig;
        rig.Block("Wall", c.layer, 10.0f);
        // The zombie stands behind the block in every case, so its health tells whether the shot
        // went through.
        auto* zombie = rig.Zombie("Zombie", 20.0f);
        ShotPose pose;
        RecordPose(rig, pose);
        rig.Fire();
        const auto tracers = rig.Tracers();
        ASSERT_EQ(tracers.size(), 1u);
        const GunRig::Flight flight = rig.Fly(tracers[0]);
        // Both boxes are one unit deep, so the near faces are at 10 - 0.5 = 9.5 for the block and
        // 20 - 0.5 = 19.5 for the zombie.
        const float face = c.stops ? 9.5f : 19.5f;
        // This relies on a centre ray that runs straight along +z, so only z changes between the
        // origin and the hit.
        const glm::vec3 hitPoint = pose.centreRay.origin + (face - pose.centreRay.origin.z) * glm::vec3(0, 0, 1);
        ExpectNear(flight.last, hitPoint);
        EXPECT_EQ(flight.impact, c.stops);
        if (c.stops) {
            ExpectNear(flight.impactPosition, hitPoint);
            ExpectNear(flight.impactForward, {0.0f, 0.0f, -1.0f});  // along the wall's normal
            EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 100.0f);
        } else {
            EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 75.0f);
        }
    }
}

TEST(GunHit, AZombieHitTakesTheDamageAndItsNameIsLoggedWithoutImpact) {
    GunRig rig;
    auto* zombie = rig.Zombie("Walker_3", 10.0f);
    int raycastHits = 0;
    zombie->OnRaycastDamage.Subscribe([&] { ++raycastHits; });
    rig.Frames(1);  // the zombie starts with its full health
    // The capture starts after the set-up frame, so the name counted below comes from the shot.
    engine::LogCapture log;
    rig.Fire();
    EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 100.0f - 25.0f);
    EXPECT_EQ(raycastHits, 1);
    int nameLines = 0;
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Info && e.text == "Walker_3") ++nameLines;
    EXPECT_EQ(nameLines, 1);
    const auto tracers = rig.Tracers();
    ASSERT_EQ(tracers.size(), 1u);
    const GunRig::Flight flight = rig.Fly(tracers[0]);
    EXPECT_FALSE(flight.impact);
    EXPECT_NEAR(flight.last.z, 9.5f, kNear);
}

// A tracer template that makes no trail is refused with the gun's name and its copy removed; the
// shot itself still lands.
namespace {
// The builder lambda captures nothing and stores its object here, so it depends on no local
// variable. The reference turns false once the object is destroyed, which is how the test sees the
// copy go.
engine::Ref<engine::GameObject> noTrailCopy;
}

TEST(GunHit, ATracerTemplateWithoutATrailIsRefusedAndTheShotStillHits) {
    GunRig rig({.edit = [](GunRig& r) {
        engine::Template::Register("test/NoTrail", [](engine::GameObject& root) { noTrailCopy = &root; });
        r.gun->bulletTrail = engine::Template("test/NoTrail");
    }});
    auto* zombie = rig.Zombie("Walker", 10.0f);
    rig.Frames(1);
    engine::LogCapture log;
    rig.Fire();
    EXPECT_TRUE(log.ContainsError("GunParentClass: the tracer template test/NoTrail has no trail"));
    EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 100.0f - 25.0f);
    EXPECT_EQ(rig.shots.size(), 1u);
    EXPECT_TRUE(rig.Tracers().empty());
    // The refused copy is given one more frame to disappear; the test does not demand that it is
    // gone within the frame of the shot.
    rig.Frames(1);
    EXPECT_FALSE(noTrailCopy);
}

// Ray and damage, tracer, muzzle flash, shells, OnShoot with the store's round taken, the sound last.
TEST(GunHit, TheOrderOfAShot) {
    GunRig::Options o;
    o.audio = true;
    GunRig rig(o);
    engine::AudioTap tap;
    auto* zombie = rig.Zombie("Zombie", 10.0f);
    rig.Frames(1);
    // Without this flag the expectations inside the hook would be skipped unnoticed if the event
    // never came.
    bool checked = false;
    rig.onShot = [&] {
        checked = true;
        EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 75.0f);
        EXPECT_EQ(rig.Tracers().size(), 1u);
        EXPECT_GT(rig.gun->gunShotFlash->particleCount(), 0);
        EXPECT_GT(rig.gun->bulletShels->particleCount(), 0);
        EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 29);
        // No sound has been played while the event runs, and exactly one has after the frame,
        // which places the sound behind the event.
        EXPECT_EQ(tap.Count("Rifle"), 0);
    };
    rig.Fire();
    EXPECT_TRUE(checked);
    EXPECT_EQ(tap.Count("Rifle"), 1);
}

TEST(GunHit, AnEmptyMagazineTurnsTheShotIntoASilentReload) {
    GunRig::Options o;
    o.audio = true;
    GunRig rig(o);
    engine::AudioTap tap;
    rig.ammo->SetAmmoMagazine(AmmoId::Rifle, 0);
    rig.ammo->SetAmmo(AmmoId::Rifle, 90);
    rig.Fire();
    EXPECT_TRUE(rig.shots.empty());
    EXPECT_TRUE(rig.Tracers().empty());
    EXPECT_EQ(tap.Count("Rifle"), 0);
    ASSERT_EQ(rig.reloads.size(), 1u);
    EXPECT_EQ(rig.reloads[0], rig.gun);
    // The 30 rounds that fill the magazine come out of the reserve, so 0/90 becomes 30/60 in the
    // same frame.
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 30);
    EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::Rifle), 60);
    EXPECT_TRUE(rig.reload->GetIsReloading());
}

// Magazine and reserve empty: every attempt is a request that changes and tells nothing.
TEST(GunHit, WithNothingLeftTheGunStaysSilent) {
    GunRig::Options o;
    // With a zombie in front, the short aim time lets auto-fire ask for shots as well as the held
    // input.
    o.edit = [](GunRig& rig) { rig.gun->raycastCounterMax = 0.1f; };
    GunRig rig(o);
    rig.Zombie("Zombie", 10.0f);
    rig.ammo->SetAmmoMagazine(AmmoId::Rifle, 0);
    rig.ammo->SetAmmo(AmmoId::Rifle, 0);
    int reports = 0;
    // Subscribed after the counts are set, so that the set-up cannot add to the reports.
    rig.ammo->OnAmmoChanged.Subscribe([&](int, int, AmmoId) { ++reports; });
    rig.flags()->SetShoot(true);
    rig.Frames(64);
    EXPECT_TRUE(rig.shots.empty());
    EXPECT_TRUE(rig.reloads.empty());
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(rig.reload->GetIsReloading());
    EXPECT_TRUE(rig.Tracers().empty());
}

TEST(GunHit, TracersInFlightGoWhenTheGunIsHidden) {
    GunRig rig;
    rig.Fire();
    ASSERT_EQ(rig.Tracers().size(), 1u);
    rig.gun->GetComponent<CodeBase::Weapons::WeaponTypeHolder>()->ActivateWeapon(false);
    // A tracer left alone lasts for several frames, as the missed shot above shows, so its absence
    // after a single frame comes from hiding the gun.
    rig.Frames(1);
    EXPECT_TRUE(rig.Tracers().empty());
}

}  // namespace
