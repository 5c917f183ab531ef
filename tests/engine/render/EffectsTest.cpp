/*
 * These tests step trails and particle bursts through simulated frames and check what is left
 * alive. Each test installs a render system on its own Runtime, sets up a component and then
 * advances time by fixed steps, so ages can be worked out by hand. Both effects run on scaled game
 * time and drop their points or particles once these are too old.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { RenderSystem::Install(rt); }
    Runtime rt;
};

// Points are the stored vertices, while Positions also ends with the object's current place, so
// the trail reaches the object between two drops.
TEST_F(EffectsTest, TrailDropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    auto* g = GameObject::Create("tracer");
    auto* trail = g->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.5f;
    rt.Frame(0.02f);
    EXPECT_EQ(trail->points().size(), 1u);
    g->transform()->SetPosition({0.2f, 0, 0});  // closer than minVertexDistance: no new point
    rt.Frame(0.02f);
    EXPECT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->Positions().back(), glm::vec3(0.2f, 0, 0));  // the head still follows
    for (int i = 1; i <= 3; ++i) {
        g->transform()->SetPosition({float(i), 0, 0});
        rt.Frame(0.02f);
    }
    // The origin and the stops at x = 1, 2 and 3 make four, as each step of at least 0.8 exceeds
    // the spacing of 0.5.
    EXPECT_EQ(trail->points().size(), 4u);
    rt.RunFrames(4, 0.02f);  // the first point is now older than 0.1 s
    ASSERT_FALSE(trail->points().empty());
    // The clock now reads 0.18 s. The point at the origin was dropped at 0.02 s and is 0.16 s old,
    // past the limit of 0.1 s, so the front has moved on to a later point.
    EXPECT_GT(trail->points().front().position.x, 0.5f);
    rt.RunFrames(10, 0.02f);
    EXPECT_EQ(trail->points().size(), 1u);  // standing still: only a fresh point at the head is left
}

TEST_F(EffectsTest, TrailStandsStillWhileTimeIsPaused) {
    auto* g = GameObject::Create("tracer");
    auto* trail = g->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.0f;
    rt.Frame(0.02f);
    Time::timeScale = 0.0f;
    // Thirty frames of 0.02 s are 0.6 s of real time, six times the trail's lifetime. With a time
    // scale of zero the point neither ages nor gains a neighbour.
    rt.RunFrames(30, 0.02f);
    EXPECT_EQ(trail->points().size(), 1u);
    EXPECT_NEAR(trail->points().front().time, 0.02, 1e-6);
}

TEST_F(EffectsTest, BurstThrowsItsCountInsideTheConeAndDies) {
    auto* g = GameObject::Create("flash");
    g->transform()->SetEulerAngles({0, 90, 0});  // forward is +x
    auto* burst = g->AddComponent<ParticleBurst>();
    // The preset comes first so that the count and cone angle set below it are the ones Play uses.
    burst->UsePreset(ParticlePreset::MuzzleFlash);
    burst->settings.count = 40;
    burst->settings.coneAngle = 20.0f;
    EXPECT_FALSE(burst->isPlaying());
    burst->Play();
    ASSERT_EQ(burst->particleCount(), 40);
    for (const auto& p : burst->particles()) {
        // The cosine falls as the angle grows, so staying within 20 degrees of +x means a value of
        // at least 0.94.
        const float cosAngle = glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0));
        EXPECT_GE(cosAngle, std::cos(glm::radians(20.0f)) - 1e-4f);
    }
    rt.Frame(0.01f);
    EXPECT_GT(burst->particles().front().position.x, 0.0f);
    EXPECT_LT(burst->ColorOf(burst->particles().front()).a, 1.0f);
    rt.RunFrames(10, 0.02f);  // longer than the flash lives
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(EffectsTest, BurstCanDestroyItsObjectAndLeavesTheGameRandomAlone) {
    Random::InitState(7);
    const float expected = Random::value();
    // Seeding again with 7 rewinds the sequence. If Play drew from the game's Random, the value
    // read after the bursts would no longer match the expected one.
    Random::InitState(7);
    auto* g = GameObject::Create("blood");
    auto* burst = g->AddComponent<ParticleBurst>();
    burst->UsePreset(ParticlePreset::Blood);
    burst->destroyWhenDone = true;
    burst->Play();
    burst->Play();  // a second burst adds to the first
    EXPECT_EQ(burst->particleCount(), 2 * ParticleBurst::Preset(ParticlePreset::Blood).count);
    EXPECT_FLOAT_EQ(Random::value(), expected);
    // The Ref turns false once its object is destroyed, where the raw pointer would dangle. Sixty
    // frames give the burst 1.2 s to finish.
    Ref<GameObject> ref(g);
    rt.RunFrames(60, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, PlayOnEnableFiresEachTimeTheObjectWakes) {
    auto* g = GameObject::Create("boom");
    // The object sleeps while the component is added, so playOnEnable is set before the first
    // enabling takes place.
    g->SetActive(false);
    auto* burst = g->AddComponent<ParticleBurst>();
    burst->UsePreset(ParticlePreset::Explosion);
    burst->playOnEnable = true;
    EXPECT_FALSE(burst->isPlaying());
    g->SetActive(true);
    EXPECT_EQ(burst->particleCount(), burst->settings.count);
}

TEST_F(EffectsTest, GravityPullsParticlesDown) {
    auto* g = GameObject::Create("shell");
    auto* burst = g->AddComponent<ParticleBurst>();
    burst->settings.count = 5;
    burst->settings.coneAngle = 0.0f;  // straight ahead, +z
    burst->settings.gravity = 1.0f;
    // The long lifetime keeps the particles alive through the 0.2 s simulated here, so the loop
    // below has something to check.
    burst->settings.lifetime = 10.0f;
    burst->Play();
    rt.RunFrames(10, 0.02f);
    for (const auto& p : burst->particles()) {
        // Free fall covers about 0.2 m in 0.2 s, so a limit of 0.1 m leaves room for the way the
        // steps are integrated.
        EXPECT_LT(p.position.y, -0.1f);
        EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
    }
}

}  // namespace
