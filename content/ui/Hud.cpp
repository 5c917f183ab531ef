#include "content/ui/Hud.h"

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/HudKit.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/NotificationPanel.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/SparePartsUI.h"
#include "game/ui/UI_ObjectiveItem.h"

namespace content::ui {

using namespace hudkit;

namespace {

// Laid out on 1280x720; the top row (bus bar between the counters) needs about 960 pixels of
// width at full size, so narrower screens shrink it to fit.
constexpr float kRefHeight = 720.0f, kNeededWidth = 960.0f;
// The pause button holds the top right corner; the counters start under it.
constexpr float kCountersTop = kMargin + 72.0f;
// The wave panel holds the top left down to 188 of the screens' units, never more of ours.
constexpr float kNotificationsTop = 200.0f;
// The lower left column: the player's bar with the ammunition counter over it.
constexpr float kPlayerBarWidth = 250.0f;
constexpr float kAmmoPanelWidth = 210.0f;

// A counter at the upper right: a coloured icon and the number, right-aligned, on a backing.
struct Counter {
    GameObject* panel;
    engine::Text* text;
};
Counter AddCounter(GameObject* parent, const std::string& name, float top, vec4 iconColor,
                   engine::Image::Shape iconShape, float iconTurn) {
    auto* panel =
        UiBuilder::Element(parent, name, {1.0f, 1.0f}, {1.0f, 1.0f}, S(vec2(-kMargin, -top)), S(vec2(170.0f, 42.0f)));
    Paint(panel, kBacking);
    auto* icon = UiBuilder::Element(panel->gameObject(), "Icon", {0.0f, 0.5f}, {0.5f, 0.5f}, S(vec2(22.0f, 0.0f)),
                                    S(vec2(22.0f, 22.0f)));
    icon->rotationZ = iconTurn;
    Paint(icon, iconColor, iconShape);
    auto* text = UiBuilder::Element(panel->gameObject(), "Text", {1.0f, 0.5f}, {1.0f, 0.5f}, S(vec2(-12.0f, 0.0f)),
                                    S(vec2(120.0f, 36.0f)));
    return {panel->gameObject(), Label(text, "0", S(26.0f), engine::TextAnchor::MiddleRight)};
}

}  // namespace

float HudScale() {
    const float w = static_cast<float>(engine::Screen::width()) / kNeededWidth;
    const float h = static_cast<float>(engine::Screen::height()) / kRefHeight;
    return std::clamp(std::min(w, h), 0.5f, 2.0f);
}

float PlayerColumnRight() {
    return S(kMargin + std::max(kPlayerBarWidth, kAmmoPanelWidth));
}

LevelHud AddLevelHud(GameObject* canvasRoot) {
    EnsureTemplates();
    LevelHud hud;
    auto* root = UiBuilder::Stretched(canvasRoot, "HUD");

    // Over the player's bar: the lower right belongs to the touch buttons.
    auto* ammoPanel = UiBuilder::Element(root->gameObject(), "AmmoPanel", {0.0f, 0.0f}, {0.0f, 0.0f},
                                         S(vec2(kMargin, kMargin + 46.0f + 10.0f)), S(vec2(kAmmoPanelWidth, 62.0f)));
    Paint(ammoPanel, kBacking);
    hud.ammo = ammoPanel->gameObject()->AddComponent<CodeBase::UI::AmmoUI>();
    hud.ammo->ammoText = Label(UiBuilder::Stretched(ammoPanel->gameObject(), "Text"), "- / -", S(34.0f),
                               engine::TextAnchor::MiddleCenter);

    const Counter gold =
        AddCounter(root->gameObject(), "GoldPanel", kCountersTop, kGold, engine::Image::Shape::Ellipse, 0.0f);
    hud.gold = gold.panel->AddComponent<CodeBase::UI::GoldSystemUI>();
    hud.gold->goldText = gold.text;

    const Counter parts = AddCounter(root->gameObject(), "SparePartsPanel", kCountersTop + 52.0f, kSpareParts,
                                     engine::Image::Shape::Rectangle, 45.0f);
    hud.spareParts = parts.panel->AddComponent<CodeBase::UI::SparePartsUI>();
    hud.spareParts->counterText = parts.text;

    // Four rows of 32 with 6 between, under the wave panel at the upper left, clear of the touch
    // buttons on the right; the inactive template takes no room.
    auto* panel = UiBuilder::Element(root->gameObject(), "NotificationPanel", {0.0f, 1.0f}, {0.0f, 1.0f},
                                     S(vec2(kMargin, -kNotificationsTop)), S(vec2(340.0f, 4 * 32.0f + 3 * 6.0f)));
    auto* layout = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = S(6.0f);
    hud.notifications = panel->gameObject()->AddComponent<CodeBase::UI::NotificationPanelUI>();
    hud.notifications->notificationRow = engine::Template(HudPaths::NotificationRow);
    GameObject* templateRow =
        engine::Object::Instantiate(hud.notifications->notificationRow, panel->gameObject()->transform());
    templateRow->SetName("NotificationTemplate");
    hud.notifications->notificationTemplate = templateRow->GetComponent<RectTransform>();

    auto* healthPanel = UiBuilder::Element(root->gameObject(), "PlayerHealth", {0.0f, 0.0f}, {0.0f, 0.0f},
                                           S(vec2(kMargin, kMargin)), S(vec2(kPlayerBarWidth, 46.0f)));
    Paint(healthPanel, kBacking);
    Label(UiBuilder::Element(healthPanel->gameObject(), "Caption", {0.0f, 0.5f}, {0.0f, 0.5f}, S(vec2(12.0f, 0.0f)),
                             S(vec2(40.0f, 30.0f))),
          "HP", S(22.0f), engine::TextAnchor::MiddleLeft);
    auto* bar = UiBuilder::Element(healthPanel->gameObject(), "Bar", {1.0f, 0.5f}, {1.0f, 0.5f}, S(vec2(-10.0f, 0.0f)),
                                   S(vec2(kPlayerBarWidth - 64.0f, 22.0f)));
    hud.playerHealth = healthPanel->gameObject()->AddComponent<CodeBase::UI::HealthBarUI>();
    hud.playerHealth->healthSlider = Bar(bar, kPlayerFill);
    return hud;
}

void SetNotificationColors(CodeBase::UI::NotificationPanel* panel) {
    panel->goldNotificationColor = kGoldNotification;
    panel->sparePartsColor = kSparePartsNotification;
}

CodeBase::UI::UI_ObjectiveItem* AddObjectiveMarker(GameObject* canvasRoot, GameObject* target) {
    // Placed by its pivot at the target's screen point, whatever the anchors.
    auto* marker = UiBuilder::Element(canvasRoot, "ObjectiveMarker", {0.0f, 0.0f}, {0.5f, 0.5f}, vec2(-1000.0f),
                                      S(vec2(30.0f, 30.0f)));
    auto* outline =
        UiBuilder::Element(marker->gameObject(), "Outline", {0.5f, 0.5f}, {0.5f, 0.5f}, vec2(0.0f), S(vec2(24.0f)));
    outline->rotationZ = 45.0f;
    Paint(outline, kOutline);
    auto* diamond =
        UiBuilder::Element(marker->gameObject(), "Diamond", {0.5f, 0.5f}, {0.5f, 0.5f}, vec2(0.0f), S(vec2(18.0f)));
    diamond->rotationZ = 45.0f;
    Paint(diamond, kGold);
    auto* item = marker->gameObject()->AddComponent<CodeBase::UI::UI_ObjectiveItem>();
    item->target = target;
    item->objectiveTransform = marker;
    return item;
}

}  // namespace content::ui
