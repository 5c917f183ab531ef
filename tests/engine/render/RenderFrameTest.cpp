/*
 * These tests look at the RenderFrame that the render system gathers from the scene, so drawing
 * can be checked without a window. BuildFrame collects cameras, renderers, light and settings into
 * views, batches of instances and effect triangles, and a backend that draws receives the same
 * structure once per frame. Most tests call BuildFrame directly and so see the scene as it was
 * just set up, with no time passed. RenderSettings is static, shared state, which the fog test
 * resets before and after its work.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

// Records the frames it is given, as a GL backend would receive them.
class RecordingBackend : public RenderBackend {
public:
    // The counter belongs to the test and must outlive the backend, because the render system
    // takes ownership of the backend and the test keeps no pointer to it.
    explicit RecordingBackend(int* frames) : _frames(frames) {}
    // Returning true is what makes the render system hand over frames.
    bool drawsFrames() const override { return true; }
    void Draw(const RenderFrame& frame) override {
        ++*_frames;
        last = frame;
    }
    // Being static, the last frame can be read without access to the backend object.
    static inline RenderFrame last;

private:
    int* _frames;
};

class RenderFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = &RenderSystem::Install(rt);
        auto* g = GameObject::Create("Camera");
        g->SetTag("MainCamera");
        cam = g->AddComponent<Camera>();
    }
    // The default colour is opaque white, so a renderer goes into an opaque batch unless the
    // caller passes an alpha below one.
    MeshRenderer* Add(PrimitiveType type, glm::vec3 at, glm::vec4 color = glm::vec4(1)) {
        auto* g = GameObject::Create("m");
        g->transform()->SetPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = type;
        r->color = color;
        return r;
    }
    Runtime rt;
    RenderSystem* system = nullptr;
    Camera* cam = nullptr;
};

TEST_F(RenderFrameTest, OneBatchPerShapeWhateverTheCount) {
    // The capsules form 20 rows of 25, with x from -12 to 12 and z from 20 to 39. The view is
    // about 20 wide to each side at z = 20, so none are culled and the count of 500 is exact.
    for (int i = 0; i < 500; ++i) Add(PrimitiveType::Capsule, {float(i % 25) - 12, 0, 20 + float(i / 25)});
    for (int i = 0; i < 20; ++i) Add(PrimitiveType::Cube, {float(i) * 0.5f - 5, -1, 15});
    Add(PrimitiveType::Cube, {0, 0, 12}, {1, 0, 0, 0.5f});  // see-through: drawn after the opaque ones
    Add(PrimitiveType::Sphere, {0, 0, -30});                 // behind: culled

    const RenderFrame frame = system->BuildFrame();
    ASSERT_EQ(frame.views.size(), 1u);
    const auto& batches = frame.views[0].batches;
    // Two cube batches are expected besides the capsules: the see-through cube shares its mesh
    // with the others but may not join their batch, because it has to be blended over them. The
    // sphere adds no batch.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].mesh, PrimitiveType::Capsule);
    EXPECT_EQ(batches[0].instances.size(), 500u);
    EXPECT_EQ(batches[1].mesh, PrimitiveType::Cube);
    EXPECT_EQ(batches[1].instances.size(), 20u);
    EXPECT_TRUE(batches[2].transparent);
    EXPECT_EQ(batches[2].instances.size(), 1u);
    EXPECT_FLOAT_EQ(batches[2].instances[0].color.a, 0.5f);
}

TEST_F(RenderFrameTest, InstancesCarryTheWorldMatrix) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 1, 10});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    child->AddComponent<MeshRenderer>();
    const auto frame = system->BuildFrame();
    // at() throws when a view, batch or instance is absent, so the test fails cleanly instead of
    // reading past the end.
    const glm::mat4 m = frame.views.at(0).batches.at(0).instances.at(0).model;
    // The child sits at (0, 1, 10) + 2 * (1, 0, 0) = (2, 1, 10). The parent's scale also doubles
    // the half size to 1, so the cube's upper corner is at (3, 2, 11).
    const glm::vec4 corner = m * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_NEAR(corner.x, 3.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 11.0f, 1e-5f);
}

TEST_F(RenderFrameTest, LightAmbientFogAndSkyReachTheFrame) {
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // pitched fully down
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f};
    // Colour and intensity are multiplied before they reach the frame: red gives 1 * 2 = 2 and
    // blue 0.25 * 2 = 0.5. Values above one are kept.
    light->intensity = 2;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.05f;
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    // The viewport is in pixels, so half of the default 1280 by 720 screen becomes 640 by 360.
    cam->rect = {0, 0, 0.5f, 0.5f};

    const auto frame = system->BuildFrame();
    EXPECT_NEAR(frame.lightDirection.y, -1.0f, 1e-5f);
    EXPECT_NEAR(frame.lightColor.x, 2.0f, 1e-6f);
    EXPECT_NEAR(frame.lightColor.z, 0.5f, 1e-6f);
    EXPECT_TRUE(frame.fog);
    EXPECT_EQ(frame.fogMode, static_cast<int>(FogMode::Exponential));
    EXPECT_EQ(frame.views.at(0).clearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(frame.views.at(0).viewport, (std::array<int, 4>{0, 0, 640, 360}));
}

TEST_F(RenderFrameTest, LinesTrailsAndParticlesBecomeBlendedTriangles) {
    auto* lineObj = GameObject::Create("line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    // Three points make two segments.
    line->positions = {{0, 0, 5}, {1, 0, 5}, {2, 1, 6}};
    auto* fx = GameObject::Create("fx");
    fx->transform()->SetPosition({0, 0, 8});
    auto* burst = fx->AddComponent<ParticleBurst>();
    burst->settings.count = 7;
    // No frame runs between Play and BuildFrame, so the seven particles are still alive when the
    // triangles are made. The total is (2 + 7) * 6 = 54 vertices.
    burst->Play();

    const auto frame = system->BuildFrame();
    // Two segments of the line and seven squares, two triangles each.
    EXPECT_EQ(frame.views.at(0).effects.size(), (2u + 7u) * 6u);
}

TEST_F(RenderFrameTest, TheBackendGetsAFrameOnlyWhenItDraws) {
    int frames = 0;
    system->SetBackend(std::make_unique<RecordingBackend>(&frames));
    Add(PrimitiveType::Cube, {0, 0, 5});
    // Frames reach the backend through the runtime's own loop here, one for each step, with no
    // call to BuildFrame by the test.
    rt.RunFrames(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(RecordingBackend::last.views.at(0).batches.at(0).instances.size(), 1u);
    system->SetBackend(nullptr);  // back to the null renderer
    rt.RunFrames(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(RenderFrameTest, PhysicsOutlinesOnlyWhenAskedFor) {
    // The outlines come from the physics world, which has to be among the runtime's systems before
    // there is something to draw.
    rt.AddSystem(std::make_unique<PhysicsWorld>());
    auto* box = GameObject::Create("box");
    box->transform()->SetPosition({0, 0, 6});
    // The object has a collider but no renderer, so effects that appear later can come only from
    // the debug outlines.
    box->AddComponent<BoxCollider>();
    EXPECT_TRUE(system->BuildFrame().views.at(0).effects.empty());
    system->drawPhysicsDebug = true;
    EXPECT_GE(system->BuildFrame().views.at(0).effects.size(), 12u * 6u);  // a box has twelve edges
}

TEST(FogFactor, FadesByModeAndDistance) {
    // The settings are static and may carry values from an earlier test, so this one starts and
    // ends with a reset.
    RenderSettings::Reset();
    EXPECT_EQ(RenderSettings::FogFactor(1000.0f), 1.0f);  // fog off
    RenderSettings::fog = true;
    // Linear fog gives (20 - 15) / (20 - 10) = 0.5 halfway. Equal start and end distances must
    // give 0 beyond them instead of a division by zero. The exponential modes agree where density
    // * distance is 1. At distance 20 the squared mode has (0.1 * 20)² = 4, hence exp(-4).
    struct Case {
        FogMode mode;
        float density, start, end, distance, expected;
    } cases[] = {
        {FogMode::Linear, 0, 10, 20, 5, 1.0f},   {FogMode::Linear, 0, 10, 20, 15, 0.5f},
        {FogMode::Linear, 0, 10, 20, 25, 0.0f},  {FogMode::Linear, 0, 10, 10, 11, 0.0f},
        {FogMode::Exponential, 0.1f, 0, 0, 10, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.1f, 0, 0, 10, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.1f, 0, 0, 20, std::exp(-4.0f)},
    };
    for (const auto& c : cases) {
        RenderSettings::fogMode = c.mode;
        RenderSettings::fogDensity = c.density;
        RenderSettings::fogStartDistance = c.start;
        RenderSettings::fogEndDistance = c.end;
        EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.expected, 1e-5f) << static_cast<int>(c.mode) << " " << c.distance;
    }
    RenderSettings::Reset();
}

}  // namespace
