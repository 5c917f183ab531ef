#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// The six planes of a view-projection matrix (OpenGL clip space, -w..w on every axis).
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& b) const;
    bool Contains(const glm::vec3& p) const;

private:
    std::array<glm::vec4, 6> _planes;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
