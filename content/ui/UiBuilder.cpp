/*
 * Turns layout numbers into UI objects. The scaled members multiply positions, sizes and font
 * sizes once and hand the results to the static pieces, which create the object and set its
 * rectangle, image or text. Panel, Label and MakeButton go through Box, while Cover fills its
 * parent and needs no scale.
 */
#include "content/ui/UiBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

using engine::GameObject;
using engine::RectTransform;
using glm::vec2;
using glm::vec4;

// The smaller ratio wins, so the whole layout fits in both directions: 1920x1080 gives 1.5,
// 2560x1080 gives min(2.0, 1.5) = 1.5, and 1024x768 gives 0.8.
UiBuilder UiBuilder::ForReferenceScreen() {
    return UiBuilder(std::min(static_cast<float>(engine::Screen::width()) / 1280.0f,
                              static_cast<float>(engine::Screen::height()) / 720.0f));
}

// The anchor is a fraction of the parent and is not scaled. Scaling goes into the rectangle's
// numbers, not into a transform, so nested boxes are not scaled twice.
RectTransform* UiBuilder::Box(GameObject* parent, const std::string& name, vec2 anchor, vec2 position,
                              vec2 size) const {
    return Element(parent, name, anchor, anchor, position * _scale, size * _scale);
}

GameObject* UiBuilder::Panel(GameObject* parent, const std::string& name, vec2 anchor, vec2 position, vec2 size,
                             vec4 color, bool catchesPointer) const {
    RectTransform* rect = Box(parent, name, anchor, position, size);
    Paint(rect, color, catchesPointer);
    return rect->gameObject();
}

engine::Text* UiBuilder::Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                               vec2 anchor, vec2 position, vec2 size, vec4 color, engine::TextAnchor alignment,
                               bool wrap) const {
    return Write(Box(parent, name, anchor, position, size), text, fontSize * _scale, alignment, color, wrap);
}

// Panel gets the raw numbers because Box scales them; passing scaled ones would apply the scale
// twice. The font size is scaled here, as Write takes it as it is.
engine::Button* UiBuilder::MakeButton(GameObject* parent, const std::string& name, const std::string& caption,
                                      vec2 anchor, vec2 position, vec2 size, vec4 color, float fontSize) const {
    GameObject* g = Panel(parent, name, anchor, position, size, color);
    auto* button = g->AddComponent<engine::Button>();
    Write(Stretched(g, "Label"), caption, fontSize * _scale, engine::TextAnchor::MiddleCenter, kText);
    return button;
}

GameObject* UiBuilder::Cover(GameObject* parent, const std::string& name, vec4 backdrop) const {
    RectTransform* rect = Stretched(parent, name);
    Paint(rect, backdrop, true);
    return rect->gameObject();
}

// Both anchors sit on one point, so `size` is the full size and does not follow the parent's.
RectTransform* UiBuilder::Element(GameObject* parent, const std::string& name, vec2 anchor, vec2 pivot, vec2 position,
                                  vec2 size) {
    auto* rect = GameObject::Create(name, parent->transform())->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// The inset comes off both sides, hence the factor of two: an inset of {10, 5} in a 400x100 parent
// leaves 380x90.
RectTransform* UiBuilder::Stretched(GameObject* parent, const std::string& name, vec2 inset) {
    auto* rect = GameObject::Create(name, parent->transform())->AddComponent<RectTransform>();
    rect->Stretch();
    // From zero, so no inset leaves the plain +0 that Stretch sets.
    rect->sizeDelta = vec2(0.0f) - 2.0f * inset;
    return rect;
}

engine::Image* UiBuilder::Paint(RectTransform* rect, vec4 color, bool catchesPointer, engine::Image::Shape shape) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->shape = shape;
    image->raycastTarget = catchesPointer;
    return image;
}

engine::Text* UiBuilder::Write(RectTransform* rect, const std::string& text, float fontSize,
                               engine::TextAnchor alignment, vec4 color, bool wrap) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->wrap = wrap;
    label->color = color;
    return label;
}

}  // namespace content::ui
