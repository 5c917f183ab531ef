/*
 * Moves the player each frame from a touch stick or a move action, once StartOnLoaded has run.
 * Update probes the ground first, because jumping, gravity and the move flags depend on it, then
 * settles the vertical speed and hands over to the touch or the keyboard path. Both paths report
 * movement through CheckIsMove and move the controller twice, once for the input and once for the
 * velocity; only the touch path can start a run.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputGate.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/ui/OnScreenStick.h"
#include "game/architecture/AudioService.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/ui/MobileControllerView.h"
#include "game/weapons/WeaponChanger.h"

namespace CodeBase::Player {

void PlayerMovement::Construct(PlayerMain* playerMain, UI::MobileControllerView* mobileControllerView,
                               Infrastructure::AudioService* audioService) {
    _weaponChanger = playerMain ? playerMain->weaponChanger : nullptr;
    if (mobileControllerView) _joystick = mobileControllerView->GetJoystick();
    playerInputSystem = GetComponent<PlayerInputSystem>();
    _audioService = audioService;
    characterController = GetComponent<engine::CharacterController>();
}

void PlayerMovement::SetJoystick(engine::OnScreenStick* joystick) {
    _joystick = joystick;
}

void PlayerMovement::Update() {
    if (!isStarted) return;
    const float dt = engine::Time::deltaTime;

    const glm::vec3 feet = groundCheck ? groundCheck->position() : transform()->position();
    isGrounded = engine::Physics::CheckSphere(feet, kGroundCheckRadius, groundLayer);

    Infrastructure::AudioService* audio = _audioService.get();
    // isMove still holds the previous frame's answer, since CheckIsMove runs later in Update. The
    // isPlaying test lets one step sound finish before the next begins.
    if (isMove && audio && audio->_stepASource && !audio->_stepASource->isPlaying())
        audio->PlayStepSfx(Infrastructure::AudioId::Step);

    // Only a downward speed is reset, so a jump keeps its upward speed while the probe still
    // touches the ground.
    if (isGrounded && velocity.y < 0.0f) velocity.y = kGroundedVelocity;
    if (playerInputSystem && playerInputSystem->GetJump() && isGrounded) {
        // Launch speed that peaks at jumpHeight: gravity -10 and a height of 1.8 give the root of
        // 36, so 6. The product under the root must not be negative, or the speed becomes NaN.
        velocity.y = std::sqrt(jumpHeight * -2.0f * gravity);
        engine::Log::Info("True");  // the grounded flag, as the jump trace has it
    } else {
        velocity.y += gravity * dt;
    }

    if (isMobileController)
        TouchMovement(dt);
    else
        KeyboardMovement(dt);
}

void PlayerMovement::TouchMovement(float dt) {
    engine::OnScreenStick* joystick = _joystick.get();
    const bool gated = engine::InputGate::Held();
    // A held gate reads as a centred stick: walking stops and a run ends, while gravity still
    // applies.
    const float h = joystick && !gated ? joystick->Horizontal() : 0.0f;
    const float v = joystick && !gated ? joystick->Vertical() : 0.0f;
    move = h * transform()->right() + v * transform()->forward();
    // The run check goes first: CheckIsMove returns early while isRun is set, so it reports again
    // on the very frame a run ends.
    CheckIsRun(move.x, v);
    CheckIsMove(move);
    engine::CharacterController* controller = characterController.get();
    if (!controller) return;
    controller->Move(move * (isRun ? runSpeed : speed) * dt);
    controller->Move(velocity * dt);
}

void PlayerMovement::KeyboardMovement(float dt) {
    PlayerInputSystem* flags = playerInputSystem.get();
    engine::InputAction* moveAction = flags ? flags->GetMoveAction() : nullptr;
    const glm::vec2 input =
        moveAction && !engine::InputGate::Held() ? moveAction->ReadValue<glm::vec2>() : glm::vec2(0.0f);
    const glm::vec3 m = input.x * transform()->right() + input.y * transform()->forward();
    CheckIsMove(m);
    engine::CharacterController* controller = characterController.get();
    // Flags and events are up to date by now; without a controller only the displacement is
    // skipped.
    if (!controller) return;
    controller->Move(m * speed * dt);
    controller->Move(velocity * dt);
}

void PlayerMovement::CheckIsRun(float /*x*/, float z) {
    // The stick has to stay above 0.7 until the countdown runs out, and one frame at or below that
    // refills it. With checkIsRunConterMax at 0.5 and frames of 0.25 s, the run begins on the
    // second frame.
    if (z > 0.7f) {
        checkIsRunConter -= engine::Time::deltaTime;
        if (checkIsRunConter <= 0.0f) {
            isRun = true;
            OnStopMove.Raise(this);
        }
    } else {
        isRun = false;
        checkIsRunConter = checkIsRunConterMax;
    }
}

void PlayerMovement::CheckIsMove(glm::vec3 inputVector3) {
    if (isRun) return;
    if (inputVector3.x != 0.0f || (inputVector3.z != 0.0f && isGrounded)) {
        OnSideMove.Raise(inputVector3);
        OnStartMove.Raise(this);
        isMove = true;
    } else {
        OnStopMove.Raise(this);
        isMove = false;
        isMoveForward = false;
    }
}

}  // namespace CodeBase::Player
