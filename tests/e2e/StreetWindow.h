#pragma once
// The level's street in a real window, without the game around it: a fresh runtime with the
// engine's systems, the scenery of a layout and a main camera at the player's start turned to
// the bus, for a test to build its UI over.
#include <glm/glm.hpp>

#include "content/scenes/LevelScene.h"
#include "content/scenes/LevelScenery.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/GameStatics.h"
#include "tests/e2e/GameWindow.h"

namespace e2e {

class StreetWindow {
public:
    StreetWindow() { engine::Application::InstallSystems(rt, true); }

    // The window, then the street of `layout` seen from `eye` above the player's start towards
    // `look` above the bus.
    bool Open(int width, int height, const content::LevelLayout& layout, glm::vec3 eye, glm::vec3 look) {
        if (!window.Open(rt, width, height)) return false;
        content::AddScenery(layout);
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition(layout.playerStart + eye);
        cameraObject->transform()->LookAt(layout.busPosition + look);
        cameraObject->AddComponent<engine::Camera>();
        return true;
    }

    // A screen-space canvas over the whole window.
    static engine::GameObject* AddCanvas() {
        auto* canvasRoot = engine::GameObject::Create("Canvas");
        canvasRoot->AddComponent<engine::Canvas>();
        canvasRoot->AddComponent<engine::RectTransform>()->Stretch();
        return canvasRoot;
    }

private:
    // The statics of an earlier test go before this one's runtime exists.
    struct FreshStatics {
        FreshStatics() { CodeBase::Infrastructure::GameStatics::Reset(); }
    } _fresh;

public:
    engine::Runtime rt;
    GameWindow window;  // after the runtime, so that it closes first
};

}  // namespace e2e
