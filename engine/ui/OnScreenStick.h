#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// Floating stick: sits on a touch area (this object's RectTransform with a raycast Image). A
// pointer down anywhere in the area places the stick's base there and shows it; dragging moves the
// knob, clamped to `radius` pixels; the axes are the knob offset / radius (-1..1). Release (or
// disabling) recentres the knob, hides the base and reads (0, 0). Only the pointer that placed the
// stick moves it.
class OnScreenStick : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    RectTransform* background = nullptr;  // child of this object; the stick's base
    RectTransform* knob = nullptr;        // child of `background`; its anchoredPosition is the offset
    float radius = 75.0f;
    bool hideWhenReleased = true;

    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }
    glm::vec2 Direction() const { return _value; }
    bool isHeld() const { return _pointerId != kNoPointer; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    static constexpr int kNoPointer = -1000;
    void Release();
    glm::vec2 _value{0.0f};
    int _pointerId = kNoPointer;
};

}  // namespace engine
