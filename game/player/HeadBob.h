#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace CodeBase::Player {

// Swings a joint up and down about `jointOriginalPos`, for scenes that place it; no code refers to it.
class HeadBob : public engine::Component {
public:
    // The joint may sit on any object of the scene, so it is held by its object's
    // Ref and simply stands still once that object is gone.
    engine::Ref<engine::GameObject> joint;
    glm::vec3 jointOriginalPos{0.0f};
    float bobSpeed = 10.0f;
    glm::vec3 bobAmount{0.15f, 0.05f, 0.0f};

    void Update() override;

    // The swing phase, kept within one turn (0 to 2 pi) so long play does not blur it.
    float GetTimer() const { return timer; }

private:
    bool isMove = true;
    float timer = 0.0f;
};

}  // namespace CodeBase::Player
