/*
 * Clamps a value to the slider's range and writes its fraction to the fill rect's right anchor;
 * changed bounds show only after the next SetValue or Awake.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float v) {
    // std::clamp passes NaN through, and a NaN fill draws nothing sensible (a 0/0 health ratio).
    if (!std::isfinite(v)) {
        Log::Warning("Slider on " + gameObject()->name() + ": value is not finite, kept as it was");
        return;
    }
    _value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    UpdateFill();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A reversed range works too: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateFill() const {
    if (!fillRect) return;
    fillRect->anchorMin.x = 0.0f;
    fillRect->anchorMax.x = normalizedValue();
}

}  // namespace engine
