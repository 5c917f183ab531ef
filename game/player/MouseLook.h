#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace CodeBase::Player {

// Stand-alone look for scenes that place it: pitches its own object and yaws a body, from the
// mouse or from a touch that is not on the UI. Shares nothing with the player's own look.
class MouseLook : public engine::Component {
public:
    static constexpr float kMinPitch = -80.0f;
    static constexpr float kMaxPitch = 80.0f;

    // The body may be any object of the scene, so it is held by its object's Ref.
    float mouseSensitivity = 100.0f;
    engine::Ref<engine::GameObject> playerBody;

    void Start() override;
    void Update() override;

    float GetPitch() const { return xRotation; }

private:
    // The frame's look movement in pixels, or false when this frame turns nothing.
    bool ReadLook(glm::vec2& d) const;

    float xRotation = 0.0f;
};

}  // namespace CodeBase::Player
