#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IStartable.h"

namespace engine {
class OnScreenStick;
}
namespace CodeBase::UI {
class MobileControllerView;
}

namespace CodeBase::Player {

class PlayerMain;

// Camera bob: raises and lowers its object on a sine oscillator, scaled by the stick's walk
// direction, about a rest height of 1.375 in its parent.
class PlayerBobing : public engine::Component, public Infrastructure::IStartable {
public:
    static constexpr float kRestHeight = 1.375f;
    static constexpr float kFirstReset = 2.0f;
    static constexpr float kResetInterval = 5.0f;
    // While the reset timer stands at or above this, the reset routine runs.
    static constexpr float kResetUntil = 2.0f;
    static constexpr float kResetRate = 0.18f;

    // Bobbing
    glm::vec3 travelLimit{0.025f, 0.025f, 0.025f};
    float smooth = 10.0f;
    glm::vec3 movementVector{0.0f};
    float movementFactor = 0.0f;  // 0 to 1, rewritten every frame
    float bobSpeedPeriod = 2.0f;

    void Construct(PlayerMain* playerMain, UI::MobileControllerView* mobileController);
    void StartOnLoaded() override;
    void Update() override;

    // The stick's direction of the frame, of length 1, or (0, 0) when it is untouched or gone.
    static glm::vec2 ReadWalkInput(const engine::OnScreenStick* stick);

    glm::vec2 GetWalkInput() const { return walkInput; }
    glm::vec3 GetBobPosition() const { return bobPosition; }
    // Where the oscillator stands in its period, 0 to 1.
    double GetOscillatorPhase() const { return _oscillatorPhase; }
    float GetResetPositionTimer() const { return resetPositionTimer; }

private:
    engine::Routine ResetPosition();

    engine::Ref<PlayerMain> _playerMain;
    engine::Ref<engine::OnScreenStick> joystick;  // on the canvas, another root of the level
    glm::vec2 walkInput{0.0f};
    glm::vec3 oscillatorOffset{0.0f};
    glm::vec3 bobPosition{0.0f};
    float resetPositionTimer = kFirstReset;
    glm::vec3 basePosition{0.0f};
    double _oscillatorPhase = 0.0;
    bool isStarted = false;
};

}  // namespace CodeBase::Player
