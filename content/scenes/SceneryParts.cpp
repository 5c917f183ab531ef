/*
 * Builds the basic piece of scenery: a child object with a local transform and a renderer of one
 * colour, returned so that the caller can add to it.
 */
#include "content/scenes/SceneryParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace content::scenery {

engine::GameObject* Shape(const char* name, engine::Transform* parent, engine::PrimitiveType mesh,
                          const glm::vec4& color, const glm::vec3& localPosition, const glm::vec3& scale,
                          const glm::vec3& euler) {
    auto* g = engine::GameObject::Create(name, parent);
    // Local values are multiplied by the parent's scale: 0.5 up in a box 14 high is 7 units.
    g->transform()->SetLocalPosition(localPosition);
    g->transform()->SetLocalEulerAngles(euler);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return g;
}

}  // namespace content::scenery
