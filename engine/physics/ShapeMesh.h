#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangle soups of the primitive shapes, centred on the origin, outward normal cross(b - a, c - a).
class ShapeMesh {
public:
    static void Box(const glm::vec3& halfExtents, std::vector<glm::vec3>& verts, std::vector<int>& tris);
    // A capsule along y whose caps are `halfCylinder` above and below the centre; 0 gives a sphere.
    static void Capsule(float radius, float halfCylinder, int axis, std::vector<glm::vec3>& verts,
                        std::vector<int>& tris);
};

}  // namespace engine
