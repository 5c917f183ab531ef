/*
 * Puts together the simple pieces of a level: coloured meshes and world-space labels. Both
 * builders create a child of the given parent, place it in the parent's space, add its components
 * and hand back a pointer for further changes. They keep no state between calls.
 */
#include "content/scenes/SceneryParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::scenery {

engine::GameObject* Shape(const char* name, engine::Transform* parent, engine::PrimitiveType mesh,
                          const glm::vec4& color, const glm::vec3& localPosition, const glm::vec3& scale,
                          const glm::vec3& euler) {
    auto* g = engine::GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(localPosition);
    g->transform()->SetLocalEulerAngles(euler);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return g;
}

engine::Text* WorldLabel(const char* name, engine::Transform* parent, const glm::vec3& localPosition,
                         const glm::vec2& size, float metresPerUnit, float fontSize) {
    auto* g = engine::GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(localPosition);
    auto* canvas = g->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldScale = metresPerUnit;
    g->AddComponent<engine::RectTransform>()->sizeDelta = size;
    auto* text = g->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    return text;
}

}  // namespace content::scenery
