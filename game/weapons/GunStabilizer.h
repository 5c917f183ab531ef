#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace CodeBase::Weapons {

// Eases the weapon holder (the parent of its own object) back to its rest rotation and to a fixed
// rest position every time it is enabled, as when the weapon it sits on is shown by a switch.
class GunStabilizer : public engine::Component {
public:
    static constexpr glm::vec3 kRestPosition{0.0f, -1.375f, 0.0f};
    static constexpr float kRotationRate = 4.0f;
    static constexpr float kPositionRate = 3.0f;
    // Arrival: the rotations' dot product above this, the squared distance below that.
    static constexpr float kRotationArrived = 0.999999f;
    static constexpr float kPositionArrived = 1e-10f;

    void Awake() override;
    void OnEnable() override;

    void GunStabilize();
    bool GetIsGunStabilize() const { return isGunStabilize; }
    const glm::quat& GetGunsOriginRotation() const { return gunsOriginRotation; }
    const glm::vec3& GetGunsOriginPosition() const { return gunsOriginPosition; }

private:
    engine::Routine GunRotationStabilize();
    engine::Routine GunPositionStabilize();
    engine::Transform* Holder() const;

    glm::quat gunsOriginRotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 gunsOriginPosition{0.0f};
    bool isGunStabilize = false;
    engine::Coroutine _rotation;
    engine::Coroutine _position;
};

}  // namespace CodeBase::Weapons
