/*
 * Checks the rotation conventions, the parent and child pose arithmetic and the random source. The
 * expected vectors are worked out by hand and compared with a tolerance, since quaternion products
 * leave rounding errors. The hierarchy tests need a live runtime for their objects, while the
 * rotation and random tests call static functions alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformMath, EulerAxesFollowTheGamesConvention) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // Forward is +z and a positive x angle tilts it down: 30 degrees gives y = -sin 30 = -0.5 and
    // z = cos 30 = 0.866.
    for (Case c : {Case{{0, 0, 0}, {0, 0, 1}}, Case{{0, 90, 0}, {1, 0, 0}}, Case{{30, 0, 0}, {0, -0.5f, 0.8660254f}},
                   Case{{0, 180, 0}, {0, 0, -1}}, Case{{-45, 0, 0}, {0, 0.7071068f, 0.7071068f}}}) {
        ExpectVec(Transform::FromEuler(c.euler) * glm::vec3(0, 0, 1), c.forward);
    }
}

TEST(TransformMath, EulerRoundTripsAndAppliesZThenXThenY) {
    // Angles come back in the 0 to 360 range, so 350 and 300 must not return as -10 and -60. The
    // looser tolerance is in degrees.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(80, 350, 5), glm::vec3(300, 45, 170), glm::vec3(0, 0, 90)}) {
        ExpectVec(Transform::ToEuler(Transform::FromEuler(e)), e, 1e-2f);
    }
    const glm::quat q = Transform::FromEuler({30, 60, 90});
    const glm::quat zxy = glm::angleAxis(glm::radians(60.f), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)) *
                          glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, zxy)), 1.0f, 1e-5f);
}

TEST(TransformHierarchy, WorldPoseComposesAndReparentingKeepsIt) {
    Runtime rt;
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 0, 5});
    parent->transform()->SetEulerAngles({0, 90, 0});
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 2});
    // The parent's 90 degree yaw turns the local offset (0, 0, 2) into (2, 0, 0), and adding (0,
    // 0, 5) gives (2, 0, 5).
    ExpectVec(child->transform()->position(), {2, 0, 5});
    ExpectVec(child->transform()->forward(), {1, 0, 0});

    child->transform()->SetParent(nullptr);
    ExpectVec(child->transform()->position(), {2, 0, 5});
    EXPECT_EQ(child->transform()->parent(), nullptr);
    child->transform()->SetParent(parent->transform());
    ExpectVec(child->transform()->localPosition(), {0, 0, 2});
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
    EXPECT_EQ(parent->transform()->Find("missing"), nullptr);
}

TEST(TransformHierarchy, FindWalksPathsAndLookAtFacesTheTarget) {
    Runtime rt;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    auto* c = GameObject::Create("c", b->transform());
    EXPECT_EQ(a->transform()->Find("b/c"), c->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);

    a->transform()->SetPosition({1, 1, 1});
    a->transform()->LookAt({1, 1, 11});
    ExpectVec(a->transform()->forward(), {0, 0, 1});
    a->transform()->LookAt({11, 1, 1});
    ExpectVec(a->transform()->forward(), {1, 0, 0});
    ExpectVec(a->transform()->up(), {0, 1, 0});
}

TEST(TransformHierarchy, RotateAboutOwnAxes) {
    Runtime rt;
    auto* g = GameObject::Create("g");
    g->transform()->Rotate({0, 90, 0});
    g->transform()->Rotate({90, 0, 0});  // pitch about the already-turned right axis
    // The first turn leaves right at (0, 0, -1). Pitching 90 degrees about it swings forward from
    // (1, 0, 0) to (0, -1, 0) and leaves right alone; a pitch about the world's x axis would not
    // move forward at all.
    ExpectVec(g->transform()->forward(), {0, -1, 0});
    ExpectVec(g->transform()->right(), {0, 0, -1});
}

TEST(RandomSource, RangesAndSeeds) {
    Random::InitState(42);
    float lo = 1e9f, hi = -1e9f;
    std::vector<int> hits(3, 0);
    for (int i = 0; i < 20000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        // The integer range leaves out its upper bound, so the results 0, 1 and 2 can index the
        // three counters.
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        ++hits[n];
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    // An even spread gives about 6667 hits each, so 6000 allows roughly ten percent of drift.
    for (int h : hits) EXPECT_GT(h, 6000);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);

    Random::InitState(7);
    float a = Random::value();
    Random::InitState(7);
    EXPECT_EQ(a, Random::value());
}
