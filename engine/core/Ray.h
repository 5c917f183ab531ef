#pragma once
#include <glm/glm.hpp>

namespace engine {

// A half-line: camera rays, physics queries. `direction` is kept unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
        const float len = glm::length(d);
        direction = len > 1e-12f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
    }
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
