#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a camera-facing ribbon, width and colour blended from start to end.
class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(Kind::Line) {}

    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const glm::vec3& p);  // grows the list when needed
    std::vector<glm::vec3> WorldPositions() const;
    Bounds bounds() const final;
};

}  // namespace engine
