#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray query found. `rigidbody` is the collider's attached body (own object or a parent), or null.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
