#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace CodeBase::UI {

// The flash over the screen when a health pack heals the player; bound by the heal presenter.
class HealUI : public engine::Component {
public:
    engine::Animator* HealAnimator = nullptr;  // in this view's own hierarchy; trigger "Heal"

    void ActivateHealFX();
};

}  // namespace CodeBase::UI
