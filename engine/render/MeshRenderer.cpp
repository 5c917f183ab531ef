#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    return PrimitiveMesh::LocalBounds(mesh).Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
