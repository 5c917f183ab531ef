#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"

namespace engine {
class CharacterController;
class InputAction;
class OnScreenStick;
class Transform;
}  // namespace engine
namespace CodeBase::Infrastructure {
class AudioService;
}
namespace CodeBase::UI {
class MobileControllerView;
}
namespace CodeBase::Weapons {
class GunParentClass;
class WeaponChanger;
}  // namespace CodeBase::Weapons

namespace CodeBase::Player {

class PlayerInputSystem;
class PlayerMain;

// Walks the player on its character controller, with gravity, jump and (on the touch stick) a run.
// Also carries the game-wide switch between touch and keyboard-and-mouse control.
class PlayerMovement : public engine::Component,
                       public Infrastructure::IInitializable,
                       public Infrastructure::IStartable {
public:
    // Speed a grounded player keeps pressing down with, so the controller stays on the ground
    // without the fall speed building up while standing.
    static constexpr float kGroundedVelocity = -2.0f;
    static constexpr float kGroundCheckRadius = 0.3f;

    engine::Event<PlayerMovement*> OnStartMove;
    engine::Event<PlayerMovement*> OnStartMoveForward;
    engine::Event<PlayerMovement*> OnStopMove;
    engine::Event<glm::vec3> OnSideMove;

    Weapons::GunParentClass* gun = nullptr;
    float speed = 15.0f;
    float gravity = -10.0f;
    engine::Transform* groundCheck = nullptr;
    engine::LayerMask groundLayer = engine::LayerMask::None();
    float jumpHeight = 0.0f;
    // Run Settings
    float runSpeed = 0.0f;
    float checkIsRunConterMax = 0.0f;
    // Main Settings
    bool isMobileController = false;

    void Construct(PlayerMain* playerMain, UI::MobileControllerView* mobileControllerView,
                   Infrastructure::AudioService* audioService);
    void InitNSubscribes() override {}
    void StartOnLoaded() override { isStarted = true; }
    void Update() override;

    void CheckIsMove(glm::vec3 inputVector3);
    void CheckIsRun(float x, float z);

    bool GetIsRun() const { return isRun; }
    bool GetIsMove() const { return isMove; }
    bool GetIsGrounded() const { return isGrounded; }
    bool GetIsMobileController() const { return isMobileController; }
    glm::vec3 GetVelocity() const { return velocity; }
    // The stick the touch path reads; the mobile view hands it over in Construct.
    void SetJoystick(engine::OnScreenStick* joystick);

private:
    void TouchMovement(float dt);
    void KeyboardMovement(float dt);

    // Every one of these can go before the movement does (the flags component alone, the weapon
    // changer with its weapons, the audio service with the boot objects), so none is held bare.
    // The move action belongs to the flags' input map and is read through them.
    engine::Ref<PlayerInputSystem> playerInputSystem;
    engine::Ref<Weapons::WeaponChanger> _weaponChanger;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::OnScreenStick> _joystick;  // on the canvas, another root of the level
    engine::Ref<Infrastructure::AudioService> _audioService;
    glm::vec3 move{0.0f};
    glm::vec3 velocity{0.0f};
    float checkIsRunConter = 0.0f;
    bool isGrounded = false;
    bool isMove = false;
    bool isMoveForward = false;
    bool isRun = false;
    bool isStarted = false;
};

}  // namespace CodeBase::Player
