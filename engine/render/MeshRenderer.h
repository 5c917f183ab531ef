#pragma once
#include <glm/glm.hpp>

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A built-in shape in one flat colour, lit by the scene's directional light. Renderers of one
// shape are drawn together in one instanced call per camera (colours with alpha < 1 in a second,
// blended one).
class MeshRenderer : public Renderer {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    glm::vec4 color{1.0f};

    Bounds bounds() const override;
};

}  // namespace engine
