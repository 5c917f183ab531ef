#pragma once
// A test-only player: each frame it turns the view toward the nearest zombie through the mouse
// (the same input a person gives) and holds the fire button while one is in sight. It stands
// where it is; later drivers add walking, shopping and the rest of the arsenal.
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"

namespace play {

class ShooterDriver {
public:
    // Degrees per pixel per second, as the hero's look has it, and the frame time the game runs at.
    ShooterDriver(CodeBase::Player::PlayerMain* player, float frameTime) : _player(player), _dt(frameTime) {}

    bool firing() const { return _firing; }

    // The nearest live zombie, by the "Enemy" tag the zombie templates carry.
    static engine::GameObject* NearestZombie(const glm::vec3& from) {
        engine::GameObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy")) {
            const float d = glm::distance(from, z->transform()->position());
            if (d < bestDistance) {
                bestDistance = d;
                best = z;
            }
        }
        return best;
    }

    // Queues this frame's input; call before the frame runs.
    void Step() {
        auto* input = engine::InputSystem::Current();
        CodeBase::Player::PlayerLook* look = _player ? _player->playerLook : nullptr;
        engine::Camera* camera = engine::Camera::main();
        if (!input || !look || !camera || look->mouseSensitivity <= 0.0f) return;

        const glm::vec3 eye = camera->transform()->position();
        engine::GameObject* target = NearestZombie(eye);
        if (!target) {
            Fire(input, false);
            return;
        }
        // Aim at the chest: the zombies' root stands at their feet.
        const glm::vec3 to = target->transform()->position() + glm::vec3(0.0f, aimHeight, 0.0f) - eye;
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const float pitchDown = glm::degrees(std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)));

        const float bodyYaw = look->playerBody ? look->playerBody->eulerAngles().y : 0.0f;
        float dYaw = std::fmod(yaw - bodyYaw + 540.0f, 360.0f) - 180.0f;
        const float dPitch = pitchDown - look->GetPitch();
        // The look turns by pixels x sensitivity x frame time.
        const float perPixel = look->mouseSensitivity * _dt;
        input->QueueMouseDelta({dYaw / perPixel, -dPitch / perPixel});

        const bool onTarget = std::abs(dYaw) < aimTolerance && std::abs(dPitch) < aimTolerance;
        Fire(input, onTarget && glm::length(to) < range);
    }

    float aimHeight = 1.2f;
    float aimTolerance = 4.0f;  // degrees off before it holds fire
    float range = 60.0f;

private:
    void Fire(engine::InputSystem* input, bool down) {
        if (down == _firing) return;
        input->QueueMouseButton(0, down);
        _firing = down;
    }

    CodeBase::Player::PlayerMain* _player;
    float _dt;
    bool _firing = false;
};

}  // namespace play
