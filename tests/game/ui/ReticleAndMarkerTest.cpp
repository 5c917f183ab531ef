/*
 * Drives two HUD views frame by frame on a HudRig: a crosshair sized by a gun's countdown and a
 * marker that follows an object in the world. The reticle tests set both sizes, call Construct,
 * pass a gun to GetCurrentGun and read the rect after a frame. The marker tests share a fixture,
 * move or destroy its target, and compare positions with the camera's own projection. Expectations
 * come after a frame, as that is when both views update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HudRig.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DynamicReticle.h"
#include "game/ui/UI_ObjectiveItem.h"
#include "game/weapons/RifleGun.h"

using CodeBase::UI::DynamicReticle;

namespace {

// A gun whose aim countdown the test sets.
struct CountdownGun : CodeBase::Weapons::RifleGun {
    void SetCountdown(float counter, float max) {
        raycastCounter = counter;
        raycastCounterMax = max;
    }
};

glm::vec2 SizeOf(const DynamicReticle* reticle) {
    return reticle->Reticle->rect().size;
}

struct SizeCase {
    const char* what;
    float minSize, maxSize;
    float counter, counterMax;
    // Equals minSize + (maxSize - minSize) * counter / counterMax: half way gives 20 + 40 * 0.25 /
    // 0.5 = 40. The ratio is not clamped at zero, so a counter of -0.1 gives 20 - 4 = 16. Two rows
    // depart from this: a counterMax of zero expects minSize, and a maxSize of 150 counts as 100.
    float want;
};

// The size follows the gun's countdown as written, whatever the two sizes' order.
TEST(Reticle, ShrinksFromMaxToMinAsTheGunCountsDownToFiring) {
    const SizeCase cases[] = {
        {"nothing under the crosshair", 20.0f, 60.0f, 1.0f, 1.0f, 60.0f},
        {"half way", 20.0f, 60.0f, 0.25f, 0.5f, 40.0f},
        {"about to fire", 20.0f, 60.0f, 0.0f, 1.0f, 20.0f},
        {"just past zero", 20.0f, 60.0f, -0.1f, 1.0f, 16.0f},
        {"min above max grows instead", 80.0f, 40.0f, 0.0f, 1.0f, 80.0f},
        {"min above max, no target", 80.0f, 40.0f, 1.0f, 1.0f, 40.0f},
        // A gun without a countdown fires at once: no division by zero, the reticle at its least.
        {"no countdown", 20.0f, 60.0f, 0.0f, 0.0f, 20.0f},
        {"max beyond the editor's limit", 20.0f, 150.0f, 1.0f, 1.0f, 100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hudtest::HudRig rig;
        const auto overlay = content::ui::AddOverlayHud(rig.overlayRoot);
        overlay.reticle->MinSize = c.minSize;
        overlay.reticle->MaxSize = c.maxSize;
        overlay.reticle->Construct(nullptr);
        auto* gun = engine::GameObject::Create("Gun")->AddComponent<CountdownGun>();
        gun->SetCountdown(c.counter, c.counterMax);
        overlay.reticle->GetCurrentGun(gun);
        rig.Frame();
        EXPECT_FALSE(std::isnan(SizeOf(overlay.reticle).x));
        EXPECT_NEAR(SizeOf(overlay.reticle).x, c.want, 1e-3f);
        EXPECT_NEAR(SizeOf(overlay.reticle).y, c.want, 1e-3f);
    }
}

TEST(Reticle, StaysAtItsMaximumUntilAGunIsKnownAndAfterItIsGone) {
    hudtest::HudRig rig;
    const auto overlay = content::ui::AddOverlayHud(rig.overlayRoot);
    overlay.reticle->MinSize = 20.0f;
    overlay.reticle->MaxSize = 60.0f;
    overlay.reticle->Construct(nullptr);
    rig.Frames(3);
    EXPECT_EQ(SizeOf(overlay.reticle), glm::vec2(60.0f));
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<CountdownGun>();
    gun->SetCountdown(0.5f, 1.0f);
    overlay.reticle->GetCurrentGun(gun);
    rig.Frame();
    EXPECT_EQ(SizeOf(overlay.reticle), glm::vec2(40.0f));
    // With its gun gone the reticle holds the last size, 20 + 40 * 0.5 = 40, and does not go back
    // to the maximum of 60.
    engine::Object::Destroy(gun->gameObject());
    rig.Frames(2);
    EXPECT_EQ(SizeOf(overlay.reticle), glm::vec2(40.0f));
}

// A marker over a target in the world, which logs the target's viewport point every frame.
struct Marker : ::testing::Test {
    // Members are built from the top down, and target and marker are created inside the rig's
    // runtime, so rig comes first and is destroyed last.
    hudtest::HudRig rig;
    engine::GameObject* target = engine::GameObject::Create("Target");
    CodeBase::UI::UI_ObjectiveItem* marker = content::ui::AddObjectiveMarker(rig.canvasRoot, target);
};

TEST_F(Marker, FollowsTheTargetsScreenPointAndLogsItsViewportPoint) {
    target->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    engine::LogCapture log;
    rig.Frame();
    // Straight ahead is the middle of a 1280x720 screen: 640, 360 in pixels and 0.5, 0.5 in the
    // viewport.
    EXPECT_EQ(marker->objectiveTransform->position(), glm::vec2(640.0f, 360.0f));
    EXPECT_EQ(log.Count("0.5,0.5"), 1);
    rig.Frame();
    EXPECT_EQ(log.Count("0.5,0.5"), 2);

    target->transform()->SetPosition({3.0f, -1.0f, 10.0f});
    rig.Frame();
    const glm::vec3 screen = rig.camera->WorldToScreenPoint(target->transform()->position());
    EXPECT_NEAR(marker->objectiveTransform->position().x, screen.x, 1e-3f);
    EXPECT_NEAR(marker->objectiveTransform->position().y, screen.y, 1e-3f);
}

// No depth test: a target behind the camera is placed where the camera projects it.
TEST_F(Marker, ATargetBehindTheCameraIsPlacedAtItsProjection) {
    target->transform()->SetPosition({4.0f, 2.0f, -10.0f});
    rig.Frame();
    const glm::vec3 screen = rig.camera->WorldToScreenPoint(target->transform()->position());
    // Guards the setup: a negative z means the target really is behind the camera, the case this
    // test is for.
    ASSERT_LT(screen.z, 0.0f);
    EXPECT_NEAR(marker->objectiveTransform->position().x, screen.x, 1e-3f);
    EXPECT_NEAR(marker->objectiveTransform->position().y, screen.y, 1e-3f);
}

TEST_F(Marker, WithoutATargetItStaysAndSaysNothing) {
    engine::Object::Destroy(target);
    rig.Frame();  // still there for this frame's step
    // Read after the frame in which the target is still alive, since that frame can still move the
    // marker and log; the capture opens after it for the same reason.
    const glm::vec2 before = marker->objectiveTransform->position();
    engine::LogCapture log;
    rig.Frames(2);
    EXPECT_EQ(marker->objectiveTransform->position(), before);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
