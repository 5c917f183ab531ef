#pragma once
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// One pointer as the UI sees it. The mouse is pointer -1; a finger is its finger id.
struct PointerEventData {
    static constexpr int kMouseId = -1;
    int pointerId = kMouseId;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    GameObject* pointerPress = nullptr;         // object that took the down
    GameObject* pointerCurrentRaycast = nullptr;  // topmost raycast target under the pointer
    bool pressed = false;
};

}  // namespace engine
