#include "content/scenes/MobileControls.h"

#include <algorithm>
#include <string>

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/architecture/InputService.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/MobileControllerView.h"
#include "game/ui/UIVirtualButton.h"

namespace content {

using CodeBase::Infrastructure::InputService;
using engine::GameObject;

namespace {

// Reference layout, in pixels of a 1280x720 screen. Button centres are offsets from the lower
// right corner; the action bar keeps the bottom centre.
namespace Layout {
constexpr float stickBase = 200.0f;
constexpr float stickKnob = 90.0f;
constexpr float stickRadius = 100.0f;
struct Place {
    glm::vec2 centre;
    float size;
};
constexpr Place fire{{-150.0f, 170.0f}, 170.0f};
constexpr Place reload{{-345.0f, 95.0f}, 110.0f};
constexpr Place grenade{{-330.0f, 255.0f}, 100.0f};
constexpr Place jump{{-120.0f, 380.0f}, 120.0f};
constexpr Place healthPack{{-275.0f, 400.0f}, 100.0f};
constexpr float labelSize = 20.0f;
constexpr float Left(Place p) {
    return p.centre.x - p.size / 2.0f;
}
constexpr float left = std::min({Left(fire), Left(reload), Left(grenade), Left(jump), Left(healthPack)});
}  // namespace Layout

namespace Colour {
constexpr glm::vec4 stickBase{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 stickKnob{1.0f, 1.0f, 1.0f, 0.45f};
constexpr glm::vec4 fire{0.9f, 0.22f, 0.18f, 0.45f};
constexpr glm::vec4 button{1.0f, 1.0f, 1.0f, 0.28f};
constexpr glm::vec4 label{1.0f, 1.0f, 1.0f, 0.9f};
}  // namespace Colour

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

// A round, labelled, semi-transparent button anchored at the lower right of the layout.
GameObject* RoundButton(const char* name, const char* label, GameObject* layout, Layout::Place place, glm::vec4 color) {
    auto* g = GameObject::Create(name, layout->transform());
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {1.0f, 0.0f};
    rect->anchoredPosition = place.centre;
    rect->sizeDelta = {place.size, place.size};
    auto* image = g->AddComponent<engine::Image>();
    image->shape = engine::Image::Shape::Ellipse;
    image->color = color;

    auto* labelObject = GameObject::Create(std::string(name) + "Label", g->transform());
    labelObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = labelObject->AddComponent<engine::Text>();
    text->text = label;
    text->fontSize = Layout::labelSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->color = Colour::label;
    return g;
}

// A button whose held state the relay passes to the player's flags.
engine::Button* HeldButton(const char* name, const char* label, GameObject* layout, Layout::Place place,
                           glm::vec4 color) {
    GameObject* g = RoundButton(name, label, layout, place, color);
    g->AddComponent<CodeBase::UI::UIVirtualButton>();
    return g->AddComponent<engine::Button>();
}

// A button the input service asks by name for its release.
void NamedButton(const char* name, const char* label, GameObject* layout, Layout::Place place) {
    RoundButton(name, label, layout, place, Colour::button)->AddComponent<engine::OnScreenButton>()->buttonName = name;
}

}  // namespace

float TouchButtonsLeft() {
    // The view scales the layout by the screen's fit of 1280x720, as the reference builder does.
    return static_cast<float>(engine::Screen::width()) + Layout::left * ui::UiBuilder::ForReferenceScreen().scale();
}

void AddMobileControls(GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas, GameObject* surfaces) {
    auto* root = GameObject::Create("MobileControls", canvasRoot->transform());
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* view = root->AddComponent<CodeBase::UI::MobileControllerView>();
    auto* relay = root->AddComponent<CodeBase::UI::MobileControllerButtons>();
    if (!surfaces) surfaces = root;

    // The stick stays out of the scaled layout: its knob moves in screen pixels (the view scales
    // its sizes).
    auto* stickArea = Area("JoystickArea", surfaces, {0.0f, 0.0f}, {0.5f, 1.0f});
    auto* stick = stickArea->gameObject()->AddComponent<engine::OnScreenStick>();
    stick->background = Disc("JoystickBase", stickArea, Layout::stickBase, Colour::stickBase);
    stick->knob = Disc("JoystickKnob", stick->background, Layout::stickKnob, Colour::stickKnob);
    stick->radius = Layout::stickRadius;

    auto* look = Area("LookArea", surfaces, {0.5f, 0.0f}, {1.0f, 1.0f});

    // Drawn after the look area, so the buttons lie on top of it.
    auto* layout = GameObject::Create("Buttons", root->transform());
    auto* layoutRect = layout->AddComponent<engine::RectTransform>();
    layoutRect->anchorMin = layoutRect->anchorMax = layoutRect->pivot = {0.0f, 0.0f};
    layoutRect->sizeDelta = view->referenceResolution;

    engine::Button* fire = HeldButton(InputService::Fire, "FIRE", layout, Layout::fire, Colour::fire);
    fire->gameObject()->AddComponent<engine::OnScreenButton>()->buttonName = InputService::Fire;
    // Dragging on the fire button turns the view as well.
    auto* fireLook = fire->gameObject()->AddComponent<CodeBase::Player::LookTouchScreenUI>();
    relay->shootButton = fire;
    relay->reloadButton = HeldButton("Reload", "RELOAD", layout, Layout::reload, Colour::button);
    relay->jumpButton = HeldButton("Jump", "JUMP", layout, Layout::jump, Colour::button);
    NamedButton(InputService::GrenadeThrow, "GRENADE", layout, Layout::grenade);
    NamedButton(InputService::HealthPack, "HEAL", layout, Layout::healthPack);

    view->lookTouchScreenUI = look->gameObject()->AddComponent<CodeBase::Player::LookTouchScreenUI>();
    view->shootLookTouchButton = fireLook;
    view->joystick = stick;
    view->buttons = relay;
    view->touchOnly = {stickArea->gameObject(), look->gameObject(), layout};
    view->scaledLayout = layoutRect;

    canvas->MobileControllerView = view;
    canvas->MobileControllerButtonsUI = relay;
}

}  // namespace content
