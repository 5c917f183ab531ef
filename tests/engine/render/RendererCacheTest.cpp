// Renderers keep their world matrix and bounds between frames and only watched renderers are
// tested each frame: every change that moves, hides or removes one must show at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Overriding the two callbacks is what makes a renderer on the same object watched, so the render
// system tests it each frame. The log belongs to the test and gathers the messages of several
// listeners in the order they fire.
class Listener : public Component {
public:
    explicit Listener(std::vector<std::string>* log) : _log(log) {}
    void OnBecameVisible() override { _log->push_back(gameObject()->name() + " visible"); }
    void OnBecameInvisible() override { _log->push_back(gameObject()->name() + " invisible"); }

private:
    std::vector<std::string>* _log;
};

// Overrides nothing the render system looks for.
class Bystander : public Component {};

// The label and axis number go into the message because the caller runs many cases through the
// same lines.
void ExpectBounds(const MeshRenderer* r, glm::vec3 center, glm::vec3 extents, const std::string& what) {
    const Bounds b = r->bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], center[i], 1e-4f) << what << " centre " << i;
        EXPECT_NEAR(b.extents[i], extents[i], 1e-4f) << what << " extents " << i;
    }
}

// The camera stays at the origin looking along +z unless a test changes it, so a cube with
// positive z near the axis is in view and one with negative z is behind.
class RendererCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSystem::Install(rt);
        auto* g = GameObject::Create("Camera");
        g->SetTag("MainCamera");
        cam = g->AddComponent<Camera>();
    }
    // The position is local, so with a parent it is an offset from that parent. Passing false for
    // listen leaves the renderer unwatched, which changes when isVisible is worked out.
    MeshRenderer* Cube(const std::string& name, glm::vec3 at, Transform* parent = nullptr, bool listen = true) {
        auto* g = GameObject::Create(name, parent);
        g->transform()->SetLocalPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        if (listen) g->AddComponent<Listener>(&log);
        return r;
    }
    void Frame() { rt.Frame(1.0f / 60); }

    Runtime rt;
    Camera* cam = nullptr;
    std::vector<std::string> log;
};

// The chain root, mid, cube lets a change two levels up be tested as well as changes to the
// renderer itself.
TEST_F(RendererCacheTest, BoundsFollowEveryChangeAboveAndOfTheRenderer) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    MeshRenderer* r = Cube("cube", {1, 0, 0}, mid->transform());
    auto* other = GameObject::Create("other");
    other->transform()->SetPosition({0, 5, 0});
    ExpectBounds(r, {1, 0, 0}, {0.5f, 0.5f, 0.5f}, "as made");

    struct Case {
        const char* what;
        std::function<void()> change;
        glm::vec3 center, extents;
    };
    // The cases build on one another: each starts from the pose the previous one left, so they
    // can't be reordered or removed without working out the later numbers again.
    const Case cases[] = {
        {"own local move",
         [&] {
             r->transform()->SetLocalPosition({2, 0, 0});
         },
         {2, 0, 0},
         {0.5f, 0.5f, 0.5f}},
        {"root moved",
         [&] {
             root->transform()->SetPosition({0, 0, 10});
         },
         {2, 0, 10},
         {0.5f, 0.5f, 0.5f}},
        {"middle rescaled",
         [&] {
             // The cube's local x of 2 is doubled to 4, and its half width of 0.5 to 1.
             mid->transform()->SetLocalScale({2, 1, 1});
         },
         {4, 0, 10},
         {1, 0.5f, 0.5f}},
        {"middle turned",
         [&] {
             // A quarter turn about y sends +x to -z, so the offset of 4 now counts against the
             // root's z: 10 - 4 = 6. The doubled half width moves from x to z in the same way.
             mid->transform()->SetLocalEulerAngles({0, 90, 0});
         },
         {0, 0, 6},
         {0.5f, 0.5f, 1}},
        {"own scale",
         [&] {
             // The cube's y axis is not affected by the turn above it, so its half height is
             // simply 0.5 * 4 = 2.
             r->transform()->SetLocalScale({1, 4, 1});
         },
         {0, 0, 6},
         {0.5f, 2, 1}},
        {"reparented, world pose kept",
         [&] { r->transform()->SetParent(other->transform()); },
         {0, 0, 6},
         {0.5f, 2, 1}},
        {"new parent moved",
         [&] {
             // The new parent stands at y = 5, so the cube's local y became -5 when its world pose
             // was kept. Raising the parent to 6 gives y = 1. In the next case the local pose
             // becomes the world pose, which explains the -5 there.
             other->transform()->SetPosition({0, 6, 0});
         },
         {0, 1, 6},
         {0.5f, 2, 1}},
        {"to the root, local pose kept", [&] { r->transform()->SetParent(nullptr, false); }, {0, -5, 6}, {0.5f, 2, 1}},
        {"mesh swapped", [&] { r->mesh = PrimitiveType::Capsule; }, {0, -5, 6}, {0.5f, 4, 1}},
    };
    for (const Case& c : cases) {
        // The old matrix and bounds are cached before each change.
        r->bounds();
        // The next check reads the bounds with no frame in between, so a stale cache can't be
        // hidden by a per-frame refresh.
        c.change();
        ExpectBounds(r, c.center, c.extents, c.what);
        // This works the bounds out again from the mesh and the transform, so the cached ones are
        // compared with a fresh result as well as with the numbers in the table.
        const Bounds fresh = PrimitiveMesh::LocalBounds(r->mesh).Transformed(r->transform()->localToWorldMatrix());
        EXPECT_NEAR(glm::distance(fresh.center, r->bounds().center), 0.0f, 1e-5f) << c.what;
        // The matrices are compared exactly, since a cached copy of an unchanged matrix has no
        // reason to differ by even a rounding error.
        EXPECT_EQ(r->worldMatrix(), r->transform()->localToWorldMatrix()) << c.what;
    }
}

TEST_F(RendererCacheTest, APoseSetByTheRuntimeOnInstantiateIsSeen) {
    // The builder runs before the runtime places the new object, so the matrices it caches belong
    // to the pose before placement.
    Template::Register("Boxes/box", [](GameObject& root) {
        root.AddComponent<MeshRenderer>();
        root.transform()->localToWorldMatrix();  // a builder that looks at its pose caches it
        auto* child = GameObject::Create("child", root.transform());
        child->transform()->SetLocalPosition({0, 1, 0});
        child->AddComponent<MeshRenderer>();
        child->transform()->localToWorldMatrix();
    });
    // Placing the root must also discard the child's cached matrix: its offset (0, 1, 0) then
    // gives (3, 1, 7). The quaternion lists w first, so this one means no rotation.
    GameObject* g = Object::Instantiate(Template("Boxes/box"), glm::vec3(3, 0, 7), glm::quat(1, 0, 0, 0));
    ExpectBounds(g->GetComponent<MeshRenderer>(), {3, 0, 7}, {0.5f, 0.5f, 0.5f}, "root");
    ExpectBounds(g->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>(), {3, 1, 7}, {0.5f, 0.5f, 0.5f},
                 "child");
}

// A watched renderer keeps the answer of the last per-frame test, which keeps isVisible in step
// with the callbacks.
TEST_F(RendererCacheTest, AMovedWatchedRendererFlipsOnTheNextFrame) {
    auto* holder = GameObject::Create("holder");
    MeshRenderer* r = Cube("cube", {0, 0, 10}, holder->transform());
    Frame();
    ASSERT_TRUE(r->isVisible());
    // The cube's offset of 10 puts it at z = -20.
    holder->transform()->SetPosition({0, 0, -30});  // the parent takes it behind the camera
    EXPECT_TRUE(r->isVisible());                    // still the last frame's answer
    Frame();
    EXPECT_FALSE(r->isVisible());
    // The scale also stretches the cube's offset: -30 + 10 * 10 = 70, with a half depth of 5. The
    // holder's position is untouched, so a change of scale alone has to trigger the new test.
    holder->transform()->SetLocalScale({1, 1, 10});  // stretched back into the view, not moved
    Frame();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"cube visible", "cube invisible", "cube visible"}));
}

// Three ways of leaving are covered: through a deactivated parent, by deactivating the object
// itself, and by destruction. The third cube has no listener, so the watched and unwatched paths
// are both tested.
TEST_F(RendererCacheTest, DeactivatedOrDestroyedRenderersAreForgottenAtOnce) {
    auto* holder = GameObject::Create("holder");
    MeshRenderer* inner = Cube("inner", {0, 0, 10}, holder->transform());
    MeshRenderer* doomed = Cube("doomed", {1, 0, 10});
    MeshRenderer* quiet = Cube("quiet", {-1, 0, 10}, nullptr, false);
    Frame();
    ASSERT_TRUE(inner->isVisible() && doomed->isVisible() && quiet->isVisible());

    holder->SetActive(false);
    quiet->gameObject()->SetActive(false);
    // These answers must change without a frame, although a watched renderer otherwise waits for
    // the next test.
    EXPECT_FALSE(inner->isVisible());
    EXPECT_FALSE(quiet->isVisible());
    Object::Destroy(doomed->gameObject());
    Frame();
    EXPECT_TRUE(Renderer::enabledRenderers().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"inner visible", "doomed visible"}));  // no goodbyes

    holder->SetActive(true);  // back where it was: seen again after a test, with a callback
    quiet->gameObject()->SetActive(true);
    // Being active again is not enough. The earlier answer was dropped, so both report false until
    // a frame has tested them.
    EXPECT_FALSE(inner->isVisible());
    EXPECT_FALSE(quiet->isVisible());
    Frame();
    EXPECT_TRUE(inner->isVisible());
    EXPECT_TRUE(quiet->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"inner visible", "doomed visible", "inner visible"}));
}

// Without a listener there is no per-frame result to keep, so isVisible compares the current
// bounds with the view and mask of the last test when it is asked.
TEST_F(RendererCacheTest, UnwatchedRenderersAnswerAgainstTheLastView) {
    MeshRenderer* r = Cube("plain", {0, 0, 10}, nullptr, false);
    // A second component that lacks the visibility callbacks must not turn the renderer into a
    // watched one.
    r->gameObject()->AddComponent<Bystander>();
    EXPECT_FALSE(r->isVisible());  // no test has run since it was enabled
    Frame();
    EXPECT_TRUE(r->isVisible());
    r->transform()->SetPosition({0, 0, -10});
    // No frame has run since the move, so this answer was worked out on request.
    EXPECT_FALSE(r->isVisible());
    r->gameObject()->SetLayer(3);
    r->transform()->SetPosition({0, 0, 10});
    // The camera now excludes the cube's layer, but the mask in use is the one stored by the last
    // frame.
    cam->cullingMask = ~LayerMask::Of(3);
    EXPECT_TRUE(r->isVisible());  // the mask of the last test
    Frame();
    EXPECT_FALSE(r->isVisible());
    cam->SetEnabled(false);
    // The mask is opened again so that the missing camera is the one remaining reason for the cube
    // to be unseen.
    cam->cullingMask = LayerMask::All();
    Frame();
    EXPECT_FALSE(r->isVisible());  // no camera, nothing seen
    EXPECT_TRUE(log.empty());
}

TEST_F(RendererCacheTest, ListenersAddedOrRemovedLaterAreHeardFromTheNextChange) {
    MeshRenderer* seen = Cube("seen", {0, 0, 10}, nullptr, false);
    MeshRenderer* hidden = Cube("hidden", {0, 0, -10}, nullptr, false);
    Frame();
    ASSERT_TRUE(seen->isVisible());

    // Already in view: a new listener hears nothing until the state changes.
    Listener* onSeen = seen->gameObject()->AddComponent<Listener>(&log);
    // This listener joins a renderer that is out of view, so it too has nothing to report in the
    // first frame.
    hidden->gameObject()->AddComponent<Listener>(&log);
    Frame();
    EXPECT_TRUE(log.empty());
    hidden->transform()->SetPosition({0, 0, 12});
    seen->transform()->SetPosition({0, 0, -12});
    Frame();
    // The hidden cube was moved first, yet it is reported second, so the callbacks don't follow
    // the order of the moves.
    EXPECT_EQ(log, (std::vector<std::string>{"seen invisible", "hidden visible"}));

    // The frame that follows completes the removal before the cube moves back. From then on the
    // renderer is unwatched.
    Object::Destroy(onSeen);
    Frame();
    seen->transform()->SetPosition({0, 0, 10});
    Frame();
    EXPECT_EQ(log.size(), 2u);       // nobody left to hear it
    EXPECT_TRUE(seen->isVisible());  // yet it still answers
}

}  // namespace
