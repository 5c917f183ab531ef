#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace CodeBase::UI {

// The graphics of the self-contained floating stick: its own rectangle (placed and sized by
// PlayerTouchMovement) and the knob, whose anchored position is its offset from the centre.
// One per object; the rectangle is added when the object has none.
class FloatingJoystik : public engine::Component {
public:
    engine::RectTransform* rectTransform = nullptr;  // its own, taken when the object is created
    engine::Ref<engine::RectTransform> knob;

    void Awake() override;

    engine::RectTransform* GetRectTransform() const { return rectTransform; }
    engine::RectTransform* GetKnob() const { return knob.get(); }
};

}  // namespace CodeBase::UI
