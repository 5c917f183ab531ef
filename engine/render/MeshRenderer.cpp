/*
 * Caches a shape's world matrix and bounds together.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void MeshRenderer::Refresh() const {
    const Transform* t = transform();
    const std::uint64_t stamp = t->worldStamp();
    // Both keys count: a new mesh changes the box even when the object has not moved.
    if (stamp == _worldStamp && mesh == _boundsMesh) return;
    _world = t->localToWorldMatrix();
    _bounds = PrimitiveMesh::LocalBounds(mesh).Transformed(_world);
    _worldStamp = stamp;
    _boundsMesh = mesh;
}

Bounds MeshRenderer::bounds() const {
    Refresh();
    return _bounds;
}

const glm::mat4& MeshRenderer::worldMatrix() const {
    Refresh();
    // The reference is to the cache, so a later refresh changes its value.
    return _world;
}

}  // namespace engine
