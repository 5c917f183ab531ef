/*
 * Replaces the base gun's ray with a spawned shell, created at the muzzle's position but with the
 * launcher's own rotation, which sets the direction of the push. The launcher passes on only
 * forceAmount; the damage stays what the template holds.
 */
#include "game/weapons/GranadeLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "game/weapons/Granade.h"

namespace CodeBase::Weapons {

void GranadeLauncher::InstantiateBullet() {
    if (granadePrefab.empty() || !shotPoint) {
        engine::Log::Error("GranadeLauncher: " + gameObject()->name() + " has no shell template or muzzle set");
    } else if (engine::GameObject* shell =
                   engine::Object::Instantiate(granadePrefab, shotPoint->position(), transform()->rotation())) {
        if (Granade* granade = shell->GetComponent<Granade>()) {
            granade->SetAddForceAmount(forceAmount);
        } else {
            engine::Log::Error("GranadeLauncher: the shell template " + granadePrefab.path() + " has no Granade");
            engine::Object::Destroy(shell);
        }
    }
    // Reached after a failed launch too: the bursts play and the base still raises OnShoot.
    if (gunShotFlash) gunShotFlash->Play();
    if (bulletShels) bulletShels->Play();
}

}  // namespace CodeBase::Weapons
