/*
 * Puts together the HUD's basic pieces from UiBuilder's calls: painted shapes, text, and bars
 * whose backing and fill both go through Paint.
 */
#include "content/ui/HudKit.h"

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace content::ui::hudkit {

engine::Image* Paint(RectTransform* rect, vec4 color, engine::Image::Shape shape) {
    return UiBuilder::Paint(rect, color, false, shape);
}

engine::Text* Label(RectTransform* rect, const std::string& text, float fontSize, engine::TextAnchor alignment,
                    vec4 color) {
    return UiBuilder::Write(rect, text, fontSize, alignment, color);
}

engine::Slider* Bar(RectTransform* rect, vec4 fill) {
    Paint(rect, kBarBack);
    // The inset scales with the HUD: 3 pixels of backing show around the fill at scale 1, 6 at
    // scale 2.
    auto* area = UiBuilder::Stretched(rect->gameObject(), "Fill Area", S(vec2(3.0f)));
    auto* fillRect = UiBuilder::Stretched(area->gameObject(), "Fill");
    Paint(fillRect, fill);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    // A new bar reads full until something sets its value.
    slider->SetValue(1.0f);
    return slider;
}

}  // namespace content::ui::hudkit
