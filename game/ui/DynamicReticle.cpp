/*
 * Sizes the crosshair from the countdown of the gun in hand. Construct fixes the range between
 * MinSize and MaxSize, and Update then sets a size within it each frame for as long as there is a
 * gun.
 */
#include "game/ui/DynamicReticle.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/WeaponChanger.h"

namespace CodeBase::UI {

void DynamicReticle::Construct(Weapons::WeaponChanger* weaponChanger) {
    _weaponChanger = weaponChanger;
    _constructed = true;
    if (isActiveAndEnabled()) Subscribe();
    // std::clamp does not stop a NaN, so finiteness is tested first; NaN and the infinities become
    // kMaxSizeLow.
    MaxSize = std::isfinite(MaxSize) ? std::clamp(MaxSize, kMaxSizeLow, kMaxSizeHigh) : kMaxSizeLow;
    // With the default sizes this is 60 - 20 = 40, so a countdown fraction of 0.5 gives 20 + 0.5 *
    // 40 = 40.
    _dynamicSize = MaxSize - MinSize;
    SetSize(MaxSize);
}

void DynamicReticle::OnEnable() {
    if (_constructed) Subscribe();
}

void DynamicReticle::OnDisable() {
    Unsubscribe();
}

void DynamicReticle::OnDestroy() {
    Unsubscribe();
}

void DynamicReticle::Subscribe() {
    Weapons::WeaponChanger* changer = _weaponChanger.get();
    if (_subscription || !changer) return;
    (void)changer;  // TEMP until WeaponChanger lands
}

void DynamicReticle::Unsubscribe() {
    if (!_subscription) return;
    // TEMP
    _subscription = 0;
}

void DynamicReticle::GetCurrentGun(Weapons::GunParentClass* currentGun) {
    _currentGun = currentGun;
}

void DynamicReticle::Update() {
    const Weapons::GunParentClass* gun = _currentGun.get();
    // With no gun the crosshair keeps the last size it was given.
    if (!gun) return;
    // The gun's own fraction of its countdown: 0 for a gun with no countdown, never a division by 0.
    SetSize(MinSize + gun->RaycastCounterNormalized() * _dynamicSize);
}

void DynamicReticle::SetSize(float size) {
    if (!Reticle || !std::isfinite(size)) return;
    Reticle->SetSizeWithCurrentAnchors(true, size);
    Reticle->SetSizeWithCurrentAnchors(false, size);
}

}  // namespace CodeBase::UI
