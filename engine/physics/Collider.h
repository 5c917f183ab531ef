#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/DebugLine.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// Base of every collider. Each collider is its own collision object: queries and triggers report
// the collider itself, so an object with two colliders is found twice. Its pose is the object's
// world pose with `center` as a local offset (scaled by the object's scale). Colliders join the
// world in OnEnable and leave it in OnDisable, so inactive objects and disabled colliders take no
// part in anything.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The body on this object or the nearest parent, or null.
    Rigidbody* attachedRigidbody() const;

    // World-space triangles of this collider's current shape, appended (indices into `verts`).
    // The outward face normal is cross(b - a, c - a).
    void AppendTriangles(std::vector<glm::vec3>& verts, std::vector<int>& tris) const;
    void AppendDebugLines(std::vector<DebugLine>& out, const glm::vec4& color) const;

    // Local-to-world matrix of the shape (object pose, centre offset; no scale: sizes are baked).
    glm::mat4 shapeToWorld() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shape in its local frame with the object's world scale baked in.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Triangles in the shape's local frame, scale baked like CreateShape.
    virtual void LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts, std::vector<int>& tris) const = 0;
    // Size changed: the world rebuilds the shape at its next sync.
    void ShapeChanged();
    // The world treats this collider as moving with its object (triggers fire against it).
    virtual bool isCharacter() const { return false; }

private:
    friend class PhysicsWorld;
    friend struct ColliderProxy;

    glm::vec3 _center{0.0f};
    bool _isTrigger = false;
    PhysicsWorld* _world = nullptr;
    ColliderProxy* _proxy = nullptr;  // owned by the world
};

}  // namespace engine
