/*
 * Runs OffScreenIndicator::PositionAndAngle through a table of points, checking that each is moved
 * to the border of a rectangle around the centre and that the angle points the same way. The call
 * overwrites both its point and its angle, so every case works on a fresh copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/OffScreenIndicator.h"

using engine::OffScreenIndicator;

namespace {

constexpr float kPi = glm::pi<float>();
// The centre of a 1280 x 720 screen with its origin at the bottom left. The same vector serves as
// the half extents.
const glm::vec3 kCentre{640.0f, 360.0f, 0.0f};

struct Case {
    const char* what;
    glm::vec3 point;
    glm::vec3 bounds;
    glm::vec2 edge;
    // In radians, counter-clockwise from the positive x axis.
    float angle;
};

TEST(OffScreenIndicator, PutsThePointOnTheBorderTowardsIt) {
    const glm::vec3 half = kCentre;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The ray from the centre stops at whichever edge it meets first. For the steep case the
    // offset is (60, 360): the top is reached at factor 360 / 360 = 1, the side at 640 / 60 =
    // 10.7, so the top wins. For a negative depth the offset is negated first: (360, -60) becomes
    // (-360, 60).
    const Case cases[] = {
        {"right, off the screen", {2000.0f, 360.0f, 5.0f}, half, {1280.0f, 360.0f}, 0.0f},
        {"left, on the screen", {600.0f, 360.0f, 5.0f}, half, {0.0f, 360.0f}, kPi},
        {"above", {640.0f, 400.0f, 5.0f}, half, {640.0f, 720.0f}, kPi / 2},
        {"below", {640.0f, -50.0f, 5.0f}, half, {640.0f, 0.0f}, -kPi / 2},
        {"towards the corner", {1280.0f, 720.0f, 5.0f}, half, {1280.0f, 720.0f}, std::atan2(360.0f, 640.0f)},
        // A steep ray meets the top edge before the side.
        {"steep, up and right", {700.0f, 720.0f, 5.0f}, half, {640.0f + 60.0f, 720.0f}, std::atan2(360.0f, 60.0f)},
        {"a smaller rectangle", {2000.0f, 360.0f, 5.0f}, half * 0.5f, {960.0f, 360.0f}, 0.0f},
        // Behind the camera the projection is turned over: mirrored through the centre.
        {"behind, projected left", {100.0f, 360.0f, -5.0f}, half, {1280.0f, 360.0f}, 0.0f},
        {"behind, projected low right",
         {1000.0f, 300.0f, -5.0f},
         half,
         {0.0f, 360.0f + 640.0f * 60.0f / 360.0f},
         std::atan2(60.0f, -360.0f)},
        // Without a direction: straight ahead, or straight behind.
        {"on the centre", {640.0f, 360.0f, 5.0f}, half, {640.0f, 720.0f}, kPi / 2},
        {"on the centre, behind", {640.0f, 360.0f, -5.0f}, half, {640.0f, 0.0f}, -kPi / 2},
        {"not a number", {nan, 360.0f, 5.0f}, half, {640.0f, 720.0f}, kPi / 2},
        {"no room at all", {2000.0f, 360.0f, 5.0f}, glm::vec3(0.0f), {640.0f, 360.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        glm::vec3 p = c.point;
        float angle = 123.0f;  // overwritten
        OffScreenIndicator::PositionAndAngle(p, angle, kCentre, c.bounds);
        EXPECT_NEAR(p.x, c.edge.x, 1e-2f);
        EXPECT_NEAR(p.y, c.edge.y, 1e-2f);
        // Compared exactly, since the depth is taken over and not computed.
        EXPECT_EQ(p.z, kCentre.z);
        EXPECT_NEAR(angle, c.angle, 1e-5f);
    }
}

TEST(OffScreenIndicator, TheDepthComesFromTheCentre) {
    glm::vec3 p{900.0f, 500.0f, 12.0f};
    float angle = 0.0f;
    // The depths differ on purpose: 12 in the point, 3 in the centre, 0 in the bounds.
    OffScreenIndicator::PositionAndAngle(p, angle, {640.0f, 360.0f, 3.0f}, kCentre);
    EXPECT_EQ(p.z, 3.0f);
}

}  // namespace
