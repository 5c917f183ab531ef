#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) { return (flags & f) != CollisionFlags::None; }

// An upright capsule moved only by Move (no forces, the object's rotation and scale are ignored).
// Move sweeps it through the world's solid colliders with Bullet convex casts: it slides along
// walls, walks up slopes up to `slopeLimit` and ledges up to `stepOffset`, and stays `skinWidth`
// away from what it touches so it never starts a sweep inside a wall. It is also a collider of
// its own: rays and overlaps find it, and it sets off triggers as a body would.
// Ground (Below, isGrounded) is a walkable surface under the capsule: steep slopes are walls, and
// gravity slides the capsule down them.
class CharacterController : public Collider {
public:
    float height() const { return _height; }
    void SetHeight(float height);
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float slopeLimit() const { return _slopeLimit; }  // degrees
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset; }
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }

    // Moves by `motion` (world units) and reports what the capsule touched on the way.
    CollisionFlags Move(const glm::vec3& motion);
    // Move with a speed in units per second, over this frame's delta time, with gravity-free sliding.
    bool SimpleMove(const glm::vec3& speed);

    bool isGrounded() const { return _isGrounded; }
    CollisionFlags collisionFlags() const { return _flags; }
    // Actual displacement of the last Move divided by the frame time.
    glm::vec3 velocity() const { return _velocity; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts, std::vector<int>& tris) const override;
    bool isCharacter() const override { return true; }

private:
    float _height = 2.0f;
    float _radius = 0.5f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.02f;
    bool _isGrounded = false;
    CollisionFlags _flags = CollisionFlags::None;
    glm::vec3 _velocity{0.0f};
};

}  // namespace engine
