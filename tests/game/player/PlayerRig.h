#pragma once
// A level floor and the player's own template, constructed and driven through the lifecycle
// phases the way the level load does, with keyboard, mouse and touch fed by the test.
#include <functional>
#include <memory>

#include "content/player/PlayerContent.h"
#include "engine/core/Core.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"

namespace playertest {

constexpr float kDt = 1.0f / 60.0f;

struct PlayerRig {
    engine::Runtime rt;
    engine::InputSystem& in = engine::InputSystem::Install(rt);
    engine::PhysicsWorld* physics = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject* player = nullptr;
    CodeBase::Player::PlayerMain* main = nullptr;

    // The floor's top is at y = 0; the player's feet start just above it.
    // `before` builds scene objects that should update ahead of the player (as the canvas does);
    // `edit` changes the template's references before the root constructs.
    explicit PlayerRig(bool mobile = false, bool start = true, std::function<void()> before = {},
                       std::function<void(CodeBase::Player::PlayerMain*)> edit = {}) {
        engine::Resources::SetRoot(SB_ASSET_DIR);
        engine::Screen::Reset();
        engine::Cursor::lockState = engine::CursorLockMode::None;
        auto* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(CodeBase::Infrastructure::GameLayers::Ground);
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});

        if (before) before();
        content::RegisterPlayerTemplates();
        player = content::player::AddPlayer(nullptr, {0.0f, 1.05f, 0.0f});
        main = player->GetComponent<CodeBase::Player::PlayerMain>();
        movement()->isMobileController = mobile;
        if (edit) edit(main);
        main->Construct(nullptr, nullptr, nullptr, nullptr, nullptr);
        for (auto* s : player->GetComponentsInChildren<CodeBase::Infrastructure::IInitializable>()) s->InitNSubscribes();
        if (start) Start();
    }
    ~PlayerRig() { engine::Resources::ResetRoot(); }

    void Start() {
        for (auto* s : player->GetComponentsInChildren<CodeBase::Infrastructure::IStartable>()) s->StartOnLoaded();
    }

    CodeBase::Player::PlayerMovement* movement() const { return main->playerMovement; }
    CodeBase::Player::PlayerInputSystem* flags() const { return main->playerInputSystem; }
    CodeBase::Player::PlayerLook* look() const { return main->playerLook; }
    engine::Transform* cameraRoot() const { return main->playerLook->cameraRoot; }
    glm::vec3 position() const { return player->transform()->position(); }

    void Frames(int n) { rt.RunFrames(n, kDt); }
    void Press(engine::KeyCode key) { in.QueueKeyDown(key); }
    void Release(engine::KeyCode key) { in.QueueKeyUp(key); }
    // Lets the player settle onto the floor.
    void Settle() {
        for (int i = 0; i < 120 && !movement()->GetIsGrounded(); ++i) Frames(1);
    }
};

}  // namespace playertest
