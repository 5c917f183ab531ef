/*
 * Checks that state kept per Runtime starts fresh in each run and cannot leak into the next. A run
 * is a Runtime's scope: its objects are torn down first, while the registry can still be reached,
 * and its registry entries after them. Most tests change something in one scope, let it end, then
 * look again with no runtime and in a new one. Things that outlive a run, such as actions,
 * controllers and static events, must not carry that run's state along.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTap.h"
#include "engine/core/Layers.h"
#include "engine/core/RuntimeEvent.h"
#include "engine/input/Cursor.h"
#include "engine/input/FingerTracking.h"
#include "engine/input/InputAction.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenButton.h"

using namespace engine;

namespace {

// Says when it goes, and whether its runtime's registry could still be reached then.
struct Tracked {
    // Null means the destructor records nothing. It also marks a fresh instance, since the test
    // sets it on the first run's object alone.
    Journal* journal = nullptr;
    ~Tracked() {
        // By the time an entry is destroyed the registry is expected to be out of reach, so the
        // plain "gone" is the line the test wants.
        if (journal) journal->Add(RuntimeRegistry::Current() ? "gone, registry current" : "gone");
    }
};

// Leaves the registry as it goes, like the engine's lists do.
struct Leaver : Component {
    Journal* journal = nullptr;
    void OnDestroy() override {
        auto* t = RuntimeRegistry::TryGet<Tracked>();
        journal->Add(t ? "left the registry" : "no registry");
    }
};

}  // namespace

TEST(RuntimeRegistry, EachRunMakesItsOwnOnFirstUseAndDropsItAfterItsObjects) {
    Journal j;
    // TryGet never creates an entry; with no runtime it simply returns null.
    EXPECT_EQ(RuntimeRegistry::TryGet<Tracked>(), nullptr);
    Tracked* first = nullptr;
    {
        Runtime rt;
        // The first call to Registry makes the entry, and later calls in the same run return the
        // same address.
        first = &rt.Registry<Tracked>();
        first->journal = &j;
        EXPECT_EQ(RuntimeRegistry::TryGet<Tracked>(), first);
        EXPECT_EQ(&rt.Registry<Tracked>(), first);
        GameObject::Create("leaver")->AddComponent<Leaver>()->journal = &j;
    }
    // The order matters: OnDestroy may still use the registry to sign off, and the entry goes only
    // afterwards.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"left the registry", "gone"}));
    EXPECT_EQ(RuntimeRegistry::TryGet<Tracked>(), nullptr);
    Runtime rt;
    // The field is compared rather than the address, because a new entry could be placed where the
    // old one stood.
    EXPECT_EQ(rt.Registry<Tracked>().journal, nullptr);  // made anew, not the last run's
}

TEST(RuntimeRegistry, EveryRunStartsCleanAndNoRunReadsTheDefaults) {
    // Owned by the test rather than by a run, so it is still alive, and was never disabled, when
    // its run ends.
    auto action = std::make_unique<InputAction>("Fire", InputActionType::Button, InputControlType::Button);
    int fingerCalls = 0;
    // Kept for the process, as content keeps a zombie's controller.
    const auto controller = AnimatorController::Builder("Kept").Bool("IsMove").Build();
    // Each clean function is called in three situations: inside the run that made the mess, where
    // it must return false, then with no runtime, then in a new run, where it must return true. It
    // therefore has to work without a runtime.
    struct Case {
        const char* name;
        std::function<void()> leaveBehind;  // in a run that then ends
        std::function<bool()> clean;
    };
    const Case cases[] = {
        {"cursor lock", [] { Cursor::lockState = CursorLockMode::Locked; },
         [] { return Cursor::lockState == CursorLockMode::None; }},
        {"cursor shown", [] { Cursor::visible = false; }, [] { return static_cast<bool>(Cursor::visible); }},
        {"finger tracking switch", [] { FingerTracking::Enable(); }, [] { return !FingerTracking::enabled(); }},
        {"finger subscriber without an owner",
         [&] { FingerTracking::onFingerDown.Subscribe([&](const Finger&) { ++fingerCalls; }); },
         [&] {
             // The counter is never reset and goes up while the subscriber is still there, so the
             // check compares with the count just before the raise.
             const int before = fingerCalls;
             FingerTracking::onFingerDown.Raise(Finger{});
             return !FingerTracking::onFingerDown.HasSubscribers() && fingerCalls == before;
         }},
        {"enabled action that outlives its run", [&] { action->Enable(); },
         [] { return InputAction::enabledCount() == 0; }},
        {"listener volume", [] { AudioListener::SetVolume(0.25f); }, [] { return AudioListener::volume() == 1.0f; }},
        {"transform changes",
         [] {
             GameObject::Create("moved")->transform()->SetLocalPosition({1, 2, 3});
         },
         [] { return Transform::changeCount() == 0; }},
        {"layer changes", [] { GameObject::Create("layered")->SetLayer(5); },
         [] { return GameObject::layerChangeCount() == 0; }},
        {"camera", [] { GameObject::Create("eye")->AddComponent<Camera>(); },
         [] { return Camera::main() == nullptr && Camera::allCameras().empty(); }},
        {"light", [] { GameObject::Create("sun")->AddComponent<Light>(); }, [] { return Light::main() == nullptr; }},
        {"canvas", [] { GameObject::Create("canvas")->AddComponent<Canvas>(); },
         [] { return Canvas::RootCanvasesInDrawOrder().empty(); }},
        {"on-screen button", [] { GameObject::Create("button")->AddComponent<OnScreenButton>(); },
         [] { return OnScreenButton::all().empty(); }},
        {"listener", [] { GameObject::Create("ears")->AddComponent<AudioListener>(); },
         [] { return AudioListener::current() == nullptr; }},
        {"gravity",
         [] {
             Physics::SetGravity({0.0f, -1.0f, 0.0f});
         },
         [] { return Physics::gravity() == glm::vec3(0.0f, -9.81f, 0.0f); }},
        {"queries hitting triggers", [] { Physics::SetQueriesHitTriggers(true); },
         [] { return !Physics::queriesHitTriggers() && !Physics::HitsTriggers(QueryTriggerInteraction::UseGlobal); }},
        {"layer name", [] { Layers::SetName(9, "Zombies"); },
         [] {
             // Both directions are checked, index to name and name to index, and the built-in name
             // of layer 0 must survive the reset.
             return Layers::Name(9).empty() && Layers::NameToLayer("Zombies") == -1 && Layers::Name(0) == "Default";
         }},
        {"collision matrix", [] { Physics::IgnoreLayerCollision(3, 7); },
         [] { return !Physics::GetIgnoreLayerCollision(3, 7) && !Physics::GetIgnoreLayerCollision(7, 3); }},
        {"a kept controller's reported mistake",
         [&] {
             auto* animator = GameObject::Create("zombie")->AddComponent<Animator>();
             animator->controller = controller;
             // The controller was built with "IsMove" alone, so setting "Missing" is a mistake
             // that gets reported. That uses up the first report for this run, and FirstReport
             // then returns false until the run is over.
             animator->SetBool("Missing", true);
         },
         // Reported again in the next run: what a run reported is that run's.
         [&] { return controller->FirstReport("parameter Missing"); }},
    };
    for (const Case& c : cases) {
        {
            Runtime rt;
            c.leaveBehind();
            // Without this check a row whose setup did nothing would pass the two checks below and
            // prove nothing.
            EXPECT_FALSE(c.clean()) << c.name << ": nothing was left behind to test";
        }
        // Checked between the runs, so the state must be back at its default when the old run
        // ends, not only when the next one starts.
        EXPECT_TRUE(c.clean()) << c.name << ", no runtime";
        Runtime next;
        EXPECT_TRUE(c.clean()) << c.name << ", next run";
    }
}

TEST(RuntimeRegistry, AnActionEnabledInAnEndedRunIsEnabledAgainInTheNext) {
    InputAction action("Jump", InputActionType::Button, InputControlType::Button);
    {
        Runtime rt;
        action.Enable();
        // Enabling is not counted per call: the second Enable leaves the count at 1.
        action.Enable();
        EXPECT_EQ(InputAction::enabledCount(), 1);
    }
    Runtime rt;
    EXPECT_EQ(InputAction::enabledCount(), 0);
    // The action was never disabled in the first run. If it still held itself to be enabled, this
    // call would be taken for a repeat and the count would stay at 0.
    action.Enable();
    EXPECT_EQ(InputAction::enabledCount(), 1);
    action.Disable();
    EXPECT_EQ(InputAction::enabledCount(), 0);
}

TEST(RuntimeRegistry, ARuntimeEventReachesOnlyTheSubscribersOfItsRun) {
    static RuntimeEvent<int> event;  // declared once for the process, like a module's
    std::vector<std::string> calls;
    // With no run there is nothing to hold the handler, so Subscribe returns id 0 and the raise
    // that follows reaches nobody.
    EXPECT_EQ(event.Subscribe([&](int v) { calls.push_back("no run " + std::to_string(v)); }), 0u);
    event.Raise(0);
    {
        Runtime rt;
        auto* owner = GameObject::Create("owner");
        event.Subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
        event.Subscribe(owner, [&](int v) { calls.push_back("owned " + std::to_string(v)); });
        event.Raise(1);
        Object::Destroy(owner);
        // The owner goes in this frame, so the raise of 2 reaches only the handler without an
        // owner.
        rt.Frame(0.0f);
        event.Raise(2);
    }
    Runtime rt;
    // The handler without an owner was never unsubscribed, yet it belonged to the first run, so
    // nothing is added for 3.
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "owned 1", "first 2"}));
}

TEST(RuntimeRegistry, AnAudioTapMadeWithoutARunSaysItRecordsNothing) {
    LogCapture log;
    // The tap has to be made before the runtime. Starting a run afterwards does not attach it, so
    // the event recorded below never reaches its entries.
    AudioTap tap;
    Runtime rt;
    AudioTap::Record({AudioEvent::Play, "Clip", "Speaker", 1.0f, 1.0f, false, 0.0, 0});
    EXPECT_TRUE(tap.Entries().empty());
    EXPECT_TRUE(log.ContainsError("An audio tap made with no runtime running records nothing"));
}
