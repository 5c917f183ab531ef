#pragma once
// A runtime with the UI and animators, a 1280x720 screen, a main camera at the origin looking
// along +z, and the HUD content built on a level canvas and an overlay, with helpers that run
// the level's phases over a hierarchy and step game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/Hud.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/di/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/defence/ResourcesService.h"

namespace hudtest {

// Exact in binary, so waits of whole and half seconds end on a frame.
constexpr float kDt = 1.0f / 64.0f;

struct HudRig {
    engine::Runtime rt;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* canvasRoot = nullptr;
    engine::GameObject* overlayRoot = nullptr;

    explicit HudRig(int width = 1280, int height = 720) {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Application::InstallSystems(rt, true);
        engine::Screen::SetSize(width, height);  // installing the renderer sets the default
        cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        canvasRoot = engine::GameObject::Create("Canvas");
        canvasRoot->AddComponent<engine::Canvas>();
        canvasRoot->AddComponent<engine::RectTransform>()->Stretch();
        overlayRoot = engine::GameObject::Create("UIActive");
    }
    ~HudRig() {
        engine::Screen::Reset();
        CodeBase::Infrastructure::GameStatics::Reset();
    }

    // The subscription phase, then the start phase, over the active components under `root`.
    static void RunPhases(engine::GameObject* root) {
        for (auto* c : root->GetComponentsInChildren<CodeBase::Infrastructure::IInitializable>()) c->InitNSubscribes();
        for (auto* c : root->GetComponentsInChildren<CodeBase::Infrastructure::IStartable>()) c->StartOnLoaded();
    }

    void Frame() { rt.Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
};

// The level's wallet, initialised, and the level's container run with it, as the level load
// leaves them before the phases.
struct LevelWallet {
    CodeBase::Logic::ResourcesLoot::ResourcesService* wallet = nullptr;
    CodeBase::Infrastructure::LocalDiContainer* installer = nullptr;

    LevelWallet() {
        wallet = engine::GameObject::Create("ResourcesService")
                     ->AddComponent<CodeBase::Logic::ResourcesLoot::ResourcesService>();
        wallet->ResourcesServiceInit();
        auto* contextObject = engine::GameObject::Create("SceneContext");
        auto* context = contextObject->AddComponent<engine::di::SceneContext>();
        installer = contextObject->AddComponent<CodeBase::Infrastructure::LocalDiContainer>();
        context->AddInstaller(installer);
        context->Run();  // the level's other main objects are not here: their bindings are refused
        installer->OnAfterDeserialize();
    }
};

}  // namespace hudtest
