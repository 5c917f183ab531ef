#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Display-only bar: the fill rect's right anchor follows the normalised value, so a fill rect
// stretched over the slider shows the value as a fraction of its width.
class Slider : public Component {
public:
    RectTransform* fillRect = nullptr;
    float minValue = 0.0f;
    float maxValue = 1.0f;

    float value() const { return _value; }
    // Clamped to minValue..maxValue; a value that is not finite is refused with a warning.
    void SetValue(float v);
    float normalizedValue() const;
    void Awake() override { UpdateFill(); }

private:
    void UpdateFill() const;
    float _value = 1.0f;
};

}  // namespace engine
