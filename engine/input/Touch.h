#pragma once
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in this frame. Positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    float deltaTime = 0.0f;
    int tapCount = 1;

    bool inContact() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine
