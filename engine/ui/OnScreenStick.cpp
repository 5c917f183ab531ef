/*
 * Converts one pointer's drag into a direction and strength, scaled so that the full radius gives
 * length 1. A press while the stick is held is ignored, and drags and ups from other pointers are
 * filtered out by id.
 */
#include "engine/ui/OnScreenStick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OnScreenStick::Awake() { Release(); }

void OnScreenStick::OnDisable() { Release(); }

void OnScreenStick::Release() {
    _pointerId = kNoPointer;
    _value = glm::vec2(0.0f);
    if (knob) knob->anchoredPosition = glm::vec2(0.0f);
    if (background && hideWhenReleased) background->gameObject()->SetActive(false);
}

void OnScreenStick::OnPointerDown(PointerEventData& eventData) {
    if (isHeld()) return;
    _pointerId = eventData.pointerId;
    _value = glm::vec2(0.0f);
    if (background) {
        background->gameObject()->SetActive(true);
        // The background moves to the touch point, so the stick starts at rest wherever it is
        // pressed.
        background->SetPosition(eventData.position);
    }
    if (knob) knob->anchoredPosition = glm::vec2(0.0f);
}

void OnScreenStick::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId || radius <= 0.0f) return;
    const glm::vec2 centre = background ? background->position() : eventData.pressPosition;
    glm::vec2 offset = eventData.position - centre;
    const float len = glm::length(offset);
    // With radius 100, an offset of (300, 400) has length 500 and shrinks to (60, 80), giving the
    // value (0.6, 0.8).
    if (len > radius) offset *= radius / len;
    if (knob) knob->anchoredPosition = offset;
    _value = offset / radius;
}

void OnScreenStick::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId == _pointerId) Release();
}

}  // namespace engine
