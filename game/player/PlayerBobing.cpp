#include "game/player/PlayerBobing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/OnScreenStick.h"
#include "game/player/PlayerMain.h"
#include "game/ui/MobileControllerView.h"

namespace CodeBase::Player {

glm::vec2 PlayerBobing::ReadWalkInput(const engine::OnScreenStick* stick) {
    if (!stick) return glm::vec2(0.0f);
    const glm::vec2 raw(stick->Horizontal(), stick->Vertical());
    // A broken pointer feed must not leave a NaN in the pose for good.
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return glm::vec2(0.0f);
    const float length = glm::length(raw);
    return length > 0.00001f ? raw / length : glm::vec2(0.0f);
}

void PlayerBobing::Construct(PlayerMain* playerMain, UI::MobileControllerView* mobileController) {
    _playerMain = playerMain;
    joystick = mobileController ? mobileController->GetJoystick() : nullptr;
}

void PlayerBobing::StartOnLoaded() {
    basePosition = transform()->localPosition();
    isStarted = true;
}

void PlayerBobing::Update() {
    if (!isStarted) return;
    const float dt = engine::Time::deltaTime;

    walkInput = ReadWalkInput(joystick.get());

    if (bobSpeedPeriod > std::numeric_limits<float>::denorm_min()) {
        // The phase is taken within one period of the double clock, so the sine's argument stays
        // small however long the level runs: a float argument in the tens of thousands would step.
        const double period = bobSpeedPeriod;
        double phase = std::fmod(engine::Time::time, period) / period;
        if (phase < 0.0) phase += 1.0;
        if (phase >= 1.0) phase = 0.0;
        _oscillatorPhase = phase;
        movementFactor = static_cast<float>((std::sin(phase * 2.0 * std::numbers::pi) + 1.0) / 2.0);
        oscillatorOffset = movementVector * movementFactor;
    }

    const float w = std::abs(walkInput.y) > 0.2f ? walkInput.y : walkInput.x;
    bobPosition.y = oscillatorOffset.y * travelLimit.y * w;

    engine::Transform* t = transform();
    const glm::vec3 current = t->localPosition();
    const glm::vec3 target(current.x, bobPosition.y + kRestHeight, current.z);
    t->SetLocalPosition(glm::mix(current, target, std::clamp(smooth * dt, 0.0f, 1.0f)));

    resetPositionTimer -= dt;
    if (resetPositionTimer <= 0.0f) {
        resetPositionTimer = kResetInterval;
        StartCoroutine(ResetPosition());
    }
}

engine::Routine PlayerBobing::ResetPosition() {
    while (resetPositionTimer >= kResetUntil) {
        co_await engine::EndOfFrame();
        // The height is the bob's own; only a drift across or along the view is eased back.
        engine::Transform* t = transform();
        const glm::vec3 current = t->localPosition();
        const float f = std::clamp(kResetRate * engine::Time::deltaTime, 0.0f, 1.0f);
        t->SetLocalPosition(
            {current.x + (basePosition.x - current.x) * f, current.y, current.z + (basePosition.z - current.z) * f});
    }
}

}  // namespace CodeBase::Player
