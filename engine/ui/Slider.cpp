/*
 * Clamps the value and writes its normalised form to the fill rectangle's right anchor.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float v) {
    // std::clamp needs ordered bounds, so a reversed range such as 10..0 is sorted first.
    _value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    UpdateFill();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateFill() const {
    if (!fillRect) return;
    fillRect->anchorMin.x = 0.0f;
    fillRect->anchorMax.x = normalizedValue();
}

}  // namespace engine
