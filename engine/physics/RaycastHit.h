#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray query found. `rigidbody` is the collider's attached body (own object or a parent), or
// null. Both read null once their component is destroyed, and so do gameObject() and transform():
// a hit kept for later (a shot landing next frame) may outlive the zombie it hit.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
