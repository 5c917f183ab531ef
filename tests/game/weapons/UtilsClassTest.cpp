// The two identical sets of vector helpers: the game's and the weapons' own.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "game/UtilsClass.h"
#include "game/weapons/UtilsClass.h"

namespace {

struct Helpers {
    const char* name;
    glm::vec3 (*mouseWorldPosition)();
    glm::vec3 (*randomDir)();
    float (*angleFromVector)(const glm::vec3&);
};

const Helpers kSets[] = {
    {"CodeBase::UtilsClass", &CodeBase::UtilsClass::GetMouseWorldPosition, &CodeBase::UtilsClass::GetRandomDir,
     &CodeBase::UtilsClass::GetAngleFromVector},
    {"CodeBase::Weapons::UtilsClass", &CodeBase::Weapons::UtilsClass::GetMouseWorldPosition,
     &CodeBase::Weapons::UtilsClass::GetRandomDir, &CodeBase::Weapons::UtilsClass::GetAngleFromVector},
};

TEST(UtilsClass, TheAngleOfAVectorIsInDegreesFromMinus180To180) {
    struct Case {
        glm::vec3 v;
        float degrees;
    };
    const Case cases[] = {{{1, 0, 0}, 0.0f},    {{0, 1, 0}, 90.0f},          {{-1, 0, 0}, 180.0f},
                          {{0, -1, 0}, -90.0f}, {{1, 1, 7}, 45.0f},          {{-2, -2, 0}, -135.0f},
                          {{0, 0, 0}, 0.0f},    {{3, -0.0001f, 0}, -0.0019f}};
    for (const Helpers& set : kSets)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(set.name) + " (" + std::to_string(c.v.x) + ", " + std::to_string(c.v.y) + ")");
            EXPECT_NEAR(set.angleFromVector(c.v), c.degrees, 1e-3f);
        }
}

// x drawn first, then y, from the game's one random source: both sets give the same directions
// from the same seed.
TEST(UtilsClass, ARandomDirectionLiesInThePlaneWithLengthOne) {
    std::vector<glm::vec3> first;
    for (const Helpers& set : kSets) {
        SCOPED_TRACE(set.name);
        engine::Random::InitState(5);
        std::vector<glm::vec3> dirs;
        for (int i = 0; i < 2000; ++i) {
            const glm::vec3 d = set.randomDir();
            EXPECT_EQ(d.z, 0.0f);
            const float length = glm::length(d);
            EXPECT_TRUE(std::fabs(length - 1.0f) < 1e-5f || length == 0.0f) << length;
            dirs.push_back(d);
        }
        if (first.empty()) first = dirs;
        else EXPECT_EQ(dirs, first);
    }
    engine::Random::InitState(5);
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    EXPECT_NEAR(first[0].x, x / std::sqrt(x * x + y * y), 1e-6f);
}

// Depth 0 is the camera's own place; each set keeps its camera and takes the new main camera once
// the one it kept is gone.
TEST(UtilsClass, TheMouseWorldPointComesFromTheCachedMainCameraWithZZero) {
    for (const Helpers& set : kSets) {
        SCOPED_TRACE(set.name);
        engine::Runtime rt;
        EXPECT_EQ(set.mouseWorldPosition(), glm::vec3(0.0f));
        auto* first = engine::GameObject::Create("Camera");
        first->SetTag("MainCamera");
        first->AddComponent<engine::Camera>();
        first->transform()->SetPosition({2.0f, 3.0f, -5.0f});
        EXPECT_EQ(set.mouseWorldPosition(), glm::vec3(2.0f, 3.0f, 0.0f));

        // Kept: a second camera tagged later does not take its place while the first lives.
        auto* second = engine::GameObject::Create("Camera 2");
        second->SetTag("MainCamera");
        second->AddComponent<engine::Camera>();
        second->transform()->SetPosition({-7.0f, 1.0f, 4.0f});
        first->transform()->SetPosition({4.0f, 6.0f, 8.0f});
        EXPECT_EQ(set.mouseWorldPosition(), glm::vec3(4.0f, 6.0f, 0.0f));

        engine::Object::Destroy(first);
        rt.RunFrames(1);
        EXPECT_EQ(set.mouseWorldPosition(), glm::vec3(-7.0f, 1.0f, 0.0f));
    }
}

}  // namespace
