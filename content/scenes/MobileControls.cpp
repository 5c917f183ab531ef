#include "content/scenes/MobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/MobileControllerView.h"

namespace content {

using engine::GameObject;

namespace {

engine::RectTransform* Area(const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    auto* g = GameObject::Create(name, parent->transform());
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = {0.0f, 0.0f};
    // Invisible, but it takes the touches that land on it.
    g->AddComponent<engine::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
    return rect;
}

engine::RectTransform* Disc(const char* name, engine::RectTransform* parent, float size, glm::vec4 color) {
    auto* g = GameObject::Create(name, parent->gameObject()->transform());
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {size, size};
    auto* image = g->AddComponent<engine::Image>();
    image->shape = engine::Image::Shape::Ellipse;
    image->color = color;
    image->raycastTarget = false;
    return rect;
}

}  // namespace

void AddMobileControls(GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas) {
    auto* root = GameObject::Create("MobileControls", canvasRoot->transform());
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* view = root->AddComponent<CodeBase::UI::MobileControllerView>();

    auto* stickArea = Area("JoystickArea", root, {0.0f, 0.0f}, {0.5f, 1.0f});
    auto* stick = stickArea->gameObject()->AddComponent<engine::OnScreenStick>();
    stick->background = Disc("JoystickBase", stickArea, 200.0f, {1.0f, 1.0f, 1.0f, 0.18f});
    stick->knob = Disc("JoystickKnob", stick->background, 90.0f, {1.0f, 1.0f, 1.0f, 0.45f});
    stick->radius = 100.0f;

    auto* look = Area("LookArea", root, {0.5f, 0.0f}, {1.0f, 1.0f});
    view->lookTouchScreenUI = look->gameObject()->AddComponent<CodeBase::Player::LookTouchScreenUI>();
    auto* shootLook = Area("ShootLookArea", root, {0.78f, 0.05f}, {0.95f, 0.35f});
    view->shootLookTouchButton = shootLook->gameObject()->AddComponent<CodeBase::Player::LookTouchScreenUI>();
    view->joystick = stick;
    canvas->MobileControllerView = view;
}

}  // namespace content
