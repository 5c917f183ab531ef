/*
 * Turns pointer callbacks into a held flag and two frame stamps. The queries compare the stamps
 * with the current frame, so nothing has to be reset between frames. Awake lists the button with
 * the runtime, and both OnDestroy and the destructor take it out.
 */
#include "engine/ui/OnScreenButton.h"

#include <algorithm>

#include "engine/core/RuntimeRegistry.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct Buttons {
    std::vector<OnScreenButton*> all;
};
void Remove(OnScreenButton* b) {
    if (auto* buttons = RuntimeRegistry::TryGet<Buttons>()) std::erase(buttons->all, b);
}
}  // namespace

const std::vector<OnScreenButton*>& OnScreenButton::all() {
    // Gives callers a valid empty list to refer to when there is no runtime.
    static const std::vector<OnScreenButton*> none;
    auto* buttons = RuntimeRegistry::TryGet<Buttons>();
    return buttons ? buttons->all : none;
}

void OnScreenButton::Awake() {
    auto* buttons = RuntimeRegistry::TryGet<Buttons>();
    if (!buttons) return;
    if (std::find(buttons->all.begin(), buttons->all.end(), this) == buttons->all.end()) buttons->all.push_back(this);
}

void OnScreenButton::OnDestroy() {
    Remove(this);
}

OnScreenButton::~OnScreenButton() {
    Remove(this);
}

// Drops the hold without stamping a release, so an up that arrives later is ignored.
void OnScreenButton::OnDisable() { _held = false; }

void OnScreenButton::OnPointerDown(PointerEventData& /*eventData*/) {
    _held = true;
    _pressedFrame = Time::frameCount;
}

void OnScreenButton::OnPointerUp(PointerEventData& /*eventData*/) {
    if (!_held) return;
    _held = false;
    _releasedFrame = Time::frameCount;
}

bool OnScreenButton::ReleasedThisFrame() const { return isActiveAndEnabled() && _releasedFrame == Time::frameCount; }

bool OnScreenButton::PressedThisFrame() const { return isActiveAndEnabled() && _pressedFrame == Time::frameCount; }

}  // namespace engine
