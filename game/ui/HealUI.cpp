/*
 * Starts the healing effect through its animator's trigger.
 */
#include "game/ui/HealUI.h"

#include "engine/anim/Animator.h"

namespace CodeBase::UI {

void HealUI::ActivateHealFX() {
    if (HealAnimator) HealAnimator->SetTrigger("Heal");
}

}  // namespace CodeBase::UI
