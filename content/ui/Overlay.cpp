/*
 * Builds the overlay's pieces under one root and returns their views: blood, heal flash, bus bar
 * and reticle. The blood, the heal flash and the bar's hit flash share one pattern: graphics that
 * start invisible, an Idle state that keeps them so, and a second state entered on a parameter
 * from any state, which plays out and falls back to Idle. The views are handed the animators,
 * slider and size limits they work with.
 */
#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/HudKit.h"
#include "content/ui/LevelCanvas.h"
#include "content/ui/UiBuilder.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/DamageIndicatorUI.h"
#include "game/ui/DynamicReticle.h"
#include "game/ui/HealUI.h"

namespace content::ui {

using namespace hudkit;

namespace {

// A full-screen effect: red or green bands along the edges, faded as a group by its animator.
engine::CanvasGroup* EdgeGlow(GameObject* root, vec4 color) {
    // The group starts invisible and takes no input, so a full-screen effect neither shows before
    // its animator runs nor blocks the controls under it.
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
        // The pivot sits on the edge the band hugs, so the band reaches inward. Top has min.y
        // equal to max.y at 1, giving pivot (0.5, 1); Left has min.x equal to max.x at 0, giving
        // (0, 0.5).
        rect->pivot = {e.min.x == e.max.x ? e.min.x : 0.5f, e.min.y == e.max.y ? e.min.y : 0.5f};
        // On a stretched axis the size is added to the span between the anchors: at scale 1 on a
        // 720 high root the side bands are 720 - 112 = 608 high.
        rect->sizeDelta = e.size;
        Paint(rect, color);
    }
    return group;
}

}  // namespace

OverlayHud AddOverlayHud(GameObject* overlayRoot) {
    // The arrow's path is handed to the damage indicator below, so its template has to be
    // registered first.
    EnsureTemplates();
    // A rect already on the root keeps its layout, and a canvas already there or above it keeps
    // its own sort order.
    if (!overlayRoot->GetComponent<RectTransform>()) overlayRoot->AddComponent<RectTransform>()->Stretch();
    if (!overlayRoot->GetComponentInParent<engine::Canvas>())
        overlayRoot->AddComponent<engine::Canvas>()->sortOrder = CanvasSortOrder::Overlay;
    OverlayHud hud;

    // Blood: the clip's first frame lowers "Hit" again, and a hit while it plays starts it over.
    auto* blood = UiBuilder::Stretched(overlayRoot, "BloodFX");
    EdgeGlow(blood->gameObject(), kBlood);
    auto* bloodAnimator = blood->gameObject()->AddComponent<engine::Animator>();
    // "Hit" is a bool, not a trigger: while it stays raised, the transition to self would keep
    // restarting the clip, so the event at time 0 that gets it lowered has to stay.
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
    // "Heal" is a trigger, so no clip event is needed to clear it. The flash rises over 0.2 s and
    // fades over the other 0.8 s.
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
    // The 52 high holder is filled exactly: 22 for the bar at its bottom, a gap of 2, and 28 for
    // the caption, which is the bar's child and so hides with it.
    auto* busBar = UiBuilder::Element(busHolder->gameObject(), "HpSlider", {0.5f, 0.0f}, {0.5f, 0.0f}, vec2(0.0f),
                                      S(vec2(400.0f, 22.0f)));
    auto* busSlider = Bar(busBar, kBusFill);
    auto* caption = UiBuilder::Element(busBar->gameObject(), "Caption", {0.5f, 1.0f}, {0.5f, 0.0f}, S(vec2(0.0f, 2.0f)),
                                       S(vec2(200.0f, 28.0f)));
    Paint(caption, kBacking);
    Label(caption, "BUS", S(22.0f), engine::TextAnchor::MiddleCenter);
    // The negative inset makes the flash reach past the bar: 408 by 30 over 400 by 22 at scale 1.
    // As the last child it lies over the fill and the caption.
    auto* flash = UiBuilder::Stretched(busBar->gameObject(), "HitFlash", S(vec2(-4.0f)));
    Paint(flash, {1.0f, 0.25f, 0.15f, 0.0f});
    auto* flashAnimator = busBar->gameObject()->AddComponent<engine::Animator>();
    // Both clips find the flash by the name "HitFlash" under this object, so renaming or moving it
    // means changing them too.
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
    // The view sits on the holder because the slider's object gets switched off and would take the
    // view with it.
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
        // The outline goes in first so that it lies under its tick, showing 1.5 pixels on each
        // side at scale 1.
        Paint(UiBuilder::Element(reticle->gameObject(), std::string(t.name) + "Outline", t.anchor, {0.5f, 0.5f},
                                 vec2(0.0f), S(t.size + vec2(3.0f))),
              kOutline);
        // Ticks are centred on the square's edges. At scale 1 and the smallest size of 22, the top
        // one is centred 11 above the middle and begins at 4, clear of the dot's radius of 2.
        Paint(UiBuilder::Element(reticle->gameObject(), t.name, t.anchor, {0.5f, 0.5f}, vec2(0.0f), S(t.size)), kText);
    }
    Paint(UiBuilder::Element(reticle->gameObject(), "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, vec2(0.0f), S(vec2(4.0f))),
          kText, engine::Image::Shape::Ellipse);
    hud.reticle = reticle->gameObject()->AddComponent<CodeBase::UI::DynamicReticle>();
    hud.reticle->Reticle = reticle;
    // At scale 2 this asks for 128, and the view's own limit cuts it if that is lower.
    hud.reticle->MaxSize = std::min(S(64.0f), CodeBase::UI::DynamicReticle::kMaxSizeHigh);
    hud.reticle->MinSize = S(22.0f);
    return hud;
}

}  // namespace content::ui
