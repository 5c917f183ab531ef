#include "game/weapons/GunStabilizer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace CodeBase::Weapons {

namespace {
float Fraction(float rate) {
    return std::clamp(rate * engine::Time::deltaTime, 0.0f, 1.0f);
}
}  // namespace

engine::Transform* GunStabilizer::Holder() const {
    return transform()->parent();
}

// The rest pose is taken on waking, before the first enable: easing toward a rotation not yet
// taken would turn the holder toward nothing.
void GunStabilizer::Awake() {
    if (const engine::Transform* holder = Holder()) gunsOriginRotation = holder->localRotation();
    else gunsOriginRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    gunsOriginPosition = kRestPosition;
}

void GunStabilizer::OnEnable() {
    engine::Log::Info("GunStab");
    GunStabilize();
}

void GunStabilizer::GunStabilize() {
    if (!Holder()) return;
    // A component switched off and on again keeps its object's routines: the fresh pair replaces
    // the old one rather than racing it.
    if (_rotation) StopCoroutine(_rotation);
    if (_position) StopCoroutine(_position);
    _rotation = StartCoroutine(GunRotationStabilize());
    _position = StartCoroutine(GunPositionStabilize());
}

engine::Routine GunStabilizer::GunRotationStabilize() {
    while (true) {
        engine::Transform* holder = Holder();
        if (!holder) co_return;
        // q and -q are the same rotation: a holder that reached the rest pose by the long way
        // round has arrived too.
        if (std::abs(glm::dot(holder->localRotation(), gunsOriginRotation)) > kRotationArrived) {
            holder->SetLocalRotation(gunsOriginRotation);
            co_return;
        }
        holder->SetLocalRotation(glm::slerp(holder->localRotation(), gunsOriginRotation, Fraction(kRotationRate)));
        co_await engine::EndOfFrame();
    }
}

engine::Routine GunStabilizer::GunPositionStabilize() {
    isGunStabilize = true;
    while (true) {
        engine::Transform* holder = Holder();
        if (!holder) break;
        const glm::vec3 offset = holder->localPosition() - gunsOriginPosition;
        if (glm::dot(offset, offset) < kPositionArrived) {
            engine::Log::Info("Pos");
            break;
        }
        holder->SetLocalPosition(glm::mix(holder->localPosition(), gunsOriginPosition, Fraction(kPositionRate)));
        co_await engine::EndOfFrame();
    }
    isGunStabilize = false;
}

}  // namespace CodeBase::Weapons
