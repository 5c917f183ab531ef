/*
 * Keeps a box's full edge lengths, one unit each by default, from which the base class gets its
 * collision shape and triangles.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts, std::vector<int>& tris) const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
