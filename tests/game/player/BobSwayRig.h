#pragma once
// A bare player for the camera bob and the weapon sway: a root with its movement (for the ground
// flag) over a floor, the camera holder with the bob, the weapon holder with one weapon and its
// sway, and a canvas with the stick and the two look areas. The hierarchy stands at the rest poses
// the hero's template is meant to have.
#include <memory>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/PointerEventData.h"
#include "game/architecture/GameLayers.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerBobing.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Sway.h"
#include "game/ui/MobileControllerView.h"

namespace bobtest {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kEyeHeight = 0.7f;  // above the root, as the hero has it

struct BobSwayRig {
    engine::Runtime rt;
    engine::InputSystem& in = engine::InputSystem::Install(rt);
    engine::PhysicsWorld* physics = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());

    engine::GameObject* canvas = nullptr;
    CodeBase::UI::MobileControllerView* view = nullptr;
    engine::OnScreenStick* stick = nullptr;
    CodeBase::Player::LookTouchScreenUI* lookArea = nullptr;
    CodeBase::Player::LookTouchScreenUI* shootArea = nullptr;

    engine::GameObject* player = nullptr;
    CodeBase::Player::PlayerMain* main = nullptr;
    CodeBase::Player::PlayerMovement* movement = nullptr;
    engine::GameObject* groundCheck = nullptr;
    engine::GameObject* cameraRoot = nullptr;  // carries the bob
    CodeBase::Player::PlayerBobing* bobing = nullptr;
    engine::GameObject* weaponHolder = nullptr;
    engine::GameObject* weapon = nullptr;
    CodeBase::Player::Sway* sway = nullptr;

    engine::PointerEventData stickPointer;
    engine::PointerEventData areaPointer;
    glm::vec2 fingerAt{900.0f, 300.0f};
    bool fingerDown = false;

    // `start` runs the bob's start phase; `constructLook` / `constructShoot` construct the areas
    // (an area never constructed publishes only zero).
    explicit BobSwayRig(bool start = true, bool constructLook = true, bool constructShoot = true) {
        using namespace CodeBase;
        in.SetTouchSupported(true);
        auto* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(Infrastructure::GameLayers::Ground);
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({50.0f, 1.0f, 50.0f});

        // The canvas is built first, so its areas publish before the player's parts read them.
        canvas = engine::GameObject::Create("Canvas");
        view = canvas->AddComponent<UI::MobileControllerView>();
        view->joystick = stick =
            engine::GameObject::Create("Stick", canvas->transform())->AddComponent<engine::OnScreenStick>();
        view->lookTouchScreenUI = lookArea =
            engine::GameObject::Create("LookArea", canvas->transform())->AddComponent<Player::LookTouchScreenUI>();
        view->shootLookTouchButton = shootArea =
            engine::GameObject::Create("ShootArea", canvas->transform())->AddComponent<Player::LookTouchScreenUI>();

        player = engine::GameObject::Create("Player");
        player->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        groundCheck = engine::GameObject::Create("GroundCheck", player->transform());
        groundCheck->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
        movement = player->AddComponent<Player::PlayerMovement>();
        movement->groundCheck = groundCheck->transform();
        movement->groundLayer = engine::LayerMask::Of(Infrastructure::GameLayers::Ground);
        movement->isMobileController = true;
        main = player->AddComponent<Player::PlayerMain>();
        main->playerMovement = movement;

        auto* cameraHolder = engine::GameObject::Create("CameraHolder", player->transform());
        cameraHolder->transform()->SetLocalPosition({0.0f, kEyeHeight - Player::PlayerBobing::kRestHeight, 0.0f});
        cameraRoot = engine::GameObject::Create("CameraRoot", cameraHolder->transform());
        cameraRoot->transform()->SetLocalPosition({0.0f, Player::PlayerBobing::kRestHeight, 0.0f});
        bobing = cameraRoot->AddComponent<Player::PlayerBobing>();
        main->playerBobing = bobing;
        weaponHolder = engine::GameObject::Create("WeaponHolder", cameraRoot->transform());
        weaponHolder->transform()->SetLocalPosition({0.0f, -Player::PlayerBobing::kRestHeight, 0.0f});
        weapon = engine::GameObject::Create("Rifle", weaponHolder->transform());
        weapon->transform()->SetLocalPosition(Player::Sway::kRestPosition);
        sway = weapon->AddComponent<Player::Sway>();

        movement->Construct(main, view, nullptr);
        movement->StartOnLoaded();
        if (constructLook) lookArea->Construct(main);
        if (constructShoot) shootArea->Construct(main);
        bobing->Construct(main, view);
        sway->Construct(main, view);
        if (start) bobing->StartOnLoaded();
    }

    void Frames(int n) { rt.RunFrames(n, kDt); }

    // Pushes the stick by `dir` (length up to 1); (0, 0) lets it go.
    void Stick(glm::vec2 dir) {
        stickPointer.pointerId = 0;
        if (dir == glm::vec2(0.0f)) {
            stick->OnPointerUp(stickPointer);
            return;
        }
        if (!stick->isHeld()) {
            stickPointer.position = stickPointer.pressPosition = {200.0f, 200.0f};
            stick->OnPointerDown(stickPointer);
        }
        stickPointer.position = stickPointer.pressPosition + dir * stick->radius;
        stick->OnDrag(stickPointer);
    }

    // Puts a finger on the right half of the screen for one frame, ready to move.
    void FingerDown() {
        in.QueueFingerDown(1, fingerAt);
        fingerDown = true;
        Frames(1);
    }
    // One frame in which the finger moves by `by` pixels.
    void Look(glm::vec2 by) {
        if (!fingerDown) FingerDown();
        fingerAt += by;
        in.QueueFingerMove(1, fingerAt);
        Frames(1);
    }

    void SetAirborne(bool airborne) {
        groundCheck->transform()->SetLocalPosition({0.0f, airborne ? 50.0f : -1.0f, 0.0f});
    }
};

}  // namespace bobtest
