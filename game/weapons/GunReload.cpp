#include "game/weapons/GunReload.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunParentClass.h"

namespace CodeBase::Weapons {

void GunReload::Construct(int magazineMax) {
    _magazineMax = magazineMax;
}

void GunReload::Reload(Ammo* ammoSlot, AmmoId ammoId) {
    if (!ammoSlot) {
        engine::Log::Error("GunReload: no ammunition store to reload from on " + gameObject()->name());
        return;
    }
    if (isReduceAmmo) {
        // An empty reserve: nothing changes, nothing is told, the gun stays free.
        if (!ammoSlot->ReloadAmmoMagazine(ammoId, _magazineMax, true)) return;
    } else {
        ammoSlot->ReloadAmmoMagazine(ammoId, _magazineMax);
    }
    if (OnReload.HasSubscribers()) OnReload.Raise(GetComponent<GunParentClass>());
    isReloading = true;
    _reloadEndsAt = engine::Time::time + reloadTimerMax;
    StartTimer(reloadTimerMax);
}

void GunReload::OnEnable() {
    if (!isReloading) return;
    const double left = _reloadEndsAt - engine::Time::time;
    if (left <= 0.0) {
        isReloading = false;
        return;
    }
    StartTimer(static_cast<float>(left));
}

void GunReload::StartTimer(float seconds) {
    // A reload during a reload starts the busy time again instead of ending at the first one's end.
    if (_timer) StopCoroutine(_timer);
    _timer = {};
    // Hidden: OnEnable starts what is left of it when the gun is shown.
    if (gameObject()->activeInHierarchy()) _timer = StartCoroutine(ReloadTimer(seconds));
}

engine::Routine GunReload::ReloadTimer(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    isReloading = false;
    _timer = {};
}

}  // namespace CodeBase::Weapons
