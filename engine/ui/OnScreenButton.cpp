#include "engine/ui/OnScreenButton.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void OnScreenButton::Awake() {
    if (std::find(s_all.begin(), s_all.end(), this) == s_all.end()) s_all.push_back(this);
}

void OnScreenButton::OnDestroy() { std::erase(s_all, this); }

OnScreenButton::~OnScreenButton() { std::erase(s_all, this); }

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
