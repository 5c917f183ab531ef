#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class OnScreenStick;
}
namespace CodeBase::UI {
class MobileControllerView;
}

namespace CodeBase::Player {

class LookTouchScreenUI;
class PlayerMain;
class PlayerMovement;

// Weapon sway: pulls the weapon model against the look movement, adds a circular bob and a walk
// offset, eases the model toward the sum about its rest pose, and every few seconds pulls the model
// and its holder back toward where they stood at construction.
class Sway : public engine::Component {
public:
    // The model's rest pose in its holder.
    static constexpr glm::vec3 kRestPosition{0.23f, 1.025f, 0.45f};
    static constexpr float kFirstReset = 2.0f;
    static constexpr float kResetInterval = 5.0f;
    // While the reset timer stands at or above this, the reset routine runs.
    static constexpr float kResetUntil = 2.0f;
    static constexpr float kResetRate = 0.18f;
    // The bob phase advances by this every frame on top of its timed part, also at rest.
    static constexpr float kPhaseStepPerFrame = 0.01f;

    // Sway
    float step = 0.01f;
    float maxStepDistance = 0.06f;
    // Sway Rotation
    float rotationStep = 4.0f;
    float maxRotationStep = 5.0f;
    float smooth = 10.0f;
    // Bobbing. The phase is kept within one turn (0 to 2 pi): the bob reads it only through sin and
    // cos, and a phase that grew with the hours of play would lose its fraction to float rounding.
    float speedCurve = 0.0f;
    glm::vec3 travelLimit{0.025f, 0.025f, 0.025f};
    glm::vec3 bobLimit{0.01f, 0.01f, 0.01f};
    float bobExaggeration = 0.0f;
    // Bob Rotation
    glm::vec3 multiplier{0.0f};

    void Construct(PlayerMain* playerMain, UI::MobileControllerView* mobileControllerView);
    void Update() override;

    glm::vec2 GetWalkInput() const { return walkInput; }
    glm::vec2 GetLookInput() const { return lookInput; }
    glm::vec3 GetSwayPos() const { return swayPos; }
    glm::vec3 GetSwayEulerRot() const { return swayEulerRot; }
    glm::vec3 GetBobPosition() const { return bobPosition; }
    glm::vec3 GetBobEulerRotation() const { return bobEulerRotation; }
    float GetResetPositionTimer() const { return resetPositionTimer; }

private:
    engine::Routine ResetPosition();
    glm::vec2 ReadLookInput() const;

    // The stick and the areas are on the canvas, another root; the player's parts are held the
    // same way, so a weapon that outlives a torn-down player reads them as gone.
    engine::Ref<PlayerMain> _playerMain;
    engine::Ref<PlayerMovement> _playerMovement;
    engine::Ref<engine::OnScreenStick> _joystick;
    engine::Ref<LookTouchScreenUI> _lookTouchScreenUI;
    engine::Ref<LookTouchScreenUI> _shootLookTouchButton;
    glm::vec2 walkInput{0.0f};
    glm::vec2 lookInput{0.0f};
    glm::vec3 swayPos{0.0f};
    glm::vec3 swayEulerRot{0.0f};
    glm::vec3 bobPosition{0.0f};
    glm::vec3 bobEulerRotation{0.0f};
    glm::vec3 basePosition{0.0f};
    glm::vec3 parentOriginPosition{0.0f};
    float smoothRot = 12.0f;
    float resetPositionTimer = kFirstReset;
    bool isStarted = false;
};

}  // namespace CodeBase::Player
