#include "waves/ArmsWorld.h"

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "game/defence/DefenseTower.h"
#include "game/defence/TurretGun.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/WeaponChanger.h"
#include "game/weapons/WeaponManager.h"
#include "tests/game/play/ShooterDriver.h"

namespace wavebench {

using namespace CodeBase;
using Weapons::AmmoId;

namespace {

constexpr float kTough = 1e9f;
// Rounds in reserve below which the bench hands the player more, and how many.
constexpr int kLowReserve = 100;
constexpr int kTopUp = 1000;
constexpr AmmoId kGuns[] = {AmmoId::Rifle, AmmoId::Shotgun, AmmoId::GranadeLauncher};

}  // namespace

ArmsWorld::ArmsWorld(int zombies, bool armed) : _wave(zombies), _armed(armed) {
    if (!_wave.ok()) return;
    engine::Runtime& rt = _wave.runtime();
    _player = rt.FindObjectOfType<Player::PlayerMain>(false);
    if (!_player || !_player->GetAmmo() || !_player->GetWeaponChanger()) return;

    for (Enemy::EnemyHealth* health : rt.FindObjectsOfType<Enemy::EnemyHealth>()) {
        health->healthAmountMax = kTough;
        health->SetEnemyHealth(kTough);
        health->OnDamaged.Subscribe(health, [this] { ++_hits; });
    }
    Weapons::GunParentClass::OnShoot.Subscribe([this](AmmoId, Weapons::GunParentClass*) { ++_shots; });

    if (!_armed) {
        // Silent: no towers, and guns with nothing in them, since a gun also fires by itself at a
        // zombie that stays under the crosshair.
        for (auto* tower : rt.FindObjectsOfType<Logic::Turrets::DefenseTower>()) tower->gameObject()->SetActive(false);
        for (auto* gun : rt.FindObjectsOfType<Logic::Turrets::TurretGun>()) gun->gameObject()->SetActive(false);
        for (AmmoId id : kGuns) {
            _player->GetAmmo()->SetAmmoMagazine(id, 0);
            _player->GetAmmo()->SetAmmo(id, 0);
        }
        _ok = true;
        return;
    }
    _driver = std::make_unique<play::ShooterDriver>(_player, kDt);
    // The driver aims; the trigger is pulled here, as each gun wants it.
    _driver->tuning.range = 0.0f;
    _ok = rt.FindObjectsOfType<Logic::Turrets::DefenseTower>().size() == 2 &&
          rt.FindObjectsOfType<Logic::Turrets::TurretGun>().size() == 1;
}

ArmsWorld::~ArmsWorld() = default;

int ArmsWorld::Zombies() const {
    return static_cast<int>(_wave.runtime().FindObjectsOfType<Enemy::EnemyHealth>().size());
}

void ArmsWorld::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        Prepare();
        Frame();
    }
}

void ArmsWorld::Prepare() {
    if (!_armed || !_ok) return;
    auto* input = engine::InputSystem::Current();
    if (!input) return;
    if (_keyHeld) {
        input->QueueKeyUp(engine::KeyCode::Alpha1);
        input->QueueKeyUp(engine::KeyCode::Alpha2);
        _keyHeld = false;
    }
    const bool turnStarts = _frame % kTurnFrames == 0;
    if (turnStarts) TakeUpNextGun();
    ++_frame;
    TopUpAmmunition();
    _driver->Step();

    // The rifle fires while the button is held; the others once per press. Each turn starts with
    // the button up: the first click only locks the cursor, and fires nothing until let go.
    const Weapons::WeaponManager* manager = Weapons::WeaponManager::Instance();
    const Weapons::GunParentClass* gun = manager ? manager->GetCurrentWeapon() : nullptr;
    const bool automatic = gun && gun->isAutoShooting;
    const bool down = !turnStarts && (automatic || !_trigger);
    if (down != _trigger) input->QueueMouseButton(0, down);
    _trigger = down;
}

// Keys 1 and 2 for the rifle and the shotgun; the launcher has no key, the changer shows it as
// the action bar's slot would.
void ArmsWorld::TakeUpNextGun() {
    auto* input = engine::InputSystem::Current();
    switch (_turns++ % 3) {
        case 0:
            input->QueueKeyDown(engine::KeyCode::Alpha1);
            _keyHeld = true;
            break;
        case 1:
            input->QueueKeyDown(engine::KeyCode::Alpha2);
            _keyHeld = true;
            break;
        default:
            _player->GetWeaponChanger()->ChangeWeapons(Weapons::WeaponEnum::granadeLauncher);
            break;
    }
}

void ArmsWorld::TopUpAmmunition() {
    Weapons::Ammo* ammo = _player->GetAmmo();
    for (AmmoId id : kGuns)
        if (ammo->GetAmmo(id) < kLowReserve) ammo->AddAmmo(id, kTopUp);
}

}  // namespace wavebench
