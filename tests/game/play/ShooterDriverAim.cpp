// Finding a zombie, turning to it and the kit it fights with.
#include "ShooterDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/defence/AmmunitionId.h"
#include "game/defence/Inventory.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/AmmoId.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/WeaponManager.h"
#include "tests/game/architecture/PlayStart.h"

namespace play {

using AmmoId = CodeBase::Weapons::AmmoId;
using AmmunitionId = CodeBase::Logic::InventoryPlayer::AmmunitionId;

// Chooses a zombie the current gun can hit, turns the view to it through queued mouse movement,
// and decides when to heal, swap guns, reload or throw a grenade. Zombies are looked up afresh by
// their "Enemy" tag on each call, so no list of them goes stale. The gun's own layer mask is used
// for the rays, so what blocks a ray follows the gun in hand. Key taps are paced by frame marks
// compared with _frame, which leave an action time to show in the counts before the next decision.
glm::vec3 ShooterDriver::AimPoint(engine::GameObject* zombie) const {
    const float height = tuning.scaleAim ? tuning.aimHeight * zombie->transform()->localScale().y : tuning.aimHeight;
    return zombie->transform()->position() + glm::vec3(0.0f, height, 0.0f);
}

engine::GameObject* ShooterDriver::NearestVisible(const glm::vec3& eye) const {
    // Zombies at the bus come first: nothing else keeps them off it.
    engine::GameObject* bus = engine::Runtime::Current().FindGameObject("SurvivorBus");
    // Without a bus this far-off point puts no zombie within busGuard, so plain distance decides
    // the order.
    const glm::vec3 busAt = bus ? bus->transform()->position() : glm::vec3(1e6f);
    std::vector<std::pair<float, engine::GameObject*>> zombies;
    for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy")) {
        const glm::vec3 p = z->transform()->position();
        const float d = glm::distance(eye, p);
        // The stored number is a sort key, not always a distance. With a busPriority of 20, a
        // zombie 30 away but beside the bus gets 10 and goes ahead of one 15 away.
        zombies.emplace_back(glm::distance(Flat(p), Flat(busAt)) < tuning.busGuard ? d - tuning.busPriority : d, z);
    }
    // Compares the keys alone; the pair's own ordering would settle ties by pointer value.
    std::sort(zombies.begin(), zombies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto* gun = CurrentGun();
    const engine::LayerMask mask = gun ? gun->layerMask : engine::LayerMask::All();
    // Caps the rays at six a call. If the first six are out of range or hidden, the result is null
    // even when a seventh could be seen.
    const std::size_t n = std::min<std::size_t>(zombies.size(), 6);
    for (std::size_t i = 0; i < n; ++i) {
        // Measures the true distance again because the key may have been lowered. It skips rather
        // than stops, since a bus zombie out of range can be sorted ahead of a nearer one within
        // it.
        if (glm::distance(eye, zombies[i].second->transform()->position()) >= tuning.range) continue;
        const glm::vec3 to = AimPoint(zombies[i].second) - eye;
        engine::RaycastHit hit;
        // The ray runs one unit past the aim point, so a collider surface slightly behind that
        // point is still reached.
        if (!engine::Physics::Raycast(eye, glm::normalize(to), hit, glm::length(to) + 1.0f, mask)) continue;
        engine::Transform* t = hit.transform();
        // The collider that was hit may belong to a child of the zombie, so descendants count as
        // the zombie too.
        if (t && (t->gameObject() == zombies[i].second || t->IsChildOf(zombies[i].second->transform())))
            return zombies[i].second;
    }
    return nullptr;
}

// Unlike NearestVisible, this accepts whichever zombie the ray meets first, and looks as far as
// tuning.range rather than just to the point. The tag and the health must both be on the object
// that was hit; its parents are not searched.
bool ShooterDriver::ShotLands(const glm::vec3& eye, const glm::vec3& point) const {
    auto* gun = CurrentGun();
    const engine::LayerMask mask = gun ? gun->layerMask : engine::LayerMask::All();
    const glm::vec3 to = point - eye;
    // A vector this short has no usable direction, and normalizing a zero one would give NaN.
    if (glm::length(to) < 1e-3f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, glm::normalize(to), hit, tuning.range, mask)) return false;
    engine::Transform* t = hit.transform();
    return t && t->gameObject()->CompareTag("Enemy") &&
           t->gameObject()->GetComponent<CodeBase::Enemy::EnemyHealth>() != nullptr;
}

// The distance starts at the largest float, so if the search writes nothing, the callers' "closer
// than" tests fail as they should with no zombie about.
float ShooterDriver::NearestZombieTo(const glm::vec3& at) {
    float d = std::numeric_limits<float>::max();
    harness::NearestZombie(at, &d);
    return d;
}

bool ShooterDriver::NearBus(const glm::vec3& p) const {
    engine::GameObject* bus = engine::Runtime::Current().FindGameObject("SurvivorBus");
    return bus && glm::distance(Flat(p), Flat(bus->transform()->position())) < tuning.busGuard;
}

bool ShooterDriver::BusBesieged() const {
    for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy"))
        if (NearBus(z->transform()->position())) return true;
    return false;
}

// A zombie standing at the centre counts as well, so a crowd measured around a target includes the
// target itself.
int ShooterDriver::ZombiesWithin(const glm::vec3& around, float radius) {
    int n = 0;
    for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy"))
        if (glm::distance(around, z->transform()->position()) < radius) ++n;
    return n;
}

// The result tells whether the view was already within tolerance before this call's movement,
// which is only queued here. A caller that needs to face the point therefore calls again on later
// frames.
bool ShooterDriver::TurnToward(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& point,
                               const glm::vec3& eye, float tolerance) {
    const glm::vec3 to = point - eye;
    // Yaw 0 looks along +z and grows towards +x, hence x before z.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitchDown = glm::degrees(std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)));
    const float bodyYaw = look.playerBody ? look.playerBody->eulerAngles().y : 0.0f;
    // Takes the shorter way round: wanted 350 with the body at 10 gives 880, then 160, then -20.
    // Adding 540 keeps the value from going negative for body yaws of 0 to 360, which matters
    // because fmod keeps the sign of its input.
    const float dYaw = std::fmod(yaw - bodyYaw + 540.0f, 360.0f) - 180.0f;
    const float dPitch = pitchDown - look.GetPitch();
    // The look turns by pixels x sensitivity x frame time.
    const float perPixel = look.mouseSensitivity * _dt;
    // Dividing by perPixel cancels the look's own scaling, so sensitivity and frame time must not
    // be zero. At 0.2 degrees a pixel, a turn of 20 degrees takes 100 pixels.
    input->QueueMouseDelta({dYaw / perPixel, -dPitch / perPixel});
    return std::abs(dYaw) < tolerance && std::abs(dPitch) < tolerance;
}

CodeBase::Weapons::GunParentClass* ShooterDriver::CurrentGun() const {
    auto* manager = CodeBase::Weapons::WeaponManager::Instance();
    return manager ? manager->GetCurrentWeapon() : nullptr;
}

AmmoId ShooterDriver::CurrentAmmoId() const {
    auto* gun = CurrentGun();
    return gun ? gun->GetAmmoId() : AmmoId::Rifle;
}

// At most one action is started per call, in the order heal, swap, reload.
void ShooterDriver::UseArsenal(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, float nearest) {
    if (_frame < _kitWaitUntil) return;
    CodeBase::Weapons::Ammo* ammo = player.ammo;
    CodeBase::Player::PlayerHealth* health = player.playerHealth;
    auto* inventory = player.inventory;
    if (!ammo || !health || !inventory) return;

    if (health->GetHealth() < tuning.healBelow &&
        inventory->Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack) > 0) {
        Tap(input, engine::KeyCode::Alpha4);
        ++_tally.heals;
        // Without the wait, the next frame could still read the low health and spend a second
        // pack.
        _kitWaitUntil = _frame + 30;
        return;
    }

    auto left = [&](AmmoId id) { return ammo->GetAmmo(id) + ammo->GetAmmoMagazine(id); };
    const AmmoId current = CurrentAmmoId();
    // The shotgun up close or when the rifle is dry; the rifle otherwise.
    AmmoId wanted = nearest < tuning.shotgunWithin ? AmmoId::Shotgun : AmmoId::Rifle;
    // A rifle run dry with a zombie coming: the loaded shotgun is quicker than a reload.
    if (current == AmmoId::Shotgun && ammo->GetAmmoMagazine(AmmoId::Shotgun) > 0 &&
        ammo->GetAmmoMagazine(AmmoId::Rifle) == 0 && nearest < tuning.shotgunInsteadOfReload)
        wanted = AmmoId::Shotgun;
    // Starts the swap that the check above then keeps in place, so the guns don't alternate while
    // the rifle stays empty.
    if (current == AmmoId::Rifle && ammo->GetAmmoMagazine(AmmoId::Rifle) == 0 &&
        ammo->GetAmmoMagazine(AmmoId::Shotgun) > 0 && nearest < tuning.shotgunInsteadOfReload)
        wanted = AmmoId::Shotgun;
    // Falls back to the other gun when the wanted one has neither magazine nor reserve. If both
    // are empty, the test below stops a pointless swap.
    if (left(wanted) == 0) wanted = wanted == AmmoId::Rifle ? AmmoId::Shotgun : AmmoId::Rifle;
    if (wanted != current && left(wanted) > 0) {
        Fire(input, false);
        Tap(input, wanted == AmmoId::Rifle ? engine::KeyCode::Alpha1 : engine::KeyCode::Alpha2);
        ++_tally.switches;
        _kitWaitUntil = _frame + 20;
        return;
    }

    CodeBase::Weapons::GunParentClass* gun = CurrentGun();
    CodeBase::Weapons::GunReload* reload = gun ? gun->GetGunReload() : nullptr;
    if (!reload || reload->GetIsReloading()) return;
    const int magazine = ammo->GetAmmoMagazine(current);
    const int reserve = ammo->GetAmmo(current);
    // Empty, or a lull with less than half a magazine.
    const bool lull = nearest > tuning.safeDistance && magazine < (current == AmmoId::Rifle ? 15 : 4);
    // With no reserve there is nothing to load. In a lull a rifle at 14 reloads and one at 15 does
    // not; for the shotgun the same line lies between 3 and 4.
    if (reserve > 0 && (magazine == 0 || lull)) {
        Fire(input, false);
        Tap(input, engine::KeyCode::R);
        ++_tally.reloads;
        _kitWaitUntil = _frame + 30;
    }
}

void ShooterDriver::ThrowIfCrowded(engine::InputSystem* input, CodeBase::Player::PlayerMain& player,
                                   engine::GameObject* target, float distance) {
    // Grenades have a wait of their own, so a recent heal or reload doesn't hold back a throw, nor
    // a throw a heal.
    if (_frame < _grenadeWaitUntil || !player.inventory) return;
    // With keepGrenades at 1, a throw needs at least 2 in stock.
    if (player.inventory->Ammunition.GetAmunitionAmount(AmmunitionId::Grenade) <= tuning.keepGrenades) return;
    if (distance < tuning.grenadeFrom || distance > tuning.grenadeTo) return;
    if (ZombiesWithin(target->transform()->position(), 4.0f) < tuning.grenadeCrowd) return;
    Tap(input, engine::KeyCode::Alpha3);
    ++_tally.grenades;
    _grenadeWaitUntil = _frame + 120;
}

}  // namespace play
