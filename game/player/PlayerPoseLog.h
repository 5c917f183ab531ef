#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace CodeBase::Player {

// Writes where the player stood and looked when its level ends (or the game exits), so a
// scripted headless run can be checked from its log.
class PlayerPoseLog : public engine::Component {
public:
    static constexpr const char* Prefix = "Player pose:";

    engine::Transform* cameraRoot = nullptr;

    // "Player pose: position x y z yaw Y pitch P"
    std::string Describe() const;
    void OnDestroy() override;
};

}  // namespace CodeBase::Player
