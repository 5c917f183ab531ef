#include "content/ui/HudKit.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/HealthSystem.h"
#include "game/ui/HPBarUI.h"
#include "game/ui/LookAtCamera.h"

namespace content::ui {

using namespace hudkit;

BusHud AddBusWorldBar(GameObject* busRoot, CodeBase::Logic::HealthSystem* health, float height) {
    BusHud hud;
    auto* holder = GameObject::Create("WorldHPBar", busRoot->transform());
    holder->transform()->SetLocalPosition({0.0f, height, 0.0f});
    holder->AddComponent<CodeBase::UI::LookAtCamera>();
    // The holder's forward faces the camera; the canvas turns round so its x runs to the
    // camera's right and the bar fills from the left as seen.
    auto* canvasObj = GameObject::Create("Canvas", holder->transform());
    canvasObj->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldScale = 0.01f;
    canvasObj->AddComponent<RectTransform>()->sizeDelta = {300.0f, 34.0f};
    auto* bar = UiBuilder::Stretched(canvasObj, "HpSlider");
    hud.worldBar = canvasObj->AddComponent<CodeBase::UI::HPBarUI>();
    hud.worldBar->Slider = Bar(bar, kBusFill);
    hud.worldBar->_health = health;
    hud.worldBar->delayForHide = 3.0f;

    hud.objectivePoint = GameObject::Create("ObjectivePoint", busRoot->transform());
    hud.objectivePoint->transform()->SetLocalPosition({0.0f, height + 0.9f, 0.0f});
    return hud;
}

}  // namespace content::ui
