/*
 * These tests pin down how a Camera maps between world, viewport and screen space and how it picks
 * the main camera and the drawing order. The conversions run forwards, with results worked out by
 * trigonometry, and backwards, with a round trip that must return to the start. Pixel results
 * depend on the static Screen size as well as on the camera's transform, field of view and rect.
 * Depth in a converted point is the signed distance along the camera's forward axis, in world
 * units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// EXPECT rather than ASSERT lets the three axes report their errors together, which shows at once
// whether one axis is mirrored or the whole point is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The camera is left at its default pose, at the origin looking along +z, so a test can read a
// point's z directly as its depth until it moves the camera.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSystem::Install(rt);
        // This must follow Install, which puts the screen back to its default size.
        Screen::SetSize(1280, 720);
        auto* g = GameObject::Create("Camera");
        g->SetTag("MainCamera");
        cam = g->AddComponent<Camera>();
    }
    Runtime rt;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, ProjectsLeftHandedWorldToViewportAndScreen) {
    // tan(30°) is 0.577, so the top edge lies 5.77 m up at 10 m. With a 16:9 screen the right edge
    // is at 5.77 * 16 / 9 = 10.26 m. Half of that to the left is -0.5 of the half width, which
    // maps to (-0.5 + 1) / 2 = 0.25.
    const float edge = std::tan(glm::radians(30.0f)) * 10.0f;  // top of a 60 degree view at 10 m
    struct Case {
        glm::vec3 world, viewport;
    } cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, edge, 10}, {0.5f, 1.0f, 10}},
        {{0, -edge, 10}, {0.5f, 0.0f, 10}},
        {{edge * 16.0f / 9.0f, 0, 10}, {1.0f, 0.5f, 10}},  // x is right
        {{-edge * 16.0f / 9.0f * 0.5f, 0, 10}, {0.25f, 0.5f, 10}},
        {{0, 0, 2.5f}, {0.5f, 0.5f, 2.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        // The tolerance is wider because the results are in pixels: an error of 0.00004 in
        // viewport x already becomes 0.05 when multiplied by 1280.
        ExpectNear(cam->WorldToScreenPoint(c.world), {c.viewport.x * 1280, c.viewport.y * 720, c.viewport.z}, 0.05f);
    }
}

TEST_F(CameraTest, PointBehindGivesNegativeDepth) {
    EXPECT_LT(cam->WorldToScreenPoint({1, 2, -5}).z, 0.0f);
    // The depth stays linear behind the camera, so callers can use its sign to reject such points.
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 2, -5}).z, -5.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenForAMovedTurnedCamera) {
    cam->transform()->SetPosition({3, 1.7f, -4});
    cam->transform()->SetEulerAngles({20, 135, 5});
    cam->fieldOfView = 75.0f;
    const Transform* t = cam->transform();
    for (const glm::vec3 offset : {glm::vec3(0, 0, 8), glm::vec3(-2, 1.5f, 20), glm::vec3(3, -2, 4)}) {
        // The point is built from the camera's own axes, and offset.z is positive in the three
        // cases, so it lies in front however the camera is turned.
        const glm::vec3 p = t->position() + t->right() * offset.x + t->up() * offset.y + t->forward() * offset.z;
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0.0f);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 2e-3f);
    }
    // At depth zero the view has shrunk to a single point, so a pixel away from the centre still
    // gives the camera position.
    ExpectNear(cam->ScreenToWorldPoint({100, 200, 0}), cam->transform()->position());
}

TEST_F(CameraTest, PositivePitchLooksDown) {
    cam->transform()->SetEulerAngles({30, 0, 0});
    // A pitch of 30 degrees turns forward to (0, -0.5, 0.866). Ten metres along it is (0, -5,
    // 8.66), which must land in the centre of the view at depth 10.
    const glm::vec3 ahead{0, -std::sin(glm::radians(30.0f)) * 10, std::cos(glm::radians(30.0f)) * 10};
    ExpectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 10.0f});
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    cam->transform()->SetPosition({1, 2, 3});
    cam->transform()->SetEulerAngles({10, 40, 0});
    const Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, cam->transform()->forward());
    // The origin is one near-plane distance ahead of the camera, not at the camera itself.
    ExpectNear(centre.origin, cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane);

    const glm::vec3 target{-4, 0.5f, 12};
    const Ray r = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    // The dot product gives the distance along the ray to the point closest to the target, which
    // needs a direction of unit length. If that closest point equals the target, the ray passes
    // through it.
    const float along = glm::dot(target - r.origin, r.direction);
    ExpectNear(r.GetPoint(along), target, 2e-3f);
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPoints) {
    // The right half of a 1280 pixel screen starts at x = 640 and is 640 wide. Its centre is
    // therefore 640 + 0.5 * 640 = 960, and pixel 640 is viewport x = 0.
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_EQ(cam->pixelHeight(), 720);
    ExpectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 1}), {960, 360, 1});
    ExpectNear(cam->ScreenToViewportPoint({640, 0, 2}), {0, 0, 2});
}

TEST_F(CameraTest, ScreenSizeIsWholePixelsAndFollowsTheScreen) {
    // Zero and negative sizes are raised to one pixel, which keeps the aspect ratio from dividing
    // by zero.
    Screen::SetSize(0, -3);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::SetSize(801, 601);
    EXPECT_EQ(cam->pixelWidth(), 801);
    EXPECT_NEAR(cam->aspect(), 801.0f / 601.0f, 1e-6f);
}

TEST_F(CameraTest, ConversionsFollowEveryMoveAndSetting) {
    const glm::vec3 p{0, 0, 10};
    ExpectNear(cam->WorldToViewportPoint(p), {0.5f, 0.5f, 10});
    cam->transform()->SetPosition({0, 0, 5});
    EXPECT_NEAR(cam->WorldToViewportPoint(p).z, 5.0f, 1e-4f);
    auto* parent = GameObject::Create("Rig");
    // Reparenting keeps the world pose, so the camera stays at z = 5. The rig's move of 2 then
    // takes it to 7, which leaves a depth of 10 - 7 = 3.
    cam->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({0, 0, 2});  // moving the parent moves the view too
    EXPECT_NEAR(cam->WorldToViewportPoint(p).z, 3.0f, 1e-4f);
    const float before = cam->WorldToViewportPoint({1, 0, 10}).x;
    // At depth 3 the half width falls from about 3.08 to 1.43, so the point at x = 1 moves from
    // about 0.66 to 0.85.
    cam->fieldOfView = 30.0f;
    EXPECT_GT(cam->WorldToViewportPoint({1, 0, 10}).x, before);
    // A square screen narrows the view sideways while the vertical angle stays, so the same point
    // moves further out, to about 1.12.
    Screen::SetSize(720, 720);
    EXPECT_GT(cam->WorldToViewportPoint({1, 0, 10}).x, before + 0.05f);
}

TEST(CameraMain, PrefersTheTaggedEnabledCamera) {
    Runtime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);  // none tagged: any enabled camera
    auto* tagged = GameObject::Create("Main");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    main->SetEnabled(true);
    // Deactivating the object must count like disabling the component, although the camera itself
    // is still enabled.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
}

TEST(CameraMain, AllCamerasDrawInDepthOrder) {
    Runtime rt;
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    auto* c = GameObject::Create("C")->AddComponent<Camera>();
    // The lowest depth draws first. The tie between a and c is settled by creation order, so the
    // sort has to be stable.
    a->depth = 1, b->depth = -1, c->depth = 1;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST(RenderSystemInstall, HeadlessStartsWithScreenDefaultsAndOneSystem) {
    // The screen size is static and outlives a Runtime, so this odd size would remain if Install
    // did not reset it.
    Screen::SetSize(10, 10);
    Runtime rt;
    RenderSystem& a = RenderSystem::Install(rt);
    // A second Install on the same runtime returns the existing system instead of adding another.
    EXPECT_EQ(&RenderSystem::Install(rt), &a);
    EXPECT_EQ(RenderSystem::Current(), &a);
    EXPECT_FALSE(a.backend().drawsFrames());
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

}  // namespace
