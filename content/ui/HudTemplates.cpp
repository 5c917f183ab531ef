#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/ui/HudKit.h"
#include "content/ui/UiBuilder.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

using namespace hudkit;

namespace {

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

}  // namespace

void RegisterHudTemplates() {
    engine::Template::Register(HudPaths::NotificationRow, BuildNotificationRow);
    engine::Template::Register(HudPaths::DamageArrow, BuildDamageArrow);
}

namespace hudkit {

void EnsureTemplates() {
    if (!engine::Template::Exists(HudPaths::NotificationRow) || !engine::Template::Exists(HudPaths::DamageArrow))
        RegisterHudTemplates();
}

}  // namespace hudkit

}  // namespace content::ui
