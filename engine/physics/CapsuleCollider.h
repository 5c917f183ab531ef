#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// `height` is the full length including both caps (never less than twice the radius); `direction`
// is the axis it lies along: 0 x, 1 y, 2 z.
class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts, std::vector<int>& tris) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
