#include "game/ui/DynamicReticle.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/WeaponChanger.h"

namespace CodeBase::UI {

void DynamicReticle::Construct(Weapons::WeaponChanger* weaponChanger) {
    // Constructed again (a second load of the same canvas), it still follows one changer once.
    Unsubscribe();
    _weaponChanger = weaponChanger;
    // Tied to this view's life: a destroyed reticle is never called.
    if (weaponChanger)
        weaponChanger->OnNewWeaponActivated.Subscribe(this,
                                                      [this](Weapons::GunParentClass* gun) { GetCurrentGun(gun); });
    MaxSize = std::isfinite(MaxSize) ? std::clamp(MaxSize, kMaxSizeLow, kMaxSizeHigh) : kMaxSizeLow;
    _dynamicSize = MaxSize - MinSize;
    SetSize(MaxSize);
}

void DynamicReticle::OnDestroy() {
    Unsubscribe();
}

void DynamicReticle::Unsubscribe() {
    if (Weapons::WeaponChanger* changer = _weaponChanger.get()) changer->OnNewWeaponActivated.Unsubscribe(this);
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
