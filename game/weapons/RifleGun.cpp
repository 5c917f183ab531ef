#include "game/weapons/RifleGun.h"

#include "game/architecture/AudioService.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunReload.h"

namespace CodeBase::Weapons {

void RifleGun::Shoot() {
    Ammo* ammo = ammoSlot.get();
    if (!ammo) return;
    // An empty magazine asks for a reload and stays silent.
    if (ammo->GetAmmoMagazine(AmmoId) < 1) {
        if (gunReload) gunReload->Reload(ammo, AmmoId);
        return;
    }
    InstantiateBullet();
    OnShootInvoke();
    if (Infrastructure::AudioService* audio = _audioService.get())
        audio->PlaySfxAdjusted(Infrastructure::AudioId::Rifle);
}

}  // namespace CodeBase::Weapons
