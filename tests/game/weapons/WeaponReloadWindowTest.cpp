// The hero's rifle in a real window, at rest and halfway through a reload: the reload dip takes
// the gun down out of its resting place at the lower right. Skipped without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ArsenalRig.h"
#include "engine/anim/Animator.h"
#include "engine/app/AppOptions.h"
#include "engine/app/SdlPlatform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/weapons/PlayerWeaponAnimator.h"
#include "tests/e2e/ScreenImage.h"

using namespace arsenaltest;

namespace {

// The rifle's dark metal and brown polymer against the sky and the sand-coloured floor.
int GunPixelsAround(const e2e::Image8& img, glm::vec3 screen, int half) {
    int n = 0;
    for (int y = static_cast<int>(screen.y) - half; y <= static_cast<int>(screen.y) + half; ++y)
        for (int x = static_cast<int>(screen.x) - half; x <= static_cast<int>(screen.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
            const glm::ivec3 p = img.At(x, y);
            if (p.r < 90 && p.g < 90 && p.b < 90) ++n;
        }
    return n;
}

TEST(WeaponReloadWindow, TheReloadDipTakesTheRifleDownOutOfItsRestingPlace) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    ArsenalRig rig;
    engine::Camera* cam = rig.camera();
    ASSERT_NE(cam, nullptr);
    cam->backgroundColor = {0.45f, 0.62f, 0.85f, 1.0f};
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    engine::RenderSettings::ambientLight = {0.45f, 0.45f, 0.45f};
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetLocalScale({20, 1, 20});
    auto* floorMesh = floor->AddComponent<engine::MeshRenderer>();
    floorMesh->mesh = engine::PrimitiveType::Plane;
    floorMesh->color = {0.72f, 0.64f, 0.48f, 1};

    engine::SdlPlatform platform;
    engine::AppOptions options;
    ASSERT_TRUE(platform.Initialize(rig.rt, options));
    platform.SetCaptureFrames(true);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            platform.BeginFrame();
            rig.rt.Frame(kDt);
            platform.EndFrame();
        }
    };
    const engine::Transform* body = rig.rifle->transform()->Find("Model/Body");
    ASSERT_NE(body, nullptr);
    auto shot = [&](const char* name) {
        const std::string path = std::string(SB_BINARY_DIR) + "/" + name;
        std::filesystem::remove(path);
        EXPECT_TRUE(platform.SaveScreenshot(path));
        return path;
    };

    frames(60);  // the draw is over, the rifle rests
    const glm::vec3 restAt = cam->WorldToScreenPoint(body->position());
    const e2e::Image8 rest(shot("weapon-rest.png"));
    ASSERT_NE(rest.data, nullptr);

    rig.flags()->SetReload(true);
    frames(1);
    rig.flags()->SetReload(false);
    frames(44);  // about halfway through the rifle's 1.5 s
    ASSERT_TRUE(rig.main->playerWeaponAnimator->weaponAnimator.get()->GetCurrentAnimatorStateInfo(0).IsTag("Reload"));
    const glm::vec3 dippedAt = cam->WorldToScreenPoint(body->position());
    const e2e::Image8 dipped(shot("weapon-mid-reload.png"));
    ASSERT_NE(dipped.data, nullptr);

    EXPECT_LT(dippedAt.y, restAt.y - 60.0f) << "screen y grows upward";
    EXPECT_GT(GunPixelsAround(rest, restAt, 10), 300) << "the rifle at rest at " << restAt.x << "," << restAt.y;
    EXPECT_LT(GunPixelsAround(dipped, restAt, 10), 60) << "its resting place empty mid-reload";
    platform.Shutdown();
}

}  // namespace
