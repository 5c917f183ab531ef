#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

struct ImDrawList;

namespace engine {

class RectTransform;

struct UIDrawContext;

// Something drawn in a RectTransform. Colours are linear RGBA 0..1.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    virtual void Draw(const UIDrawContext& ctx) const = 0;
};

}  // namespace engine
