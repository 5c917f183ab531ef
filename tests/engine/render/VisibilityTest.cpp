/*
 * These tests follow the visible and invisible callbacks through whole frames. A frame compares
 * each watched renderer with the camera's view and mask, stores the answer and calls the
 * components on its object when that answer flips. The tests read the shared log to see which
 * calls came and in what order. Disabling a renderer clears the stored answer silently, so a later
 * return counts as a new appearance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// It logs under its own component name. With destroyOnHide set, it asks for its object's
// destruction from inside the callback, while the render system is still handling visibility.
class Watcher : public Component {
public:
    explicit Watcher(std::vector<std::string>* log) : _log(log) {}
    void OnBecameVisible() override { _log->push_back(name() + " visible"); }
    void OnBecameInvisible() override {
        // The entry is written before the destruction is requested, while the name can still be
        // read.
        _log->push_back(name() + " invisible");
        if (destroyOnHide) Object::Destroy(gameObject());
    }
    bool destroyOnHide = false;

private:
    std::vector<std::string>* _log;
};

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSystem::Install(rt);
        auto* g = GameObject::Create("Camera");
        g->SetTag("MainCamera");
        cam = g->AddComponent<Camera>();
    }
    MeshRenderer* Cube(const std::string& name, glm::vec3 at) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        auto* w = g->AddComponent<Watcher>(&log);
        // The log entries use the component's name, so it has to be set here before a frame can
        // fire a callback.
        w->SetName(name);
        return r;
    }
    Runtime rt;
    Camera* cam = nullptr;
    std::vector<std::string> log;
};

TEST_F(VisibilityTest, CallbacksFireOnceWhenTheStateFlips) {
    MeshRenderer* r = Cube("cube", {0, 0, 10});
    EXPECT_FALSE(r->isVisible());
    // Three frames give one log entry, because a callback reports a change and not a state.
    rt.RunFrames(3);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"cube visible"}));

    r->transform()->SetPosition({0, 0, -10});  // behind the camera
    rt.RunFrames(3);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"cube visible", "cube invisible"}));

    // The cube stays where it is, so the test must also run again when just the camera turns.
    cam->transform()->SetEulerAngles({0, 180, 0});  // turn round to face it
    rt.Frame(1.0f / 60);
    EXPECT_EQ(log.back(), "cube visible");
}

TEST_F(VisibilityTest, BoundsReachingIntoTheViewCount) {
    // The centre is behind the camera, so a test of the position alone would miss this cube.
    MeshRenderer* r = Cube("big", {0, 0, -2});
    r->transform()->SetLocalScale({1, 1, 6});  // from -5 to +1: pokes past the near plane
    rt.Frame(1.0f / 60);
    EXPECT_TRUE(r->isVisible());
}

TEST_F(VisibilityTest, MaskDisabledComponentsAndMissingCameraHideNothingWrongly) {
    MeshRenderer* masked = Cube("masked", {0, 0, 10});
    masked->gameObject()->SetLayer(5);
    cam->cullingMask = ~LayerMask::Of(5);
    MeshRenderer* quiet = Cube("quiet", {1, 0, 10});
    // The watcher is disabled but its renderer is not, so visibility is still worked out and just
    // the callback is withheld.
    quiet->GetComponent<Watcher>()->SetEnabled(false);
    rt.Frame(1.0f / 60);
    EXPECT_FALSE(masked->isVisible());
    EXPECT_TRUE(quiet->isVisible());
    // The two cubes are silent for different reasons: the masked one was not seen, and the quiet
    // one has a disabled watcher.
    EXPECT_TRUE(log.empty());

    cam->SetEnabled(false);  // no camera: nothing is seen
    quiet->GetComponent<Watcher>()->SetEnabled(true);
    rt.Frame(1.0f / 60);
    EXPECT_FALSE(quiet->isVisible());
    // The masked cube was already unseen, so losing the camera is no change for it and adds no
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"quiet invisible"}));
}

TEST_F(VisibilityTest, DisablingForgetsWithoutCallbackAndReEnablingSeesAgain) {
    MeshRenderer* r = Cube("cube", {0, 0, 10});
    rt.Frame(1.0f / 60);
    r->SetEnabled(false);
    rt.Frame(1.0f / 60);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"cube visible"}));
    r->SetEnabled(true);
    rt.Frame(1.0f / 60);
    // The second entry shows that disabling cleared the stored state. Had it been kept, the cube
    // would have come back with no change to report.
    EXPECT_EQ(log, (std::vector<std::string>{"cube visible", "cube visible"}));
}

// Five objects ask to be destroyed in the same round of callbacks, which must neither skip a
// neighbour nor touch one that is gone.
TEST_F(VisibilityTest, ACallbackMayDestroyItsObject) {
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 5; ++i) cubes.push_back(Cube("c" + std::to_string(i), {float(i), 0, 10}));
    for (auto* c : cubes) c->GetComponent<Watcher>()->destroyOnHide = true;
    rt.Frame(1.0f / 60);
    cam->transform()->SetEulerAngles({0, 180, 0});
    rt.Frame(1.0f / 60);
    // Five appearances and five disappearances make ten, so no cube was skipped.
    EXPECT_EQ(log.size(), 10u);
    EXPECT_TRUE(Renderer::enabledRenderers().empty());
    // One more frame shows that nothing still refers to the destroyed renderers.
    rt.Frame(1.0f / 60);
}

TEST_F(VisibilityTest, ManyRenderersComeAndGo) {
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 200; ++i) cubes.push_back(Cube("z", {float(i % 20) - 10, 0, 20 + float(i / 20)}));
    // The cubes with even numbers go before the first frame has run, which leaves gaps throughout
    // the list of renderers. The 100 with odd numbers must still be registered and tested.
    for (int i = 0; i < 200; i += 2) Object::Destroy(cubes[i]->gameObject());
    rt.Frame(1.0f / 60);
    EXPECT_EQ(Renderer::enabledRenderers().size(), 100u);
    for (int i = 1; i < 200; i += 2) EXPECT_TRUE(cubes[i]->isVisible()) << i;
}

// Play is not called, so there are no particles to take bounds from. The burst must then count as
// being at its object's position, 5 m in front of the camera.
TEST_F(VisibilityTest, AnEmptyParticleBurstIsSeenWhereItStands) {
    auto* g = GameObject::Create("fx");
    g->transform()->SetPosition({0, 0, 5});
    auto* burst = g->AddComponent<ParticleBurst>();
    rt.Frame(1.0f / 60);
    EXPECT_TRUE(burst->isVisible());
}

}  // namespace
