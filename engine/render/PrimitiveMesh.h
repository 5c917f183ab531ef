#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// The built-in shapes, sized like a typical editor's: a unit cube, a sphere of diameter 1, a
// capsule and a cylinder 2 high and 1 wide (along y), a 10x10 plane on xz facing up, a unit quad
// on xy facing -z (towards a camera looking along +z).
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
constexpr int kPrimitiveTypeCount = 6;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

class PrimitiveMesh {
public:
    // Built once per shape and kept for the process.
    static const MeshData& Get(PrimitiveType type);
    static Bounds LocalBounds(PrimitiveType type);
};

}  // namespace engine
