#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/Hud.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class RectTransform;
class Slider;
}  // namespace engine

// What the HUD's files share: one palette, one margin, and the helpers that lay pieces on it.
// Included by those files only.
namespace content::ui::hudkit {

// The HUD's files bring these in with the rest of the kit.
using engine::GameObject;
using engine::RectTransform;
using glm::vec2;
using glm::vec4;

inline constexpr float kMargin = 24.0f;

// Light text on dark backings reads over sky, grass and the bus alike.
inline const glm::vec4 kBacking{0.04f, 0.05f, 0.07f, 0.72f};
inline const glm::vec4 kText{0.96f, 0.96f, 0.92f, 1.0f};
inline const glm::vec4 kBarBack{0.05f, 0.05f, 0.06f, 0.8f};
inline const glm::vec4 kPlayerFill{0.30f, 0.85f, 0.35f, 1.0f};
inline const glm::vec4 kBusFill{0.95f, 0.62f, 0.15f, 1.0f};
inline const glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline const glm::vec4 kSpareParts{0.55f, 0.8f, 1.0f, 1.0f};
inline const glm::vec4 kGoldNotification{1.0f, 0.84f, 0.25f, 1.0f};
inline const glm::vec4 kSparePartsNotification{0.6f, 0.85f, 1.0f, 1.0f};
inline const glm::vec4 kBlood{0.7f, 0.0f, 0.0f, 0.55f};
inline const glm::vec4 kHeal{0.3f, 1.0f, 0.45f, 0.45f};
inline const glm::vec4 kArrow{0.95f, 0.12f, 0.1f, 0.95f};
inline const glm::vec4 kOutline{0.0f, 0.0f, 0.0f, 0.75f};

// Row and arrow templates are built when they are copied, so they read the scale then.
inline float S(float v) {
    return v * HudScale();
}
inline glm::vec2 S(glm::vec2 v) {
    return v * HudScale();
}

// HUD graphics never take touches: the look areas and buttons under them keep them.
engine::Image* Paint(engine::RectTransform* rect, glm::vec4 color,
                     engine::Image::Shape shape = engine::Image::Shape::Rectangle);

engine::Text* Label(engine::RectTransform* rect, const std::string& text, float fontSize, engine::TextAnchor alignment,
                    glm::vec4 color = kText);

// A bar on a dark backing, its fill inset by a thin border.
engine::Slider* Bar(engine::RectTransform* rect, glm::vec4 fill);

// Registers the row and arrow templates when either is missing.
void EnsureTemplates();

}  // namespace content::ui::hudkit
