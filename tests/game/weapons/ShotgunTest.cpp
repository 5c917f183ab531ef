/*
 * Fires the player's shotgun in a simulated level and checks how one trigger pull becomes a burst
 * of delayed pellets. A shot raises one event at once, while the pellets wait short delays and
 * show themselves later as tracers, so the tests step frames after firing and then look at
 * tracers, zombie health or the count of running routines. The rig listens to the shot event for
 * its whole life and has the shotgun in hand once built. Later tests interrupt the burst by a
 * pause, a weapon switch, a destroy or a scene change and check what remains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ArsenalRig.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleBurst.h"

using namespace arsenaltest;
using engine::KeyCode;

namespace {

// The tuning value counts only the extra pellets, so the first is added here: 5 extra make 6 in
// all.
constexpr int kPellets = 1 + content::player::ShotgunTuning::shotgunBullets;

struct ShotgunRig : ArsenalRig {
    std::vector<double> shots;
    // Runs inside OnShoot: a destroy asked for there takes effect before any pellet wakes.
    std::function<void()> onShot;
    explicit ShotgunRig(Options o = {}) : ArsenalRig(std::move(o)) {
        // The time is stored before the hook runs, so a shot is counted even when the hook
        // destroys the gun.
        GunParentClass::OnShoot.Subscribe(this, [this](AmmoId, GunParentClass*) {
            shots.push_back(engine::Time::time);
            if (onShot) onShot();
        });
        Key(KeyCode::Alpha2);
    }
    // OnShoot is static and outlives the rig; a handler left behind would write into a dead
    // `shots` when the next test fires.
    ~ShotgunRig() { GunParentClass::OnShoot.Unsubscribe(this); }
    // The times at which tracers first appear, frame by frame, for `frames` frames.
    std::vector<double> TracerTimes(int frames) {
        std::vector<double> times;
        std::vector<engine::Ref<engine::TrailRenderer>> seen;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the look, so a tracer is stamped with the time at the end of
            // the frame that brought it, and one already in flight at the call counts in the first
            // frame.
            Frames(1);
            for (engine::TrailRenderer* t : Tracers()) {
                if (std::any_of(seen.begin(), seen.end(), [t](const auto& r) { return r.get() == t; })) continue;
                seen.emplace_back(t);
                times.push_back(engine::Time::time);
            }
        }
        return times;
    }
};

TEST(Shotgun, OneShotIsSixPelletsOverTwoHundredthsOfASecondWithOneRoundAndOneOnShoot) {
    ShotgunRig rig;
    ASSERT_TRUE(rig.Shown(rig.shotgun));
    const int magazine = rig.ammo->GetAmmoMagazine(AmmoId::Shotgun);
    rig.Fire();
    const double shotAt = engine::Time::time;
    ASSERT_EQ(rig.shots.size(), 1u);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Shotgun), magazine - 1);
    // A flash per pellet would show a multiple of `settings.count`.
    EXPECT_EQ(rig.shotgun->gunShotFlash->particleCount(), rig.shotgun->gunShotFlash->settings.count) << "one flash";
    EXPECT_TRUE(rig.Tracers().empty()) << "every pellet waits its delay first";

    const std::vector<double> times = rig.TracerTimes(4);
    EXPECT_EQ(times.size(), static_cast<std::size_t>(kPellets));
    // One frame of slack, because a pellet that is due between two frames is first seen at the
    // later one.
    for (double t : times) EXPECT_LE(t - shotAt, CodeBase::Weapons::Shotgun::kMaxDelayBetweenBullets + kDt);
    EXPECT_EQ(rig.shots.size(), 1u);
    EXPECT_GE(rig.shotgun->GetRandomDelayBetweenBullets(), 0.0f);
    EXPECT_LE(rig.shotgun->GetRandomDelayBetweenBullets(), CodeBase::Weapons::Shotgun::kMaxDelayBetweenBullets);
}

TEST(Shotgun, ThePelletChainIsBuiltOncePerStartFromItsCount) {
    // `startPhases` above 1 catches a chain that grows with each start: 5 extra pellets started
    // twice must still give 6 tracers.
    struct Case {
        int extra;
        int startPhases;
        std::size_t tracers;
    };
    for (const Case c : {Case{0, 1, 1u}, Case{5, 1, 6u}, Case{5, 2, 6u}, Case{2, 3, 3u}}) {
        SCOPED_TRACE(testing::Message() << c.extra << " extra, " << c.startPhases << " starts");
        // The rig is left unstarted so that the count is in place before the first start phase
        // reads it.
        ShotgunRig rig(
            ArsenalRig::Options{.start = false, .edit = [&](ArsenalRig& r) { r.shotgun->shotgunBullets = c.extra; }});
        for (int i = 0; i < c.startPhases; ++i) {
            // The changer's start hides the shotgun, and a start phase reaches only what is shown.
            if (i > 0) rig.Key(KeyCode::Alpha2);
            ASSERT_TRUE(rig.Shown(rig.shotgun));
            rig.Start();
        }
        // The last start hid the shotgun again, so it has to be drawn before it can fire.
        rig.Key(KeyCode::Alpha2);
        rig.Fire();
        EXPECT_EQ(rig.TracerTimes(4).size(), c.tracers);
    }
}

TEST(Shotgun, EveryPelletDealsFullDamageAndNamesNothing) {
    ShotgunRig rig;
    auto* zombie = rig.Zombie("Walker", 10.0f);
    engine::LogCapture log;
    rig.Fire();
    rig.Frames(4);
    // Damage is neither shared between pellets nor reduced at this distance of 10: the loss is the
    // full amount times `kPellets`.
    EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 1000.0f - kPellets * content::player::kShotgun.damageAmount);
    EXPECT_EQ(log.Count("Walker"), 0) << "the rifle names what it hits; pellets do not";
}

// A pellet reaches only raycastRange; the rifle's shot has no limit.
TEST(Shotgun, AZombieBeyondThePelletRangeIsMissedAndTheTracersEndAheadOfTheCamera) {
    ShotgunRig rig;
    const float range = rig.shotgun->raycastRange;
    auto* zombie = rig.Zombie("Far", range + 10.0f);
    rig.Fire();
    rig.Frames(4);
    EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 1000.0f);
    // Followed to the end of their flight: 11 units along the gun from the camera.
    const glm::vec3 eye = rig.camera()->transform()->position();
    const std::vector<engine::TrailRenderer*> flying = rig.Tracers();
    // Tracers may vanish during the 20 frames below, so they are held by `Ref`, whose `get()` is
    // checked before each use.
    std::vector<engine::Ref<engine::TrailRenderer>> tracers(flying.begin(), flying.end());
    ASSERT_EQ(tracers.size(), static_cast<std::size_t>(kPellets));
    std::vector<glm::vec3> ends(tracers.size());
    for (int i = 0; i < 20; ++i) {
        // Positions are read before each step, so `ends` keeps the last place where a tracer was
        // still alive.
        for (std::size_t k = 0; k < tracers.size(); ++k)
            if (auto* t = tracers[k].get()) ends[k] = t->transform()->position();
        rig.Frames(1);
    }
    for (const glm::vec3& end : ends) EXPECT_NEAR(glm::length(end - eye), 11.0f, 0.1f);

    // The rifle hits the same zombie from the same spot, which shows that range, not aim, made the
    // pellets miss.
    rig.Key(KeyCode::Alpha1);
    rig.Fire();
    rig.Frames(1);
    EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), 1000.0f - content::player::kRifle.damageAmount);
}

TEST(Shotgun, APausedGameHoldsItsPellets) {
    ShotgunRig rig;
    rig.Fire();
    engine::Time::timeScale = 0.0f;
    rig.Frames(10);
    EXPECT_TRUE(rig.Tracers().empty());
    // The time scale is global, so it must go back to 1; the check above is an EXPECT, which lets
    // the test reach this line even on failure.
    engine::Time::timeScale = 1.0f;
    rig.Frames(3);
    EXPECT_EQ(rig.Tracers().size(), static_cast<std::size_t>(kPellets));
}

// The pellets are the gun's own: when it goes, those still waiting go with it, and so do the
// tracers in flight.
TEST(Shotgun, NoPelletOrTracerOutlivesItsGun) {
    // When the gun goes: asked for inside the shot (a destroy then takes effect before any pellet
    // wakes), in the frame after it (keys are read before the pellets wake), or once all fly.
    enum When { InTheShot, NextFrame, InFlight };
    struct Case {
        const char* what;
        When when;
        void (*end)(ShotgunRig&);
    };
    const Case cases[] = {
        {"switched away while the pellets wait", NextFrame, [](ShotgunRig& r) { r.in.QueueKeyDown(KeyCode::Alpha1); }},
        {"switched away while the tracers fly", InFlight, [](ShotgunRig& r) { r.in.QueueKeyDown(KeyCode::Alpha1); }},
        {"the gun destroyed while the pellets wait", InTheShot,
         [](ShotgunRig& r) { engine::Object::Destroy(r.shotgun); }},
        {"the gun destroyed while the tracers fly", InFlight,
         [](ShotgunRig& r) { engine::Object::Destroy(r.shotgun); }},
        {"the gun's object destroyed while the pellets wait", InTheShot,
         [](ShotgunRig& r) { engine::Object::Destroy(r.shotgun->gameObject()); }},
        {"the player destroyed while the tracers fly", InFlight,
         [](ShotgunRig& r) { engine::Object::Destroy(r.player); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotgunRig rig;
        auto* zombie = rig.Zombie("Walker", 10.0f);
        // Taken before the shot as the baseline; the final check allows fewer, since destroying
        // the gun or player may end routines that were already running.
        const int idle = rig.rt.routineCount();
        // The hook must be set before firing, because the event is raised during the shot.
        if (c.when == InTheShot) rig.onShot = [&] { c.end(rig); };
        rig.Fire();
        if (c.when == InFlight) {
            rig.Frames(2);
            ASSERT_EQ(rig.Tracers().size(), static_cast<std::size_t>(kPellets));
        }
        const float healthBefore = zombie->GetHealthAmount();
        // For `InTheShot` the hook has already ended the gun, and a second call would use a
        // destroyed object.
        if (c.when != InTheShot) c.end(rig);
        rig.Frames(1);
        EXPECT_TRUE(rig.Tracers().empty());
        // Ten more frames outlast the longest pellet delay, so a pellet that survived would show a
        // tracer or hurt the zombie by now.
        rig.Frames(10);
        EXPECT_TRUE(rig.Tracers().empty());
        EXPECT_FLOAT_EQ(zombie->GetHealthAmount(), c.when == InFlight ? healthBefore : 1000.0f);
        EXPECT_LE(rig.rt.routineCount(), idle);
    }
}

TEST(Shotgun, ALevelLeftWithPelletsPendingLeavesNothingBehind) {
    ShotgunRig rig;
    rig.Block("Wall", GameLayers::Ground, 5.0f);
    // The next scene is empty, so any tracer, burst or routine found after the load was left over
    // from the old one.
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    rig.Fire();
    rig.Frames(1);  // some pellets fly, some wait
    engine::SceneManager::LoadSceneAsync("Next");
    rig.Frames(3);
    EXPECT_TRUE(rig.Tracers().empty());
    EXPECT_TRUE(rig.rt.FindObjectsOfType<engine::ParticleBurst>().empty());
    EXPECT_EQ(rig.rt.routineCount(), 0);
}

}  // namespace
