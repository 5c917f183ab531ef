#include "content/ui/Shop.h"

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/architecture/InputService.h"
#include "game/ui/AmmoShopUI.h"

namespace content::ui {

using CodeBase::Infrastructure::InputService;
using CodeBase::Logic::AmmoShop_::AmmoShopUI;
using CodeBase::Logic::AmmoShop_::AmmoShopUIInfo;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using glm::vec2;
using glm::vec4;

namespace {

// Dark translucent panels and light text read over any part of the street.
constexpr vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.45f};
constexpr vec4 kPanel{0.07f, 0.08f, 0.10f, 0.92f};
constexpr vec4 kRow{1.0f, 1.0f, 1.0f, 0.06f};
constexpr vec4 kText{0.95f, 0.95f, 0.92f, 1.0f};
constexpr vec4 kDimText{0.70f, 0.74f, 0.78f, 1.0f};
constexpr vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr vec4 kBuyButton{0.22f, 0.58f, 0.30f, 1.0f};
constexpr vec4 kShopButton{0.86f, 0.56f, 0.14f, 0.95f};
constexpr vec4 kCloseButton{0.40f, 0.42f, 0.46f, 1.0f};

constexpr vec2 kCentre{0.5f, 0.5f};

constexpr vec2 kPanelSize{680.0f, 470.0f};
constexpr float kRowWidth = 620.0f;
constexpr float kRowHeight = 60.0f;
constexpr float kFirstRowY = 95.0f;
constexpr float kRowStep = 70.0f;
// Column centres across a row, from its centre.
constexpr float kNameX = -170.0f;
constexpr float kAmountX = 20.0f;
constexpr float kPriceX = 125.0f;
constexpr float kBuyX = 240.0f;

struct Row {
    AmmunitionId kind;
    const char* name;
    const char* buttonName;
    engine::Ref<Button> AmmoShopUI::*field;
};

// The window's rows, top to bottom.
const Row kRows[] = {
    {AmmunitionId::Rifle, "Rifle rounds", InputService::RifleAmmoBuy, &AmmoShopUI::rifleAmmoBtn},
    {AmmunitionId::Shotgun, "Shotgun shells", InputService::ShotgunAmmoBuy, &AmmoShopUI::shotgunAmmoBtn},
    {AmmunitionId::HealthPack, "Health pack", InputService::HealthPackBuy, &AmmoShopUI::healthPackBtn},
    {AmmunitionId::Grenade, "Grenade", InputService::GrenadeBuy, &AmmoShopUI::grenadeBtn},
};

// Sizes are given for 1280x720 and scaled by how much of that the screen holds.
class Layout {
public:
    Layout()
        : _s(std::min(static_cast<float>(engine::Screen::width()) / 1280.0f,
                      static_cast<float>(engine::Screen::height()) / 720.0f)) {}

    RectTransform* Box(GameObject* parent, const std::string& name, vec2 position, vec2 size) const {
        auto* g = GameObject::Create(name, parent->transform());
        auto* rect = g->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = kCentre;
        rect->anchoredPosition = position * _s;
        rect->sizeDelta = size * _s;
        return rect;
    }

    GameObject* Panel(GameObject* parent, const std::string& name, vec2 position, vec2 size, vec4 color,
                      bool catchesPointer) const {
        auto* g = Box(parent, name, position, size)->gameObject();
        auto* image = g->AddComponent<Image>();
        image->color = color;
        image->raycastTarget = catchesPointer;
        return g;
    }

    Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, vec2 position,
                vec2 size, vec4 color = kText, TextAnchor alignment = TextAnchor::MiddleCenter) const {
        auto* label = Box(parent, name, position, size)->gameObject()->AddComponent<Text>();
        label->text = text;
        label->fontSize = fontSize * _s;
        label->color = color;
        label->alignment = alignment;
        label->wrap = false;
        return label;
    }

    Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, vec2 position,
                       vec2 size, vec4 color, float fontSize) const {
        auto* g = Box(parent, name, position, size)->gameObject();
        g->AddComponent<Image>()->color = color;
        auto* button = g->AddComponent<Button>();
        auto* label = GameObject::Create("Label", g->transform());
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = caption;
        text->fontSize = fontSize * _s;
        text->color = kText;
        text->alignment = TextAnchor::MiddleCenter;
        text->wrap = false;
        return button;
    }

private:
    float _s;
};

}  // namespace

AmmoShopUI* AddShop(GameObject* canvasRoot) {
    const Layout ui;
    auto* root = GameObject::Create("AmmoShopUI", canvasRoot->transform());
    root->AddComponent<RectTransform>()->Stretch();
    auto* view = root->AddComponent<AmmoShopUI>();

    // Below the crosshair, clear of the action bar at the bottom and the touch buttons at the right.
    view->shopButton = ui.MakeButton(root, "ShopButton", "SHOP", {0.0f, -120.0f}, {220.0f, 62.0f}, kShopButton, 28.0f);

    // The backdrop takes the pointers, so nothing under the open window can be pressed.
    auto* window = GameObject::Create("ShopWindow", root->transform());
    window->AddComponent<RectTransform>()->Stretch();
    window->AddComponent<Image>()->color = kBackdrop;
    view->shop = window;

    GameObject* panel = ui.Panel(window, "Panel", {0.0f, 0.0f}, kPanelSize, kPanel, true);
    ui.Label(panel, "Title", "BUS SHOP", 40.0f, {0.0f, 190.0f}, {600.0f, 56.0f});
    const float headerY = 145.0f;
    ui.Label(panel, "ItemHeader", "ITEM", 16.0f, {kNameX, headerY}, {220.0f, 24.0f}, kDimText);
    ui.Label(panel, "AmountHeader", "AMOUNT", 16.0f, {kAmountX, headerY}, {110.0f, 24.0f}, kDimText);
    ui.Label(panel, "PriceHeader", "GOLD", 16.0f, {kPriceX, headerY}, {100.0f, 24.0f}, kDimText);

    float y = kFirstRowY;
    for (const Row& row : kRows) {
        const std::string prefix = row.buttonName;
        GameObject* strip = ui.Panel(panel, prefix + "Row", {0.0f, y}, {kRowWidth, kRowHeight}, kRow, false);
        AmmoShopUIInfo info;
        info.AmmunitionId = row.kind;
        ui.Label(strip, "Name", row.name, 24.0f, {kNameX, 0.0f}, {240.0f, 40.0f}, kText, TextAnchor::MiddleLeft);
        info.AmountText = ui.Label(strip, "Amount", "", 22.0f, {kAmountX, 0.0f}, {110.0f, 40.0f}, kDimText);
        info.CostText = ui.Label(strip, "Cost", "", 26.0f, {kPriceX, 0.0f}, {100.0f, 40.0f}, kGold);
        Button* buy = ui.MakeButton(strip, row.buttonName, "BUY", {kBuyX, 0.0f}, {120.0f, 46.0f}, kBuyButton, 22.0f);
        buy->gameObject()->AddComponent<engine::OnScreenButton>()->buttonName = row.buttonName;
        info.Button = buy;
        view->*(row.field) = buy;
        view->ShopUiInfoList.push_back(info);
        y -= kRowStep;
    }

    view->closeButton =
        ui.MakeButton(panel, "CloseButton", "CLOSE", {0.0f, -190.0f}, {220.0f, 56.0f}, kCloseButton, 24.0f);
    return view;
}

}  // namespace content::ui
