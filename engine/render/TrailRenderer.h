#pragma once
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object (tracers): the object drops a point whenever it has moved
// `minVertexDistance`, and each point lives `time` seconds of scaled game time. The newest end
// (the object itself) takes the start width and colour.
class TrailRenderer : public Renderer {
public:
    TrailRenderer() : Renderer(Kind::Trail) {}

    float time = 0.15f;
    float minVertexDistance = 0.05f;
    float startWidth = 0.05f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f, 0.9f, 0.6f, 1.0f};
    glm::vec4 endColor{1.0f, 0.9f, 0.6f, 0.0f};
    bool emitting = true;

    struct Point {
        glm::vec3 position;
        double time;
    };

    void OnEnable() override;
    void Clear();
    // Records the object's position and drops expired points; the render system calls it in
    // the late step with the scaled game clock.
    void Step(double now);
    const std::deque<Point>& points() const { return _points; }
    // Oldest first, ending with the object's current position.
    std::vector<glm::vec3> Positions() const;
    int positionCount() const { return static_cast<int>(Positions().size()); }
    Bounds bounds() const final;

private:
    std::deque<Point> _points;
};

}  // namespace engine
