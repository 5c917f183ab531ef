#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace CodeBase::UI {

// On each hit: plays the blood effect and shows, for 2.5 s, an arrow turned towards the attacker.
// The arrow template points along the screen's x axis once turned by its own rotation.
class DamageIndicatorUI : public engine::Component, public Infrastructure::IInitializable {
public:
    static constexpr float kArrowSeconds = 2.5f;
    // Called by the end of the blood effect's clip: the hit that started it has been shown.
    static constexpr const char* kBloodShownEvent = "BloodShown";

    engine::Ref<engine::GameObject> UIActive;  // the overlay's object, parent of the arrows
    // On this view's object, so that its clip's "BloodShown" event reaches the view; bool "Hit".
    engine::Animator* FX_BloodAnimator = nullptr;
    engine::Template IndicatorPrefab;
    glm::vec3 screenCentre{0.0f};

    void Awake() override;
    void InitNSubscribes() override;

    void CreateDamageIndicator(bool isTargetVisible, glm::vec3 screenPosition, float angle);
    void ActivateBloodAnimation();
    // The arrow's turn in degrees about the screen's z axis: its template's own turn plus the
    // direction of the attacker (the routine has already mirrored one behind the camera).
    static float ArrowRotation(float templateRotation, float angle);
};

}  // namespace CodeBase::UI
