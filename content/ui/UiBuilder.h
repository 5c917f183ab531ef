#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content::ui {

// Builds the level's UI out of boxes, panels, labels and buttons. Sizes, positions and font sizes
// given to the members are in the layout's reference pixels and multiplied by the builder's scale;
// the static pieces take canvas pixels as they are, for callers that scale (or not) themselves.
class UiBuilder {
public:
    static constexpr glm::vec2 kCentre{0.5f, 0.5f};
    static constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
    static constexpr glm::vec2 kTopCentre{0.5f, 1.0f};
    static constexpr glm::vec2 kTopRight{1.0f, 1.0f};
    // The smallest text a player has to read, in screen pixels, on every screen size.
    static constexpr float kMinTextHeight = 11.0f;
    // Light text, on the dark panels and on any of the buttons' colours.
    static constexpr glm::vec4 kText{0.95f, 0.95f, 0.92f, 1.0f};

    explicit UiBuilder(float scale) : _scale(scale) {}
    // The layouts made on 1280x720: scaled by how much of that the screen holds.
    static UiBuilder ForReferenceScreen();

    float scale() const { return _scale; }

    // A child at `anchor` of its parent with its pivot there too.
    engine::RectTransform* Box(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) const;
    // A box painted in one colour; a panel that does not catch the pointer lets touches reach what
    // lies under it.
    engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size, glm::vec4 color, bool catchesPointer = true) const;
    engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color = kText,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool wrap = false) const;
    // A painted box with a button and its caption on a child "Label" that fills it.
    engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                               float fontSize) const;
    // A child over the whole of its parent whose backdrop takes the pointers, so nothing under it
    // can be pressed while it is open.
    engine::GameObject* Cover(engine::GameObject* parent, const std::string& name, glm::vec4 backdrop) const;

    // Unscaled pieces.
    static engine::RectTransform* Element(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                                          glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Filling its parent less `inset` on every side.
    static engine::RectTransform* Stretched(engine::GameObject* parent, const std::string& name,
                                            glm::vec2 inset = glm::vec2(0.0f));
    static engine::Image* Paint(engine::RectTransform* rect, glm::vec4 color, bool catchesPointer,
                                engine::Image::Shape shape = engine::Image::Shape::Rectangle);
    static engine::Text* Write(engine::RectTransform* rect, const std::string& text, float fontSize,
                               engine::TextAnchor alignment, glm::vec4 color, bool wrap = false);

private:
    float _scale;
};

}  // namespace content::ui
