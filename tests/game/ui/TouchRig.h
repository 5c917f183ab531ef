#pragma once
// A runtime with input and UI on a 1280x720 screen, one screen-space canvas, a bare player (input
// flags and movement, neither started) and fingers driven through the input system, so every
// press reaches the controls by the engine's pointer events.
#include <string>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/architecture/GameStatics.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMovement.h"

namespace touchtest {

constexpr float kDt = 1.0f / 60.0f;

struct TouchRig {
    engine::Runtime rt;
    engine::UISystem& ui = engine::UISystem::Install(rt);
    engine::InputSystem& in = *engine::InputSystem::Current();
    engine::GameObject* canvas = nullptr;
    engine::GameObject* player = nullptr;
    CodeBase::Player::PlayerInputSystem* flags = nullptr;
    CodeBase::Player::PlayerMovement* movement = nullptr;

    TouchRig() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Screen::SetSize(1280, 720);
        in.SetTouchSupported(true);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        player = engine::GameObject::Create("Player");
        flags = player->AddComponent<CodeBase::Player::PlayerInputSystem>();
        movement = player->AddComponent<CodeBase::Player::PlayerMovement>();
    }
    ~TouchRig() {
        engine::Screen::Reset();
        CodeBase::Infrastructure::GameStatics::Reset();
    }

    // A raycast rectangle centred at `centre` (screen pixels) under `parent`.
    static engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, glm::vec2 centre,
                                       glm::vec2 size) {
        auto* g = engine::GameObject::Create(name, parent->transform());
        auto* rect = g->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        g->AddComponent<engine::Image>();
        return rect;
    }

    void Frames(int n = 1) { rt.RunFrames(n, kDt); }
    void Down(int finger, glm::vec2 at) {
        in.QueueFingerDown(finger, at);
        Frames();
    }
    void Move(int finger, glm::vec2 to) {
        in.QueueFingerMove(finger, to);
        Frames();
    }
    void Up(int finger, glm::vec2 at) {
        in.QueueFingerUp(finger, at);
        Frames();
    }
};

}  // namespace touchtest
