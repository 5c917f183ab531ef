/*
 * Ties a collider to the physics world and turns its local shape into world-space geometry.
 * Enabling registers it with the current world; later changes are reported through the stored
 * world pointer and are merely kept in the fields while there is none. Debug lines are built from
 * AppendTriangles, which places the subclass's local triangles with shapeToWorld.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (_world) _world->Unregister(this, false);
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (_world) _world->TriggerChanged(this);
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_world) _world->ShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr; }

glm::mat4 Collider::shapeToWorld() const {
    const Transform* t = transform();
    if (isCharacter()) return glm::translate(glm::mat4(1.0f), t->position() + _center);
    // Read right to left: the centre is offset first, so it turns with the object. A centre of (1,
    // 0, 0) at scale 2 sits 2 units along the object's own x.
    return glm::translate(glm::mat4(1.0f), t->position()) * glm::toMat4(t->rotation()) *
           glm::translate(glm::mat4(1.0f), _center * t->lossyScale());
}

void Collider::AppendTriangles(std::vector<glm::vec3>& verts, std::vector<int>& tris) const {
    // Must match the scale that shapeToWorld assumes: characters ignore the object's scale in both
    // places.
    const glm::vec3 scale = isCharacter() ? glm::vec3(1.0f) : transform()->lossyScale();
    std::vector<glm::vec3> local;
    std::vector<int> localTris;
    LocalTriangles(scale, local, localTris);
    const glm::mat4 m = shapeToWorld();
    // Taken before appending, so local indices shift past what the caller already had: with 8
    // vertices present, local index 0 becomes 8.
    const int base = static_cast<int>(verts.size());
    for (const auto& v : local) verts.push_back(glm::vec3(m * glm::vec4(v, 1.0f)));
    for (int i : localTris) tris.push_back(base + i);
}

void Collider::AppendDebugLines(std::vector<DebugLine>& out, const glm::vec4& color) const {
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    AppendTriangles(verts, tris);
    // Each triangle gives its three edges, the modulo closing the last one; an edge shared by two
    // triangles is added twice.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        for (int e = 0; e < 3; ++e) out.push_back({verts[tris[i + e]], verts[tris[i + (e + 1) % 3]], color});
}

void Collider::OnEnable() {
    if (auto* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDisable() {
    if (_world) _world->Unregister(this);
}

}  // namespace engine
