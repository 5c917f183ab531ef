#include "content/ui/Hud.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/LevelCanvas.h"
#include "content/ui/UiBuilder.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/defence/HealthSystem.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/DamageIndicatorUI.h"
#include "game/ui/DynamicReticle.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HPBarUI.h"
#include "game/ui/HealUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/LookAtCamera.h"
#include "game/ui/NotificationPanel.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/SparePartsUI.h"
#include "game/ui/UI_ObjectiveItem.h"

namespace content::ui {

using engine::GameObject;
using engine::RectTransform;
using glm::vec2;
using glm::vec4;

namespace {

// Laid out on 1280x720; the top row (bus bar between the counters) needs about 960 pixels of
// width at full size, so narrower screens shrink it to fit.
constexpr float kRefHeight = 720.0f, kNeededWidth = 960.0f;
constexpr float kMargin = 24.0f;
// The pause button holds the top right corner; the counters start under it.
constexpr float kCountersTop = kMargin + 72.0f;
// The wave panel holds the top left down to 188 of the screens' units, never more of ours.
constexpr float kNotificationsTop = 200.0f;
// The lower left column: the player's bar with the ammunition counter over it.
constexpr float kPlayerBarWidth = 250.0f;
constexpr float kAmmoPanelWidth = 210.0f;

// Light text on dark backings reads over sky, grass and the bus alike.
const vec4 kBacking{0.04f, 0.05f, 0.07f, 0.72f};
const vec4 kText{0.96f, 0.96f, 0.92f, 1.0f};
const vec4 kBarBack{0.05f, 0.05f, 0.06f, 0.8f};
const vec4 kPlayerFill{0.30f, 0.85f, 0.35f, 1.0f};
const vec4 kBusFill{0.95f, 0.62f, 0.15f, 1.0f};
const vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
const vec4 kSpareParts{0.55f, 0.8f, 1.0f, 1.0f};
const vec4 kGoldNotification{1.0f, 0.84f, 0.25f, 1.0f};
const vec4 kSparePartsNotification{0.6f, 0.85f, 1.0f, 1.0f};
const vec4 kBlood{0.7f, 0.0f, 0.0f, 0.55f};
const vec4 kHeal{0.3f, 1.0f, 0.45f, 0.45f};
const vec4 kArrow{0.95f, 0.12f, 0.1f, 0.95f};
const vec4 kOutline{0.0f, 0.0f, 0.0f, 0.75f};

// Row and arrow templates are built when they are copied, so they read the scale then.
float S(float v) {
    return v * HudScale();
}
vec2 S(vec2 v) {
    return v * HudScale();
}

// HUD graphics never take touches: the look areas and buttons under them keep them.
engine::Image* Paint(RectTransform* rect, vec4 color, engine::Image::Shape shape = engine::Image::Shape::Rectangle) {
    return UiBuilder::Paint(rect, color, false, shape);
}

engine::Text* Label(RectTransform* rect, const std::string& text, float fontSize, engine::TextAnchor alignment,
                    vec4 color = kText) {
    return UiBuilder::Write(rect, text, fontSize, alignment, color);
}

// A bar on a dark backing, its fill inset by a thin border.
engine::Slider* Bar(RectTransform* rect, vec4 fill) {
    Paint(rect, kBarBack);
    auto* area = UiBuilder::Stretched(rect->gameObject(), "Fill Area", S(vec2(3.0f)));
    auto* fillRect = UiBuilder::Stretched(area->gameObject(), "Fill");
    Paint(fillRect, fill);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    slider->SetValue(1.0f);
    return slider;
}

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

void BuildNotificationRow(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {1.0f, 1.0f};
    rect->sizeDelta = S(vec2(340.0f, 32.0f));
    Paint(rect, kBacking);
    auto* text = UiBuilder::Stretched(&root, "Text", S(vec2(10.0f, 0.0f)));
    Label(text, "", S(20.0f), engine::TextAnchor::MiddleLeft);
    // Rows wait, hidden, until a request shows them.
    root.SetActive(false);
}

// Arrows swing about the screen's centre; the chevron sits out on the template's +y, so the
// template turns by -90 degrees to point along +x before a hit adds its direction.
void BuildDamageArrow(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = vec2(0.0f);
    rect->rotationZ = -90.0f;
    root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* tip = UiBuilder::Element(&root, "Chevron", {0.5f, 0.5f}, {0.5f, 0.5f}, S(vec2(0.0f, 190.0f)), vec2(0.0f));
    const struct {
        const char* name;
        float turn;
        float dx;
    } arms[] = {{"Left", -45.0f, -11.0f}, {"Right", 45.0f, 11.0f}};
    for (const vec4& color : {kOutline, kArrow}) {
        const float grow = color == kOutline ? 4.0f : 0.0f;
        for (const auto& arm : arms) {
            auto* a = UiBuilder::Element(tip->gameObject(), arm.name, {0.5f, 0.5f}, {0.5f, 0.5f}, S(vec2(arm.dx, 0.0f)),
                                         S(vec2(10.0f + grow, 34.0f + grow)));
            a->rotationZ = arm.turn;
            Paint(a, color);
        }
    }
    // Shown at full strength, then fading out over the last second of its 2.5 s.
    auto* animator = root.AddComponent<engine::Animator>();
    animator->controller =
        engine::AnimatorController::Builder("DamageArrow")
            .State("Fade",
                   engine::AnimationClip::Builder("Fade", 2.5f).Alpha("", {{0.0f, 1.0f}, {1.5f, 1.0f}, {2.5f, 0.0f}}))
            .Build();
    root.SetActive(false);
}

void EnsureTemplates() {
    if (!engine::Template::Exists(HudPaths::NotificationRow) || !engine::Template::Exists(HudPaths::DamageArrow))
        RegisterHudTemplates();
}

// A full-screen effect: red or green bands along the edges, faded as a group by its animator.
engine::CanvasGroup* EdgeGlow(GameObject* root, vec4 color) {
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;
    const float band = S(56.0f);
    // The side bands run between the top and bottom ones, so the corners are not laid twice.
    const struct {
        const char* name;
        vec2 min, max, size;
    } edges[] = {
        {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, band}},
        {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, band}},
        {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {band, -2.0f * band}},
        {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {band, -2.0f * band}},
    };
    for (const auto& e : edges) {
        auto* g = GameObject::Create(e.name, root->transform());
        auto* rect = g->AddComponent<RectTransform>();
        rect->anchorMin = e.min;
        rect->anchorMax = e.max;
        rect->pivot = {e.min.x == e.max.x ? e.min.x : 0.5f, e.min.y == e.max.y ? e.min.y : 0.5f};
        rect->sizeDelta = e.size;
        Paint(rect, color);
    }
    return group;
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

void RegisterHudTemplates() {
    engine::Template::Register(HudPaths::NotificationRow, BuildNotificationRow);
    engine::Template::Register(HudPaths::DamageArrow, BuildDamageArrow);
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

OverlayHud AddOverlayHud(GameObject* overlayRoot) {
    EnsureTemplates();
    if (!overlayRoot->GetComponent<RectTransform>()) overlayRoot->AddComponent<RectTransform>()->Stretch();
    if (!overlayRoot->GetComponentInParent<engine::Canvas>())
        overlayRoot->AddComponent<engine::Canvas>()->sortOrder = CanvasSortOrder::Overlay;
    OverlayHud hud;

    // Blood: the clip's first frame lowers "Hit" again, and a hit while it plays starts it over.
    auto* blood = UiBuilder::Stretched(overlayRoot, "BloodFX");
    EdgeGlow(blood->gameObject(), kBlood);
    auto* bloodAnimator = blood->gameObject()->AddComponent<engine::Animator>();
    bloodAnimator->controller =
        engine::AnimatorController::Builder("BloodFX")
            .Bool("Hit")
            .State("Idle", engine::AnimationClip::Builder("Idle", 0.1f).Alpha("", {{0.0f, 0.0f}}))
            .State("Blood", engine::AnimationClip::Builder("Blood", 0.9f)
                                .Alpha("", {{0.0f, 1.0f}, {0.9f, 0.0f}})
                                .Event(0.0f, CodeBase::UI::DamageIndicatorUI::kBloodShownEvent))
            .FromAnyState("Blood")
            .When("Hit")
            .CanTransitionToSelf()
            .Transition("Blood", "Idle")
            .ExitTime(1.0f)
            .Build();
    hud.damageIndicator = blood->gameObject()->AddComponent<CodeBase::UI::DamageIndicatorUI>();
    hud.damageIndicator->FX_BloodAnimator = bloodAnimator;
    hud.damageIndicator->UIActive = overlayRoot;
    hud.damageIndicator->IndicatorPrefab = engine::Template(HudPaths::DamageArrow);

    auto* heal = UiBuilder::Stretched(overlayRoot, "HealFX");
    EdgeGlow(heal->gameObject(), kHeal);
    auto* healAnimator = heal->gameObject()->AddComponent<engine::Animator>();
    healAnimator->controller =
        engine::AnimatorController::Builder("HealFX")
            .Trigger("Heal")
            .State("Idle", engine::AnimationClip::Builder("Idle", 0.1f).Alpha("", {{0.0f, 0.0f}}))
            .State("Heal",
                   engine::AnimationClip::Builder("Heal", 1.0f).Alpha("", {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.0f}}))
            .FromAnyState("Heal")
            .When("Heal")
            .CanTransitionToSelf()
            .Transition("Heal", "Idle")
            .ExitTime(1.0f)
            .Build();
    hud.heal = heal->gameObject()->AddComponent<CodeBase::UI::HealUI>();
    hud.heal->HealAnimator = healAnimator;

    // The bus's bar: the holder stays, its slider object shows and hides with the caption.
    auto* busHolder = UiBuilder::Element(overlayRoot, "BusHPBar", {0.5f, 1.0f}, {0.5f, 1.0f}, S(vec2(0.0f, -kMargin)),
                                         S(vec2(400.0f, 52.0f)));
    auto* busBar = UiBuilder::Element(busHolder->gameObject(), "HpSlider", {0.5f, 0.0f}, {0.5f, 0.0f}, vec2(0.0f),
                                      S(vec2(400.0f, 22.0f)));
    auto* busSlider = Bar(busBar, kBusFill);
    auto* caption = UiBuilder::Element(busBar->gameObject(), "Caption", {0.5f, 1.0f}, {0.5f, 0.0f}, S(vec2(0.0f, 2.0f)),
                                       S(vec2(200.0f, 28.0f)));
    Paint(caption, kBacking);
    Label(caption, "BUS", S(22.0f), engine::TextAnchor::MiddleCenter);
    auto* flash = UiBuilder::Stretched(busBar->gameObject(), "HitFlash", S(vec2(-4.0f)));
    Paint(flash, {1.0f, 0.25f, 0.15f, 0.0f});
    auto* flashAnimator = busBar->gameObject()->AddComponent<engine::Animator>();
    flashAnimator->controller =
        engine::AnimatorController::Builder("BusHit")
            .Trigger("Hit")
            .State("Idle",
                   engine::AnimationClip::Builder("Idle", 0.1f).Color("HitFlash", {{0.0f, {1.0f, 0.25f, 0.15f, 0.0f}}}))
            .State("Hit",
                   engine::AnimationClip::Builder("Hit", 0.45f)
                       .Color("HitFlash", {{0.0f, {1.0f, 0.25f, 0.15f, 0.85f}}, {0.45f, {1.0f, 0.25f, 0.15f, 0.0f}}}))
            .FromAnyState("Hit")
            .When("Hit")
            .CanTransitionToSelf()
            .Transition("Hit", "Idle")
            .ExitTime(1.0f)
            .Build();
    hud.busBar = busHolder->gameObject()->AddComponent<CodeBase::UI::BusActiveHPBarUI>();
    hud.busBar->HpSlider = busSlider;
    hud.busBar->DamageFxAnimator = flashAnimator;
    hud.busBar->delayForHide = 3.0f;

    // Four ticks on the edges of the reticle's square move in as it shrinks.
    auto* reticle = UiBuilder::Element(overlayRoot, "Reticle", {0.5f, 0.5f}, {0.5f, 0.5f}, vec2(0.0f), vec2(60.0f));
    const struct {
        const char* name;
        vec2 anchor;
        vec2 size;
    } ticks[] = {
        {"Top", {0.5f, 1.0f}, {4.0f, 14.0f}},
        {"Bottom", {0.5f, 0.0f}, {4.0f, 14.0f}},
        {"Left", {0.0f, 0.5f}, {14.0f, 4.0f}},
        {"Right", {1.0f, 0.5f}, {14.0f, 4.0f}},
    };
    for (const auto& t : ticks) {
        Paint(UiBuilder::Element(reticle->gameObject(), std::string(t.name) + "Outline", t.anchor, {0.5f, 0.5f},
                                 vec2(0.0f), S(t.size + vec2(3.0f))),
              kOutline);
        Paint(UiBuilder::Element(reticle->gameObject(), t.name, t.anchor, {0.5f, 0.5f}, vec2(0.0f), S(t.size)), kText);
    }
    Paint(UiBuilder::Element(reticle->gameObject(), "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, vec2(0.0f), S(vec2(4.0f))),
          kText, engine::Image::Shape::Ellipse);
    hud.reticle = reticle->gameObject()->AddComponent<CodeBase::UI::DynamicReticle>();
    hud.reticle->Reticle = reticle;
    hud.reticle->MaxSize = std::min(S(64.0f), CodeBase::UI::DynamicReticle::kMaxSizeHigh);
    hud.reticle->MinSize = S(22.0f);
    return hud;
}

void SetNotificationColors(CodeBase::UI::NotificationPanel* panel) {
    panel->goldNotificationColor = kGoldNotification;
    panel->sparePartsColor = kSparePartsNotification;
}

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
