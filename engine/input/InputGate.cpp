/*
 * Answers whether player input is held, combining a live check of clock and screens with a sample
 * that InputSystem::EarlyStep takes before each frame's events; the state lives in the runtime's
 * registry.
 */
#include "engine/input/InputGate.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct GateState {
    std::vector<Ref<GameObject>> screens;
    bool heldAtFrameStart = false;
};

GateState* State() {
    return RuntimeRegistry::TryGet<GateState>();
}

bool AnyShown(const GateState& s) {
    return std::any_of(s.screens.begin(), s.screens.end(), [](const Ref<GameObject>& screen) {
        const GameObject* object = screen.get();
        return object && object->activeInHierarchy();
    });
}

bool HeldNow(const GateState& s) {
    // An exact zero counts as stopped; slow motion at 0.1 leaves the gate open.
    return Time::timeScale == 0.0f || AnyShown(s);
}

}  // namespace

void InputGate::AddScreen(GameObject* screen) {
    GateState* s = State();
    if (!s || !screen) return;
    std::erase_if(s->screens, [](const Ref<GameObject>& r) { return !r.get(); });
    for (const auto& r : s->screens)
        if (r.get() == screen) return;
    s->screens.emplace_back(screen);
}

bool InputGate::ScreenShown() {
    const GateState* s = State();
    return s && AnyShown(*s);
}

bool InputGate::Held() {
    const GateState* s = State();
    if (!s) return Time::timeScale == 0.0f;
    // A screen opened mid-frame holds at once through HeldNow; one closed mid-frame still holds
    // through the sample until the next BeginFrame.
    return s->heldAtFrameStart || HeldNow(*s);
}

void InputGate::BeginFrame() {
    if (GateState* s = State()) s->heldAtFrameStart = HeldNow(*s);
}

}  // namespace engine
