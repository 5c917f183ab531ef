/*
 * Checks when components receive their callbacks, and in what order across nested, inactive,
 * disabled and destroyed objects. Recorder components append to a Journal that the tests compare
 * or count. Awake and OnEnable run inside the call that creates or activates, Start waits for a
 * frame, and Destroy takes effect at the end of one. Other tests cover delayed destroys, templates
 * and placing an instance under a parent.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {
class Spawner : public Component {
public:
    Spawner(Journal* j, Template t) : _j(j), _t(std::move(t)) {}
    void Awake() override {
        _j->Add("spawner.Awake.begin");
        // A nested instantiation while the outer one is still waking its own components; the begin
        // and end lines show what runs within it.
        Object::Instantiate(_t);
        _j->Add("spawner.Awake.end");
    }

private:
    Journal* _j;
    Template _t;
};
}  // namespace

TEST(Lifecycle, NestedInstantiationFromAwakeRunsInsideTheCall) {
    // Declared before the runtime, so it is destroyed after it: objects still alive at teardown
    // get their last callbacks then and write here.
    Journal j;
    Runtime rt;
    Template::Register("Inner", [&](GameObject& root) {
        root.AddComponent<Recorder>(&j, "inner");
        auto* child = GameObject::Create("child", root.transform());
        child->AddComponent<Recorder>(&j, "innerChild");
    });
    Template::Register("Outer", [&](GameObject& root) {
        root.AddComponent<Recorder>(&j, "outerA");
        root.AddComponent<Spawner>(&j, Template("Inner"));
        root.AddComponent<Recorder>(&j, "outerB");
    });
    j.Add("before");
    GameObject* outer = Object::Instantiate(Template("Outer"));
    j.Add("after");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(j.lines, (Lines{"before", "outerA.Awake", "outerA.OnEnable", "spawner.Awake.begin", "inner.Awake",
                              "inner.OnEnable", "innerChild.Awake", "innerChild.OnEnable", "spawner.Awake.end",
                              "outerB.Awake", "outerB.OnEnable", "after"}));
    j.lines.clear();
    rt.Frame(1 / 60.f);
    // Starts follow the order of waking, so the inner object's come before outerB's, though outerB
    // sits on the outer object.
    EXPECT_EQ(j.lines, (Lines{"outerA.Start", "inner.Start", "innerChild.Start", "outerB.Start"}));
}

TEST(Lifecycle, InactiveObjectsWakeWhenActivatedAndStartBeforeTheirFirstUpdate) {
    Journal j;
    Runtime rt;
    auto* g = GameObject::Create("g");
    // Switched off before the component is added, otherwise AddComponent would wake it at once.
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>(&j, "r");
    r->logUpdates = true;
    rt.Frame(0.016f);
    EXPECT_TRUE(j.lines.empty());
    g->SetActive(true);
    rt.Frame(0.016f);
    g->SetActive(false);
    rt.Frame(0.016f);
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateButKeepsItsStart) {
    Journal j;
    Runtime rt;
    auto* g = GameObject::Create("g");
    auto* r = g->AddComponent<Recorder>(&j, "r");
    // Awake and OnEnable already ran in AddComponent; Start has not, and stays owed until the
    // component is enabled again.
    r->SetEnabled(false);
    rt.RunFrames(3);
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    rt.RunFrames(2);
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "r.Start"), 1);
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndRunsChildrenFirst) {
    Journal j;
    Runtime rt;
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>(&j, "parent");
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>(&j, "child");
    Ref<GameObject> refParent(parent);
    Ref<Recorder> refChild(child->GetComponent<Recorder>());
    rt.Frame(0.016f);
    j.lines.clear();

    Object::Destroy(parent);
    EXPECT_TRUE(refParent);  // still there for the rest of this frame
    EXPECT_TRUE(refChild);
    rt.Frame(0.016f);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_EQ(refChild.get(), nullptr);
    EXPECT_EQ(j.lines, (Lines{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
}

TEST(Lifecycle, DestroyAfterScaledSecondsHoldsWhileTimeIsFrozen) {
    Runtime rt;
    Ref<GameObject> g(GameObject::Create("g"));
    Object::Destroy(g.get(), 0.5f);
    rt.RunFrames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(g);
    Time::timeScale = 0.0f;
    rt.RunFrames(100, 0.02f);
    EXPECT_TRUE(g);
    Time::timeScale = 1.0f;
    // 0.4 s before the freeze plus 6 x 0.02 = 0.12 s gives 0.52 s, past the 0.5 s asked for; the
    // 100 frozen frames add nothing.
    rt.RunFrames(6, 0.02f);
    EXPECT_FALSE(g);
}

TEST(Lifecycle, DestroyedComponentLeavesItsObject) {
    Journal j;
    Runtime rt;
    auto* g = GameObject::Create("g");
    auto* r = g->AddComponent<Recorder>(&j, "r");
    Object::Destroy(r);
    rt.Frame(0.016f);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(g->IsAlive());
    // Start is there although Destroy came first: the component lives through the frame and goes
    // at its end.
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, AfterRestoreHookRunsBeforeAwake) {
    struct Restored : Component {
        Journal* j;
        explicit Restored(Journal* jj) : j(jj) {}
        void OnAfterDeserialize() override { j->Add("restored"); }
        void Awake() override { j->Add("awake"); }
    };
    Journal j;
    Runtime rt;
    Template::Register("R", [&](GameObject& root) { root.AddComponent<Restored>(&j); });
    Object::Instantiate(Template("R"));
    EXPECT_EQ(j.lines, (Lines{"restored", "awake"}));
}

TEST(Lifecycle, UnknownTemplateIsAnErrorNotACrash) {
    Runtime rt;
    LogCapture log;
    EXPECT_EQ(Object::Instantiate(Template("Nope/none")), nullptr);
    EXPECT_TRUE(log.ContainsError("Nope/none"));
}

TEST(Lifecycle, InstantiateUnderAParentTakesAWorldPose) {
    Runtime rt;
    Template::Register("T", [](GameObject&) {});
    auto* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* g = Object::Instantiate(Template("T"), glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), parent->transform());
    EXPECT_NEAR(g->transform()->position().x, 1.0f, 1e-5f);
    // A world x of 1 under a parent at 10 makes the local x 1 - 10 = -9.
    EXPECT_NEAR(g->transform()->localPosition().x, -9.0f, 1e-5f);
    EXPECT_EQ(g->transform()->parent(), parent->transform());
}
