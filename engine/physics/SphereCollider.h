#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// The radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts, std::vector<int>& tris) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
