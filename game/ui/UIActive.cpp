/*
 * Forwards the weapon changer to the reticle; without a reticle, Construct does nothing.
 */
#include "game/ui/UIActive.h"

#include "game/ui/DynamicReticle.h"

namespace CodeBase::UI {

void UIActive::Construct(Weapons::WeaponChanger* weaponChanger) {
    if (DynamicReticle) DynamicReticle->Construct(weaponChanger);
}

}  // namespace CodeBase::UI
