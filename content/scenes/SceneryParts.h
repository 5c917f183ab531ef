#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace engine {
class GameObject;
class Transform;
class Text;
}  // namespace engine

// The colours the levels are painted with and the box builder they are put together from, shared
// so that a level of its own stands in the same world as the others.
namespace content::scenery {

// The streets, the bus and the shop.
inline constexpr glm::vec4 kGrass{0.36f, 0.45f, 0.26f, 1.0f};
inline constexpr glm::vec4 kAsphalt{0.23f, 0.23f, 0.25f, 1.0f};
inline constexpr glm::vec4 kPavement{0.50f, 0.49f, 0.47f, 1.0f};
inline constexpr glm::vec4 kLine{0.85f, 0.82f, 0.55f, 1.0f};
inline constexpr glm::vec4 kBusYellow{0.93f, 0.70f, 0.12f, 1.0f};
inline constexpr glm::vec4 kGlass{0.16f, 0.22f, 0.30f, 1.0f};
inline constexpr glm::vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
inline constexpr glm::vec4 kRoof{0.30f, 0.29f, 0.28f, 1.0f};
inline constexpr glm::vec4 kFence{0.45f, 0.42f, 0.38f, 1.0f};
inline constexpr glm::vec4 kManhole{0.12f, 0.12f, 0.13f, 1.0f};
inline constexpr glm::vec4 kShopMat{0.20f, 0.55f, 0.30f, 1.0f};
inline constexpr glm::vec4 kSavePad{0.16f, 0.34f, 0.62f, 1.0f};
inline constexpr glm::vec4 kSavePadFrame{0.92f, 0.94f, 0.98f, 1.0f};

// The props that stand about: plinths, posts, signs, dummies and the older gun.
inline constexpr glm::vec4 kStone{0.55f, 0.55f, 0.58f, 1.0f};
inline constexpr glm::vec4 kBeacon{0.95f, 0.35f, 0.15f, 1.0f};
inline constexpr glm::vec4 kWood{0.50f, 0.35f, 0.20f, 1.0f};
inline constexpr glm::vec4 kSignBoard{0.90f, 0.85f, 0.55f, 1.0f};
inline constexpr glm::vec4 kPeriscope{0.30f, 0.40f, 0.35f, 1.0f};
inline constexpr glm::vec4 kLens{0.15f, 0.25f, 0.45f, 1.0f};
inline constexpr glm::vec4 kSpark{0.55f, 0.95f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDummy{0.75f, 0.30f, 0.30f, 1.0f};
inline constexpr glm::vec4 kBrass{0.72f, 0.58f, 0.25f, 1.0f};
inline constexpr glm::vec4 kGunMetal{0.20f, 0.20f, 0.22f, 1.0f};

// A mesh of one colour under `parent`, placed in the parent's space; it has no collider.
engine::GameObject* Shape(const char* name, engine::Transform* parent, engine::PrimitiveType mesh,
                          const glm::vec4& color, const glm::vec3& localPosition, const glm::vec3& scale,
                          const glm::vec3& euler = glm::vec3(0.0f));

// A label standing in the world under `parent`: a world-space canvas of `size` canvas units at
// `metresPerUnit`, in the plane of its object, its text centred on one line.
engine::Text* WorldLabel(const char* name, engine::Transform* parent, const glm::vec3& localPosition,
                         const glm::vec2& size, float metresPerUnit, float fontSize);

}  // namespace content::scenery
