#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Recorder.h"

using namespace engine;

namespace {

// Throws from the one callback it is told to; counts its Updates otherwise.
class Thrower : public Component {
public:
    explicit Thrower(std::string in) : _in(std::move(in)) {}
    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void Start() override { Maybe("Start"); }
    void Update() override {
        ++updates;
        Maybe("Update");
    }
    void LateUpdate() override { Maybe("LateUpdate"); }
    void FixedUpdate() override { Maybe("FixedUpdate"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    int updates = 0;

private:
    void Maybe(const char* callback) {
        if (_in == callback) throw std::runtime_error(std::string("boom in ") + callback);
    }
    std::string _in;
};

// A throw in game code ends that one callback: it is logged with the object and the callback,
// the other components still run, and the frames go on.
TEST(ThrowingCallback, IsLoggedAndTheFrameGoesOn) {
    for (const char* callback :
         {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(callback);
        Journal j;  // outlives the runtime, whose end still calls the recorder
        LogCapture log;
        Runtime rt;
        auto* bad = GameObject::Create("bad");
        auto* thrower = bad->AddComponent<Thrower>(callback);
        auto* good = GameObject::Create("good")->AddComponent<Recorder>(&j, "good");
        rt.RunFrames(3, 0.02f);
        EXPECT_EQ(good->updates, 3);
        EXPECT_GE(thrower->updates, 2);
        Object::Destroy(bad);  // OnDisable, OnDestroy
        rt.RunFrames(2, 0.02f);
        EXPECT_EQ(good->updates, 5);
        EXPECT_TRUE(log.ContainsError(std::string("Exception in ") + callback + " of \"bad\": boom in " + callback));
    }
}

TEST(ThrowingCallback, ABuilderThatThrowsLeavesWhatItBuiltAndTheLoadCompletes) {
    Runtime rt;
    LogCapture log;
    SceneManager::RegisterScene("Broken", [](Scene&) {
        GameObject::Create("made before the throw");
        throw std::runtime_error("no more");
    });
    Template::Register("Things/Broken", [](GameObject& root) {
        root.AddComponent<Thrower>("");
        throw std::runtime_error("half built");
    });
    auto op = SceneManager::LoadSceneAsync("Broken");
    ASSERT_NE(op, nullptr);
    rt.RunFrames(2, 0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(rt.FindGameObject("made before the throw"), nullptr);
    EXPECT_TRUE(log.ContainsError("Exception in the builder of the scene \"Broken\": no more"));

    GameObject* made = Object::Instantiate(Template("Things/Broken"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<Thrower>(), nullptr);
    EXPECT_TRUE(log.ContainsError("half built"));
}

}  // namespace
