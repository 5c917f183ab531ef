#pragma once
#include <glm/glm.hpp>

namespace engine {

// One world-space segment for a debug overlay; the renderer draws these when asked.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{0.0f, 1.0f, 0.0f, 1.0f};
};

}  // namespace engine
