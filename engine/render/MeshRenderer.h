#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A built-in shape in one flat colour, lit by the scene's directional light. Renderers of one
// shape are drawn together in one instanced call per camera (colours with alpha < 1 in a second,
// blended one).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}

    PrimitiveType mesh = PrimitiveType::Cube;
    glm::vec4 color{1.0f};

    Bounds bounds() const final;
    // The object's world matrix, kept with the bounds until the transform or the mesh changes.
    const glm::mat4& worldMatrix() const;

private:
    void Refresh() const;

    mutable glm::mat4 _world{1.0f};
    mutable Bounds _bounds;
    mutable std::uint64_t _worldStamp = 0;
    mutable PrimitiveType _boundsMesh = PrimitiveType::Cube;
};

}  // namespace engine
