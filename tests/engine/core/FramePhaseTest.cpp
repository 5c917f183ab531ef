/*
 * Checks the order in which a frame calls engine systems, component callbacks, routines, deferred
 * destroys and a scene load. Fake systems and a witness component write into one Journal, so the
 * lines show how they interleave as well as who was called. The tests compare the whole journal
 * with an expected list, which makes an extra, missing or swapped call fail alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Recorder.h"

using namespace engine;

namespace {

std::string SlotName(SystemSlot slot) {
    switch (slot) {
        case SystemSlot::Input: return "input";
        case SystemSlot::Physics: return "physics";
        case SystemSlot::Animation: return "animation";
        case SystemSlot::Navigation: return "navigation";
        case SystemSlot::Audio: return "audio";
        case SystemSlot::UI: return "ui";
        case SystemSlot::Render: return "render";
    }
    return "?";
}

// Writes each hook it receives as "<slot>.<hook>".
class HookRecorder : public EngineSystem {
public:
    HookRecorder(Journal* j, SystemSlot slot) : _j(j), _slot(slot) {}
    SystemSlot slot() const override { return _slot; }
    void EarlyStep() override { Add("Early"); }
    void FixedStep(float) override { Add("Fixed"); }
    void LateStep(float) override { Add("Late"); }
    void RenderStep() override { Add("Render"); }
    void SceneActivated(Scene&) override { Add("SceneActivated"); }

private:
    void Add(const std::string& hook) { _j->Add(SlotName(_slot) + "." + hook); }
    Journal* _j;
    SystemSlot _slot;
};

// The journal must be set before the first frame, because the callbacks use it unchecked. Awake
// and OnEnable are not overridden, so adding the component does not need it yet.
struct FrameWitness : Component {
    Journal* j = nullptr;
    void FixedUpdate() override { j->Add("FixedUpdate"); }
    void Update() override { j->Add("Update"); }
    void LateUpdate() override { j->Add("LateUpdate"); }
    void OnDestroy() override { j->Add("OnDestroy"); }
    Routine NextFrames() {
        for (;;) {
            co_await NextFrame();
            // Written after the wait, so starting the routine writes nothing and the line marks a
            // resume.
            j->Add("routine.NextFrame");
        }
    }
    Routine EndOfFrames() {
        for (;;) {
            co_await EndOfFrame();
            j->Add("routine.EndOfFrame");
        }
    }
};

// The expected lists are built in this order, so it must match the order in which the runtime
// steps its slots.
const SystemSlot kAllSlots[] = {SystemSlot::Input, SystemSlot::Physics, SystemSlot::Animation, SystemSlot::Navigation,
                                SystemSlot::Audio, SystemSlot::UI,      SystemSlot::Render};

}  // namespace

TEST(FramePhases, SystemsAddedInReverseStillStepPhaseByPhaseInSlotOrder) {
    Runtime rt;
    Journal j;
    // Added last slot first, so a runtime that stepped systems in the order they were added would
    // fail.
    for (auto it = std::rbegin(kAllSlots); it != std::rend(kAllSlots); ++it)
        rt.AddSystem(std::make_unique<HookRecorder>(&j, *it));
    auto* w = GameObject::Create("witness")->AddComponent<FrameWitness>();
    w->j = &j;
    rt.Frame(0.02f);  // Start runs; the routines begin from the next frame
    w->StartCoroutine(w->NextFrames());
    w->StartCoroutine(w->EndOfFrames());
    auto* doomed = GameObject::Create("doomed")->AddComponent<FrameWitness>();
    doomed->j = &j;
    doomed->SetEnabled(false);  // only its OnDestroy speaks
    // Queued here, between frames, and carried out at the end of the next one, after the
    // end-of-frame routines.
    Object::Destroy(doomed->gameObject());
    j.lines.clear();

    rt.Frame(0.02f);  // exactly one fixed step

    std::vector<std::string> expected;
    for (SystemSlot s : kAllSlots) expected.push_back(SlotName(s) + ".Early");
    expected.push_back("FixedUpdate");
    for (SystemSlot s : kAllSlots) expected.push_back(SlotName(s) + ".Fixed");
    expected.push_back("Update");
    expected.push_back("routine.NextFrame");
    expected.push_back("LateUpdate");
    for (SystemSlot s : kAllSlots) expected.push_back(SlotName(s) + ".Late");
    for (SystemSlot s : kAllSlots) expected.push_back(SlotName(s) + ".Render");
    expected.push_back("routine.EndOfFrame");
    expected.push_back("OnDestroy");
    EXPECT_EQ(j.lines, expected);

    j.lines.clear();
    rt.RegisterScene("Next", nullptr);
    // A request only: the old scene stays through the next frame, so its witness still updates
    // before it goes.
    rt.RequestLoad(rt.SceneIndex("Next"));
    rt.Frame(0.0f);  // no fixed step; the load comes last and takes the witness with the old scene
    std::vector<std::string> loaded;
    for (SystemSlot s : kAllSlots) loaded.push_back(SlotName(s) + ".Early");
    loaded.push_back("Update");
    loaded.push_back("routine.NextFrame");
    loaded.push_back("LateUpdate");
    for (SystemSlot s : kAllSlots) loaded.push_back(SlotName(s) + ".Late");
    for (SystemSlot s : kAllSlots) loaded.push_back(SlotName(s) + ".Render");
    loaded.push_back("routine.EndOfFrame");
    loaded.push_back("OnDestroy");
    for (SystemSlot s : kAllSlots) loaded.push_back(SlotName(s) + ".SceneActivated");
    EXPECT_EQ(j.lines, loaded);
}

TEST(FramePhases, ASecondSystemForATakenSlotIsRefused) {
    Runtime rt;
    Journal j;
    auto* first = rt.AddSystem(std::make_unique<HookRecorder>(&j, SystemSlot::Audio));
    // The refused system shares the journal, so the single set of audio lines below also proves
    // that it never got a hook.
    EXPECT_THROW(rt.AddSystem(std::make_unique<HookRecorder>(&j, SystemSlot::Audio)), std::logic_error);
    EXPECT_EQ(rt.GetSystem<HookRecorder>(), first);
    rt.Frame(0.0f);
    // A zero-length frame has no fixed step, hence no "audio.Fixed".
    EXPECT_EQ(j.lines, (std::vector<std::string>{"audio.Early", "audio.Late", "audio.Render"}));
}
