#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "game/weapons/AmmoId.h"

namespace CodeBase::Weapons {

class Ammo;
class GunParentClass;

// Refills its gun's magazine through the ammunition store, announces it, then keeps the gun busy
// for a fixed time. Sits on the gun's object beside the gun.
class GunReload : public engine::Component {
public:
    // Shared by the whole process: subscribe with an owner or unsubscribe in OnDestroy.
    static inline engine::StaticEvent<GunParentClass*> OnReload;

    float reloadTimerMax = 0.0f;
    bool isReduceAmmo = false;

    void Construct(int magazineMax);
    // Neither the busy flag nor a full magazine is tested: every reload that takes place blocks.
    void Reload(Ammo* ammoSlot, AmmoId ammoId);
    bool GetIsReloading() const { return isReloading; }

    // A hidden gun's routines stop with its object; the busy time still runs out as if the timer
    // had gone on, so a gun hidden mid-reload is not stuck when it is shown again.
    void OnEnable() override;

private:
    engine::Routine ReloadTimer(float seconds);
    void StartTimer(float seconds);

    int _magazineMax = 0;
    bool isReloading = false;
    double _reloadEndsAt = 0.0;  // game time
    engine::Coroutine _timer;
};

}  // namespace CodeBase::Weapons
