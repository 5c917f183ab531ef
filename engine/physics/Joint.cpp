/*
 * Keeps the settings shared by joints and reports their changes to the physics world the joint is
 * registered with. Setters validate first, then call FrameChanged or LimitsChanged; with no world
 * the new values simply wait in the fields. Subclasses use the same checks for their own axes and
 * angles.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
    if (_world) _world->Unregister(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    // Set apart from the reference, so a body that was named and later lost can be told from one
    // never given.
    _connectedToBody = body != nullptr;
    FrameChanged();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || !std::isfinite(anchor.z)) {
        Log::Warning("Joint on " + gameObject()->name() + ": anchor is not a finite point, kept as it was");
        return;
    }
    _anchor = anchor;
    FrameChanged();
}

void Joint::SetAxis(const glm::vec3& axis) {
    if (CheckedDirection(axis, "axis", _axis)) FrameChanged();
}

void Joint::SetEnableCollision(bool enable) {
    if (_enableCollision == enable) return;
    _enableCollision = enable;
    // This remakes the joint, so its limits then count from the bodies' poses at that time.
    FrameChanged();
}

void Joint::FrameChanged() {
    if (_world) _world->JointChanged(this, true);
}

void Joint::LimitsChanged() {
    if (_world) _world->JointChanged(this, false);
}

bool Joint::CheckedDirection(const glm::vec3& v, const char* what, glm::vec3& out) const {
    // A NaN or infinite component makes the length non-finite too, so one test covers all three.
    // (0, 3, 4) is stored as (0, 0.6, 0.8).
    const float len = glm::length(v);
    if (!std::isfinite(len) || len < 1e-6f) {
        Log::Warning("Joint on " + gameObject()->name() + ": " + what + " has no direction, kept as it was");
        return false;
    }
    out = v / len;
    return true;
}

bool Joint::CheckedDegrees(float degrees, float lo, float hi, const char* what, float& out) const {
    // Needed before the clamp, which would let NaN through and turn infinity into a limit. A
    // finite 200 within -180 to 180 becomes 180 without a warning.
    if (!std::isfinite(degrees)) {
        Log::Warning("Joint on " + gameObject()->name() + ": " + what + " is not a finite angle, kept as it was");
        return false;
    }
    out = std::clamp(degrees, lo, hi);
    return true;
}

void Joint::OnEnable() {
    if (auto* w = PhysicsWorld::Current()) w->Register(this);
}

void Joint::OnDisable() {
    if (_world) _world->Unregister(this);
}

}  // namespace engine
