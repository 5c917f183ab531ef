#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Core.h"
#include "game/weapons/GunStabilizer.h"

using CodeBase::Weapons::GunStabilizer;

namespace {

constexpr float kDt = 1.0f / 64.0f;

glm::quat Yaw(float degrees) {
    return engine::Transform::FromEuler({0.0f, degrees, 0.0f});
}

void ExpectSameQuat(const glm::quat& a, const glm::quat& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.w, b.w);
}

// A weapon holder at its rest pose with one weapon under it carrying the stabiliser.
struct StabilizerRig {
    engine::Runtime rt;
    engine::GameObject* holder = nullptr;
    engine::GameObject* weapon = nullptr;
    GunStabilizer* stabilizer = nullptr;

    explicit StabilizerRig(glm::quat rest = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        rt.RunFrames(1, kDt);  // a frame time for the first enable
        holder = engine::GameObject::Create("WeaponHolder");
        holder->transform()->SetLocalPosition(GunStabilizer::kRestPosition);
        holder->transform()->SetLocalRotation(rest);
        weapon = engine::GameObject::Create("Rifle", holder->transform());
        stabilizer = weapon->AddComponent<GunStabilizer>();
    }
    engine::Transform* t() const { return holder->transform(); }
    // Knocks the holder off its rest pose, then shows the weapon again, as a switch does.
    void KnockAndShow(glm::vec3 position, glm::quat rotation) {
        weapon->SetActive(false);
        t()->SetLocalPosition(position);
        t()->SetLocalRotation(rotation);
        weapon->SetActive(true);
    }
    float Distance() const { return glm::length(t()->localPosition() - GunStabilizer::kRestPosition); }
};

TEST(GunStabilizer, AHolderAtRestArrivesWithinTheEnableStep) {
    engine::LogCapture log;
    StabilizerRig rig(Yaw(20.0f));
    EXPECT_EQ(log.Count("GunStab"), 1);
    EXPECT_EQ(log.Count("Pos"), 1);
    EXPECT_FALSE(rig.stabilizer->GetIsGunStabilize());
    ExpectSameQuat(rig.t()->localRotation(), Yaw(20.0f));
    EXPECT_EQ(rig.t()->localPosition(), GunStabilizer::kRestPosition);

    rig.weapon->SetActive(false);
    rig.weapon->SetActive(true);
    EXPECT_EQ(log.Count("GunStab"), 2);
    EXPECT_EQ(log.Count("Pos"), 2);
}

// The rest rotation is the one the holder had when the weapon was made, taken before the first
// enable; the easing arrives on it exactly and never writes a rotation of all zeros.
TEST(GunStabilizer, EasesBackToTheRotationTakenBeforeItsFirstEnable) {
    for (float restYaw : {0.0f, 35.0f, -120.0f}) {
        SCOPED_TRACE(restYaw);
        StabilizerRig rig(Yaw(restYaw));
        ExpectSameQuat(rig.stabilizer->GetGunsOriginRotation(), Yaw(restYaw));
        EXPECT_EQ(rig.stabilizer->GetGunsOriginPosition(), GunStabilizer::kRestPosition);

        rig.KnockAndShow(GunStabilizer::kRestPosition, Yaw(restYaw + 40.0f));
        float lastAngle = 40.0f;
        for (int i = 0; i < 600 && rig.t()->localRotation() != rig.stabilizer->GetGunsOriginRotation(); ++i) {
            rig.rt.RunFrames(1, kDt);
            const float angle = glm::degrees(glm::angle(rig.t()->localRotation() * glm::inverse(Yaw(restYaw))));
            const float wrapped = angle > 180.0f ? 360.0f - angle : angle;
            EXPECT_LE(wrapped, lastAngle + 0.05f) << "frame " << i;
            lastAngle = wrapped;
        }
        ExpectSameQuat(rig.t()->localRotation(), Yaw(restYaw));
        EXPECT_NEAR(glm::length(rig.t()->localRotation()), 1.0f, 1e-6f);
    }
}

// -q is the same rotation as q: a holder standing there has arrived.
TEST(GunStabilizer, TheNegatedRestQuaternionCountsAsArrived) {
    StabilizerRig rig(Yaw(30.0f));
    rig.KnockAndShow(GunStabilizer::kRestPosition, -Yaw(30.0f));
    ExpectSameQuat(rig.t()->localRotation(), Yaw(30.0f));
}

// A fixed fraction of what is left each frame, so it slows down near the rest position; it says
// "Pos" once, when it is there, and stands still while the game is paused.
TEST(GunStabilizer, ThePositionEasingSlowsDownArrivesAndSaysSo) {
    engine::LogCapture log;
    StabilizerRig rig;
    log.Clear();
    const glm::vec3 knocked = GunStabilizer::kRestPosition + glm::vec3(0.2f, 0.1f, -0.15f);
    rig.KnockAndShow(knocked, Yaw(0.0f));
    EXPECT_TRUE(rig.stabilizer->GetIsGunStabilize());
    // The first step ran within the enable, with the last frame's time.
    const float start = glm::length(knocked - GunStabilizer::kRestPosition);
    EXPECT_NEAR(rig.Distance(), start * (1.0f - 3.0f * kDt), 1e-5f);

    engine::Time::timeScale = 0.0f;
    const glm::vec3 paused = rig.t()->localPosition();
    rig.rt.RunFrames(10, kDt);
    EXPECT_EQ(rig.t()->localPosition(), paused);
    engine::Time::timeScale = 1.0f;

    float last = rig.Distance();
    int frames = 0;
    while (rig.stabilizer->GetIsGunStabilize() && frames < 2000) {
        rig.rt.RunFrames(1, kDt);
        ++frames;
        if (rig.stabilizer->GetIsGunStabilize()) {
            EXPECT_NEAR(rig.Distance(), last * (1.0f - 3.0f * kDt), 1e-5f) << "frame " << frames;
            EXPECT_EQ(log.Count("Pos"), 0);
        }
        last = rig.Distance();
    }
    EXPECT_FALSE(rig.stabilizer->GetIsGunStabilize());
    EXPECT_EQ(log.Count("Pos"), 1);
    EXPECT_LT(rig.Distance(), 1e-5f);
    // About ln(start / 1e-5) / (3 dt) frames.
    EXPECT_NEAR(frames, std::log(start / 1e-5f) / (3.0f * kDt), 15.0f);
    rig.rt.RunFrames(5, kDt);
    EXPECT_EQ(log.Count("Pos"), 1);
}

// Hiding the weapon stops its easings where they are; the next show starts a fresh pair.
TEST(GunStabilizer, HidingStopsTheEasingAndTheNextShowStartsAgain) {
    StabilizerRig rig;
    rig.KnockAndShow(GunStabilizer::kRestPosition + glm::vec3(0.3f, 0.0f, 0.0f), Yaw(25.0f));
    rig.rt.RunFrames(5, kDt);
    rig.weapon->SetActive(false);
    const glm::vec3 position = rig.t()->localPosition();
    const glm::quat rotation = rig.t()->localRotation();
    rig.rt.RunFrames(20, kDt);
    EXPECT_EQ(rig.t()->localPosition(), position);
    ExpectSameQuat(rig.t()->localRotation(), rotation);

    rig.weapon->SetActive(true);
    rig.rt.RunFrames(600, kDt);
    EXPECT_LT(rig.Distance(), 1e-5f);
    ExpectSameQuat(rig.t()->localRotation(), Yaw(0.0f));
    EXPECT_FALSE(rig.stabilizer->GetIsGunStabilize());
}

// Switched off and on without hiding, the object's old pair would race the new one.
TEST(GunStabilizer, SwitchingTheComponentAgainRestartsOnePairOnly) {
    engine::LogCapture log;
    StabilizerRig rig;
    rig.KnockAndShow(GunStabilizer::kRestPosition + glm::vec3(0.0f, 0.2f, 0.0f), Yaw(0.0f));
    rig.rt.RunFrames(3, kDt);
    rig.stabilizer->SetEnabled(false);
    rig.stabilizer->SetEnabled(true);
    log.Clear();
    const float before = rig.Distance();
    rig.rt.RunFrames(1, kDt);
    EXPECT_NEAR(rig.Distance(), before * (1.0f - 3.0f * kDt), 1e-5f);
    rig.rt.RunFrames(600, kDt);
    EXPECT_EQ(log.Count("Pos"), 1);
}

}  // namespace
