// The hero's rifle in a real window, at rest and halfway through a reload: the reload dip takes
// the gun down out of its resting place at the lower right. Skipped without a display.
#include <gtest/gtest.h>

#include <string>

#include "ArsenalRig.h"
#include "engine/anim/Animator.h"
#include "game/weapons/PlayerWeaponAnimator.h"
#include "tests/e2e/GameWindow.h"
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
    e2e::AddDaylightStage(*cam, 0.45f, 20.0f, {0.72f, 0.64f, 0.48f, 1});

    e2e::GameWindow window;
    ASSERT_TRUE(window.Open(rig.rt));
    const engine::Transform* body = rig.rifle->transform()->Find("Model/Body");
    ASSERT_NE(body, nullptr);
    auto shot = [&](const char* name) {
        const std::string path = window.Shot(name);
        EXPECT_FALSE(path.empty());
        return path;
    };

    window.Steps(60, kDt);  // the draw is over, the rifle rests
    const glm::vec3 restAt = cam->WorldToScreenPoint(body->position());
    const e2e::Image8 rest(shot("weapon-rest"));
    ASSERT_NE(rest.data, nullptr);

    rig.flags()->SetReload(true);
    window.Steps(1, kDt);
    rig.flags()->SetReload(false);
    window.Steps(44, kDt);  // about halfway through the rifle's 1.5 s
    ASSERT_TRUE(rig.main->playerWeaponAnimator->weaponAnimator.get()->GetCurrentAnimatorStateInfo(0).IsTag("Reload"));
    const glm::vec3 dippedAt = cam->WorldToScreenPoint(body->position());
    const e2e::Image8 dipped(shot("weapon-mid-reload"));
    ASSERT_NE(dipped.data, nullptr);

    EXPECT_LT(dippedAt.y, restAt.y - 60.0f) << "screen y grows upward";
    EXPECT_GT(GunPixelsAround(rest, restAt, 10), 300) << "the rifle at rest at " << restAt.x << "," << restAt.y;
    EXPECT_LT(GunPixelsAround(dipped, restAt, 10), 60) << "its resting place empty mid-reload";
}

}  // namespace
