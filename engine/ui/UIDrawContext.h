#pragma once
#include <functional>

#include <glm/vec2.hpp>

struct ImDrawList;

namespace engine {

// What a Graphic needs to draw itself: the target list, the multiplied canvas-group alpha, and the
// mapping from canvas space to ImGui pixels (y down).
struct UIDrawContext {
    ImDrawList* list = nullptr;
    float alpha = 1.0f;
    std::function<glm::vec2(glm::vec2)> toScreen;  // canvas point -> ImGui pixel
    float pixelsPerUnit = 1.0f;                     // for text size on world-space canvases
};

}  // namespace engine
