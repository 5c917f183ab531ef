/*
 * Builds the bus shop's opening button and its window, and returns the view component that holds
 * them. AddShop creates a root filling the canvas, puts the view on it, then makes the opening
 * button, the window, and one strip per entry of a constant table. Each pass through the table
 * stores its buy button twice: in the view's own field for that kind and in an info record with
 * the kind and its two texts. Prices and amounts are not written here.
 */
#include "content/ui/Shop.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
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
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;
using glm::vec4;

namespace {

// Dark translucent panels and light text read over any part of the street.
constexpr vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.45f};
constexpr vec4 kPanel{0.07f, 0.08f, 0.10f, 0.92f};
// At 6 percent opacity this white only lightens the panel behind it, so the strip follows any
// change to the panel's colour.
constexpr vec4 kRow{1.0f, 1.0f, 1.0f, 0.06f};
constexpr vec4 kDimText{0.70f, 0.74f, 0.78f, 1.0f};
constexpr vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr vec4 kBuyButton{0.22f, 0.58f, 0.30f, 1.0f};
constexpr vec4 kShopButton{0.86f, 0.56f, 0.14f, 0.95f};
constexpr vec4 kCloseButton{0.40f, 0.42f, 0.46f, 1.0f};

constexpr vec2 kCentre = UiBuilder::kCentre;

constexpr vec2 kPanelSize{680.0f, 470.0f};
constexpr float kRowWidth = 620.0f;
constexpr float kRowHeight = 60.0f;
constexpr float kFirstRowY = 95.0f;
// With strips 60 high, a step of 70 leaves gaps of 10. The four rows sit at y = 95, 25, -45 and
// -115. A fifth at -185 would reach down to -215 and overlap the close button, whose top is at
// -162.
constexpr float kRowStep = 70.0f;
// Column centres across a row, from its centre.
constexpr float kNameX = -170.0f;
constexpr float kAmountX = 20.0f;
constexpr float kPriceX = 125.0f;
// The buy button is 120 wide, so it spans 180 to 300, inside the strip's right edge at 310 and
// clear of the price column, which ends at 175.
constexpr float kBuyX = 240.0f;

struct Row {
    AmmunitionId kind;
    const char* name;
    const char* buttonName;
    // A pointer to member, so one loop can fill a different button field of the view for each row.
    engine::Ref<engine::Button> AmmoShopUI::*field;
};

// The window's rows, top to bottom.
const Row kRows[] = {
    {AmmunitionId::Rifle, "Rifle rounds", InputService::RifleAmmoBuy, &AmmoShopUI::rifleAmmoBtn},
    {AmmunitionId::Shotgun, "Shotgun shells", InputService::ShotgunAmmoBuy, &AmmoShopUI::shotgunAmmoBtn},
    {AmmunitionId::HealthPack, "Health pack", InputService::HealthPackBuy, &AmmoShopUI::healthPackBtn},
    {AmmunitionId::Grenade, "Grenade", InputService::GrenadeBuy, &AmmoShopUI::grenadeBtn},
};

}  // namespace

AmmoShopUI* AddShop(GameObject* canvasRoot) {
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    // Stretched applies no scale, so the root matches the canvas and centre anchors under it fall
    // on the canvas centre.
    GameObject* root = UiBuilder::Stretched(canvasRoot, "AmmoShopUI")->gameObject();
    auto* view = root->AddComponent<AmmoShopUI>();

    // Below the crosshair, clear of the action bar at the bottom (on two rows too) and the touch
    // buttons at the right.
    view->shopButton =
        ui.MakeButton(root, "ShopButton", "SHOP", kCentre, {0.0f, -100.0f}, {220.0f, 62.0f}, kShopButton, 28.0f);

    // The backdrop takes the pointers, so nothing under the open window can be pressed.
    GameObject* window = ui.Cover(root, "ShopWindow", kBackdrop);
    view->shop = window;

    GameObject* panel = ui.Panel(window, "Panel", kCentre, {0.0f, 0.0f}, kPanelSize, kPanel);
    ui.Label(panel, "Title", "BUS SHOP", 40.0f, kCentre, {0.0f, 190.0f}, {600.0f, 56.0f});
    const float headerY = 145.0f;
    ui.Label(panel, "ItemHeader", "ITEM", 18.0f, kCentre, {kNameX, headerY}, {220.0f, 24.0f}, kDimText);
    ui.Label(panel, "AmountHeader", "AMOUNT", 18.0f, kCentre, {kAmountX, headerY}, {110.0f, 24.0f}, kDimText);
    ui.Label(panel, "PriceHeader", "GOLD", 18.0f, kCentre, {kPriceX, headerY}, {100.0f, 24.0f}, kDimText);

    float y = kFirstRowY;
    for (const Row& row : kRows) {
        const std::string prefix = row.buttonName;
        // The strip does not catch the pointer; the panel and backdrop behind it already do.
        GameObject* strip = ui.Panel(panel, prefix + "Row", kCentre, {0.0f, y}, {kRowWidth, kRowHeight}, kRow, false);
        AmmoShopUIInfo info;
        info.AmmunitionId = row.kind;
        ui.Label(strip, "Name", row.name, 24.0f, kCentre, {kNameX, 0.0f}, {240.0f, 40.0f}, UiBuilder::kText,
                 TextAnchor::MiddleLeft);
        // Amount and cost start empty, and the record keeps both labels so their text can be set
        // later.
        info.AmountText = ui.Label(strip, "Amount", "", 22.0f, kCentre, {kAmountX, 0.0f}, {110.0f, 40.0f}, kDimText);
        info.CostText = ui.Label(strip, "Cost", "", 26.0f, kCentre, {kPriceX, 0.0f}, {100.0f, 40.0f}, kGold);
        engine::Button* buy =
            ui.MakeButton(strip, row.buttonName, "BUY", kCentre, {kBuyX, 0.0f}, {120.0f, 46.0f}, kBuyButton, 22.0f);
        buy->gameObject()->AddComponent<engine::OnScreenButton>()->buttonName = row.buttonName;
        info.Button = buy;
        view->*(row.field) = buy;
        // The record goes in once all its members are set, and the list keeps the table's order.
        view->ShopUiInfoList.push_back(info);
        y -= kRowStep;
    }

    view->closeButton =
        ui.MakeButton(panel, "CloseButton", "CLOSE", kCentre, {0.0f, -190.0f}, {220.0f, 56.0f}, kCloseButton, 24.0f);
    return view;
}

}  // namespace content::ui
