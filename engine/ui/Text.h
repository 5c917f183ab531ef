#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A label in DejaVu Sans. Disabling the component hides the label while its object stays active.
// Labels do not catch pointers by default, so text over a button or a touch area never hides it.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14.0f;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;        // wrap at the rect's width

    Text() { raycastTarget = false; }
    void SetText(std::string value) { text = std::move(value); }

    // Size of the laid-out text in pixels (wrapped at the rect's width when `wrap`).
    glm::vec2 PreferredSize() const;
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const { return PreferredSize().y; }

    void Draw(const UIDrawContext& ctx) const override;
};

}  // namespace engine
