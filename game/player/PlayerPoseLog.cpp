/*
 * Formats the player's position, yaw and camera pitch as one line and logs it when the component
 * is destroyed, folding the angles so that 350 degrees is written as -10.
 */
#include "game/player/PlayerPoseLog.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace CodeBase::Player {

namespace {
// Euler angles come in [0, 360); a pose reads better around zero.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

std::string PlayerPoseLog::Describe() const {
    const glm::vec3 p = transform()->position();
    const float yaw = Signed(transform()->eulerAngles().y);
    const float pitch = cameraRoot ? Signed(cameraRoot->localEulerAngles().x) : 0.0f;
    char text[160];
    // The size limit cuts an overlong line at 159 characters and keeps the terminator.
    std::snprintf(text, sizeof text, "%s position %.3f %.3f %.3f yaw %.2f pitch %.2f", Prefix, p.x, p.y, p.z, yaw, pitch);
    return text;
}

void PlayerPoseLog::OnDestroy() { engine::Log::Info(Describe()); }

}  // namespace CodeBase::Player
