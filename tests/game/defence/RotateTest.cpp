#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/defence/Rotate.h"

namespace {

constexpr float kDt = 1.0f / 64.0f;

// The angle, in degrees, by which `now` is turned from `before` about `axis`.
float TurnAbout(const glm::vec3& before, const glm::vec3& now, const glm::vec3& axis) {
    return glm::degrees(std::atan2(glm::dot(glm::cross(before, now), axis), glm::dot(before, now)));
}

TEST(Rotate, TurnsAboutItsOwnUpAxisAtItsSpeedInDegreesPerSecond) {
    struct Case {
        float speed;
        float seconds;
        float expected;
    };
    // 20 is the code default.
    for (const Case c : {Case{20.0f, 1.0f, 20.0f}, Case{20.0f, 2.5f, 50.0f}, Case{-90.0f, 1.0f, -90.0f}}) {
        SCOPED_TRACE(c.speed);
        engine::Runtime rt;
        auto* g = engine::GameObject::Create("Table");
        // Tilted, so that its own up is not the world's.
        g->transform()->SetEulerAngles({30.0f, 0.0f, 10.0f});
        auto* rotate = g->AddComponent<Rotate>();
        if (c.speed != 20.0f) rotate->speed = c.speed;
        const glm::vec3 up = g->transform()->up();
        const glm::vec3 forward = g->transform()->forward();
        rt.RunFrames(static_cast<int>(c.seconds * 64), kDt);
        EXPECT_NEAR(glm::length(g->transform()->up() - up), 0.0f, 1e-4f);
        EXPECT_NEAR(TurnAbout(forward, g->transform()->forward(), up), c.expected, 0.05f);
    }
}

}  // namespace
