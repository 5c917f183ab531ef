/*
 * Answers a hit by raising the blood effect's bool and putting a short-lived arrow under the
 * overlay. The effect starts first and does not depend on the arrow, so a missing overlay or arrow
 * still leaves the blood showing.
 */
#include "game/ui/DamageIndicatorUI.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

void DamageIndicatorUI::Awake() {
    // The bool is only set by hits; the effect's own clip lowers it again once it has played.
    RegisterMethod(kBloodShownEvent, [this] {
        if (FX_BloodAnimator) FX_BloodAnimator->SetBool("Hit", false);
    });
}

void DamageIndicatorUI::InitNSubscribes() {
    screenCentre = glm::vec3(static_cast<float>(engine::Screen::width()) * 0.5f,
                             static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f);
}

float DamageIndicatorUI::ArrowRotation(float templateRotation, float angle) {
    // A NaN or infinite angle leaves the arrow at its template's own turn.
    if (!std::isfinite(angle)) return templateRotation;
    // The template's turn is in degrees and the angle in radians: 90 and pi/2 give 90 + 90 = 180.
    return templateRotation + glm::degrees(angle);
}

void DamageIndicatorUI::CreateDamageIndicator(bool /*isTargetVisible*/, glm::vec3 /*screenPosition*/, float angle) {
    ActivateBloodAnimation();
    engine::GameObject* overlay = UIActive.get();
    if (!overlay) return;
    engine::GameObject* arrow = engine::Object::Instantiate(IndicatorPrefab, overlay->transform());
    if (!arrow) return;
    if (auto* rect = arrow->GetComponent<engine::RectTransform>())
        rect->rotationZ = ArrowRotation(rect->rotationZ, angle);
    arrow->SetActive(true);
    // Each arrow has its own delay, so quick hits can show several at once.
    engine::Object::Destroy(arrow, kArrowSeconds);
}

void DamageIndicatorUI::ActivateBloodAnimation() {
    if (FX_BloodAnimator) FX_BloodAnimator->SetBool("Hit", true);
}

}  // namespace CodeBase::UI
