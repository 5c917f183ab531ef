/*
 * Advances a sine phase by frame time and offsets the joint from its rest position by it.
 */
#include "game/player/HeadBob.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace CodeBase::Player {

void HeadBob::Update() {
    constexpr double turn = 2.0 * std::numbers::pi;
    double phase =
        std::fmod(static_cast<double>(timer) + static_cast<double>(engine::Time::deltaTime * bobSpeed), turn);
    if (!std::isfinite(phase)) return;  // an infinite speed would leave NaN in the phase for good
    // fmod keeps the sign of its first operand, so a negative speed can give -0.5, which becomes
    // about 5.78.
    if (phase < 0.0) phase += turn;
    timer = static_cast<float>(phase);
    // Rounding to float can reach a full turn, which wraps to 0.
    if (timer >= static_cast<float>(turn)) timer = 0.0f;
    if (!isMove) return;
    if (engine::GameObject* j = joint.get())
        j->transform()->SetLocalPosition(jointOriginalPos + std::sin(timer) * bobAmount);
}

}  // namespace CodeBase::Player
