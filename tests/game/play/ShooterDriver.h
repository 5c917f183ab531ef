#pragma once
// A test-only player: each frame it turns the view toward the nearest zombie through the mouse
// (the same input a person gives) and holds the fire button while one is in sight. By default it
// stands where it is and only shoots; `useArsenal` adds what a player does with the rest of the
// kit (reload with R, switch with 1/2, throw grenades with 3, heal with 4), and `roam` has it walk
// (W and the mouse) to the loot the zombies drop, to the bus's shop and through the save zone
// while no zombie is near (and to a pickup close by, or to the shop when out of rounds, even in a
// fight). Screens that stop the game are passed as a player would: a click on the tutorial's START
// or the win screen's next-level button, then a click on the street to take the cursor again.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/AmmunitionId.h"
#include "game/defence/Inventory.h"
#include "game/defence/ResourceLoot.h"
#include "game/defence/ResourcesService.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/AmmoId.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/WeaponManager.h"

namespace play {

class ShooterDriver {
public:
    // What the driver did, for the tests to check that each way of playing was used.
    struct Tally {
        int reloads = 0;
        int switches = 0;
        int grenades = 0;
        int heals = 0;
        int clicks = 0;
        int buyClicks = 0;
        int lootWalks = 0;
        int spaces = 0;
        int nextLevelClicks = 0;
        int restartClicks = 0;
    };

    // Degrees per pixel per second, as the hero's look has it, and the frame time the game runs at.
    ShooterDriver(CodeBase::Player::PlayerMain* player, float frameTime) : _player(player), _dt(frameTime) {}

    bool firing() const { return _firing; }
    const Tally& tally() const { return _tally; }
    CodeBase::Player::PlayerMain* player() const { return _player.get(); }

    // The nearest live zombie, by the "Enemy" tag the zombie templates carry.
    static engine::GameObject* NearestZombie(const glm::vec3& from, float* distance = nullptr) {
        engine::GameObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy")) {
            const float d = glm::distance(from, z->transform()->position());
            if (d < bestDistance) {
                bestDistance = d;
                best = z;
            }
        }
        if (distance) *distance = bestDistance;
        return best;
    }

    // The chest: the zombies' root stands at their feet; with `scaleAim` the height follows each
    // zombie's size (the waves scale them).
    glm::vec3 AimPoint(engine::GameObject* zombie) const {
        const float height = scaleAim ? aimHeight * zombie->transform()->localScale().y : aimHeight;
        return zombie->transform()->position() + glm::vec3(0.0f, height, 0.0f);
    }

    // The nearest zombie within range that a shot from the eye would reach, among the closest few.
    engine::GameObject* NearestVisible(const glm::vec3& eye) const {
        // Zombies at the bus come first: nothing else keeps them off it.
        engine::GameObject* bus = engine::Runtime::Current().FindGameObject("SurvivorBus");
        const glm::vec3 busAt = bus ? bus->transform()->position() : glm::vec3(1e6f);
        std::vector<std::pair<float, engine::GameObject*>> zombies;
        for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy")) {
            const glm::vec3 p = z->transform()->position();
            const float d = glm::distance(eye, p);
            zombies.emplace_back(glm::distance(Flat(p), Flat(busAt)) < busGuard ? d - busPriority : d, z);
        }
        std::sort(zombies.begin(), zombies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        auto* gun = CurrentGun();
        const engine::LayerMask mask = gun ? gun->layerMask : engine::LayerMask::All();
        const std::size_t n = std::min<std::size_t>(zombies.size(), 6);
        for (std::size_t i = 0; i < n; ++i) {
            if (glm::distance(eye, zombies[i].second->transform()->position()) >= range) continue;
            const glm::vec3 to = AimPoint(zombies[i].second) - eye;
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(eye, glm::normalize(to), hit, glm::length(to) + 1.0f, mask)) continue;
            engine::Transform* t = hit.transform();
            if (t && (t->gameObject() == zombies[i].second || t->IsChildOf(zombies[i].second->transform())))
                return zombies[i].second;
        }
        return nullptr;
    }

    // True when a shot from the eye toward the point would land on a zombie's body, the collider
    // the guns damage, before a wall, a wreck or a fallen body takes it.
    bool ShotLands(const glm::vec3& eye, const glm::vec3& point) const {
        auto* gun = CurrentGun();
        const engine::LayerMask mask = gun ? gun->layerMask : engine::LayerMask::All();
        const glm::vec3 to = point - eye;
        if (glm::length(to) < 1e-3f) return false;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(eye, glm::normalize(to), hit, range, mask)) return false;
        engine::Transform* t = hit.transform();
        return t && t->gameObject()->CompareTag("Enemy") &&
               t->gameObject()->GetComponent<CodeBase::Enemy::EnemyHealth>() != nullptr;
    }

    static float NearestZombieTo(const glm::vec3& at) {
        float d = std::numeric_limits<float>::max();
        NearestZombie(at, &d);
        return d;
    }

    bool NearBus(const glm::vec3& p) const {
        engine::GameObject* bus = engine::Runtime::Current().FindGameObject("SurvivorBus");
        return bus && glm::distance(Flat(p), Flat(bus->transform()->position())) < busGuard;
    }

    bool BusBesieged() const {
        for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy"))
            if (NearBus(z->transform()->position())) return true;
        return false;
    }

    static int ZombiesWithin(const glm::vec3& around, float radius) {
        int n = 0;
        for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy"))
            if (glm::distance(around, z->transform()->position()) < radius) ++n;
        return n;
    }

    // Queues this frame's input; call before the frame runs.
    void Step() {
        auto* input = engine::InputSystem::Current();
        if (!input) return;
        ReleaseTaps(input);
        ++_frame;
        if (_sidestepUntil >= 0 && _frame >= _sidestepUntil) {
            input->QueueKeyUp(engine::KeyCode::D);
            _sidestepUntil = -1;
        }
        // A new level brings a new player.
        if (!_player) _player = engine::Runtime::Current().FindObjectOfType<CodeBase::Player::PlayerMain>(false);
        CodeBase::Player::PlayerMain* player = _player.get();
        CodeBase::Player::PlayerLook* look = player ? player->playerLook : nullptr;
        engine::Camera* camera = engine::Camera::main();

        if (engine::Time::timeScale == 0.0f) {
            Walk(input, false);
            Back(input, false);
            Fire(input, false);
            PassScreens(input);
            return;
        }
        if (!look || !camera || look->mouseSensitivity <= 0.0f) return;
        // A zombie coming near ends the shopping (the view is needed again), unless it is out of
        // rounds: then there is nothing to do but buy, zombies or not.
        const bool dry = roam && Dry(*player) && !NextBuy(*player).empty();
        if (_shopping && !dry && NearestZombieTo(player->transform()->position()) < safeDistance) _shopping = false;
        if (roam && TakeCursor(input)) return;

        const glm::vec3 eye = camera->transform()->position();
        float nearest = 0.0f;
        engine::GameObject* target = NearestZombie(eye, &nearest);
        if (useArsenal) UseArsenal(input, *player, nearest);
        if (dry && ShopErrand(input, *player, *look, player->transform()->position())) {
            Back(input, false);
            Fire(input, false);
            return;
        }

        if (roam && (!target || nearest > safeDistance) && Roam(input, *player, *look)) {
            Back(input, false);
            return;
        }
        // In a fight, a pickup a few steps off is taken while the zombies are clearly farther from it.
        if (roam && target && GrabLoot(input, *player, *look, nearest)) {
            Back(input, false);
            return;
        }
        // With every zombie in reach hidden (behind the bus, round a corner), it goes to meet the
        // nearest one.
        if (roam && target && nearest < safeDistance) {
            if (engine::GameObject* seen = NearestVisible(eye)) {
                target = seen;
                nearest = glm::distance(eye, seen->transform()->position());
            } else {
                // Only the bus's besiegers are worth meeting; the rest come to the post anyway.
                Back(input, false);
                Fire(input, false);
                const glm::vec3 at = player->transform()->position();
                // One stuck out of sight (caught on a corner, a wreck) would hold the wave open
                // forever: after a few still seconds it is met where it stands.
                const glm::vec3 where = target->transform()->position();
                if (target != _hidden.get() || glm::distance(Flat(where), Flat(_hiddenAt)) > 0.5f) {
                    _hidden = target;
                    _hiddenAt = where;
                    _hiddenSince = _frame;
                }
                const bool stuck = _frame - _hiddenSince > stuckFrames;
                if (stuck) {
                    // Up close it shoots at it all the same.
                    if (WalkTo(input, *look, at, where, 2.0f)) return;
                } else if (NearBus(where)) {
                    WalkTo(input, *look, at, where, 2.0f);
                    return;
                } else if (_postSet && glm::distance(Flat(at), Flat(_post)) > 2.0f) {
                    WalkTo(input, *look, at, _post, 1.0f);
                    return;
                }
            }
        }
        Walk(input, false);
        // Backs away from a zombie at arm's length, shooting as it goes; against a wall it steps
        // aside instead.
        if (roam) {
            Back(input, target && nearest < (_backing ? backOffTo : backOffWithin));
            const glm::vec3 at = player->transform()->position();
            if (_backing && _frame % 15 == 0) {
                if (glm::distance(Flat(at), Flat(_backFrom)) < 0.3f && _sidestepUntil < 0) {
                    input->QueueKeyDown(engine::KeyCode::D);
                    _sidestepUntil = _frame + 40;
                }
                _backFrom = at;
            }
        }
        if (!target) {
            Fire(input, false);
            return;
        }
        // Aim at the chest.
        const glm::vec3 aimPoint = AimPoint(target);
        const bool inRange = glm::length(aimPoint - eye) < range;
        // Out of range it watches the zombie from above its head: the guns fire by themselves at
        // a zombie held under the crosshair, and far shots mostly miss.
        const glm::vec3 lookAt = inRange || !holdFireOutOfRange ? aimPoint : aimPoint + glm::vec3(0.0f, 4.0f, 0.0f);
        // With `fireOnCrosshair` it fires only while the crosshair (where this frame's turn leaves it)
        // lies on a zombie's body, as a player does: not on a bare angle that misses a small zombie
        // far off, nor into a body fallen in front of it.
        const bool turned = TurnToward(input, *look, lookAt, eye, aimTolerance) && inRange;
        const bool onTarget = turned && (!fireOnCrosshair || ShotLands(eye, lookAt));
        if (useArsenal && onTarget) ThrowIfCrowded(input, *player, target, nearest);
        // A pump gun fires once per press: let go between shots.
        const bool pump = useArsenal && CurrentAmmoId() == CodeBase::Weapons::AmmoId::Shotgun;
        if (pump && _firing) {
            Fire(input, false);
            return;
        }
        Fire(input, onTarget);
    }

    // Lets go of every key and button it holds, as a player who takes the hands off.
    void Release() {
        auto* input = engine::InputSystem::Current();
        if (!input) return;
        ReleaseTaps(input);
        Walk(input, false);
        Back(input, false);
        Fire(input, false);
        if (_sidestepUntil >= 0) {
            input->QueueKeyUp(engine::KeyCode::D);
            _sidestepUntil = -1;
        }
    }

    float aimHeight = 1.2f;
    bool scaleAim = false;
    float aimTolerance = 4.0f;  // degrees off before it holds fire
    float range = 60.0f;
    bool holdFireOutOfRange = false;
    bool fireOnCrosshair = false;

    bool useArsenal = false;
    float healBelow = 0.45f;              // health fraction under which a pack is used
    float shotgunWithin = 5.0f;           // the shotgun for a zombie this close, the rifle beyond
    float shotgunInsteadOfReload = 0.0f;  // the loaded shotgun rather than a rifle reload this close
    float grenadeFrom = 8.0f;             // a grenade at a crowd this far or farther ...
    float grenadeTo = 22.0f;              // ... and no farther
    int grenadeCrowd = 3;                 // zombies within 4 m of the target
    int keepGrenades = 0;                 // grenades it never throws

    bool roam = false;
    float postBesideBus = 0.0f;          // > 0: the post stands this far to the side of the bus's centre
    float busGuard = 7.0f;               // a zombie this near the bus ...
    float busPriority = 10.0f;           // ... counts as this much nearer to the player
    float backOffWithin = 5.0f;          // backs away from a zombie this close ...
    float backOffTo = 9.0f;              // ... until it is this far
    float safeDistance = 28.0f;          // it leaves its post only while every zombie is farther
    long stuckFrames = 300;              // a hidden zombie this long in one place is gone after
    float lootRadius = 22.0f;            // loot within this of the post is fetched
    long lootPatienceFrames = 360;       // frames of walking to one pickup before it is left
    float grabWithin = 8.0f;             // in a fight, loot this near is grabbed ...
    float grabWhileZombiesFrom = 12.0f;  // ... while no zombie is nearer than this ...
    float grabMargin = 8.0f;             // ... and every zombie is this much farther from the loot than the player
    int buyBelowRifle = 90;              // buys rifle rounds while the reserve is under this ...
    int buyBelowShotgun = 8;             // ... shells under this ...
    int wantGrenades = 0;                // ... grenades up to this many ...
    int shopGoldAtLeast = 50;            // ... and only with this much gold
    int saveGoldAtLeast = 30;            // walks through the save zone once it has earned this much
    bool wantsSave = true;
    long savePatienceFrames = 900;  // frames of walking to the save pad before it is given up
    glm::vec3 errandAt{0.0f};       // the pickup it last walked to, for traces
    // Names of the shop window's controls in the level canvas.
    std::string shopButtonName = "ShopButton";
    std::string closeShopButtonName = "CloseButton";

private:
    using AmmoId = CodeBase::Weapons::AmmoId;
    using AmmunitionId = CodeBase::Logic::InventoryPlayer::AmmunitionId;

    // --- input --------------------------------------------------------------------------------
    void Fire(engine::InputSystem* input, bool down) {
        if (down == _firing) return;
        input->QueueMouseButton(0, down);
        _firing = down;
    }

    // Down now, up with the next step: one press that GetKeyDown sees in exactly one frame.
    void Tap(engine::InputSystem* input, engine::KeyCode key) {
        input->QueueKeyDown(key);
        _taps.push_back(key);
    }

    void ReleaseTaps(engine::InputSystem* input) {
        for (engine::KeyCode key : _taps) input->QueueKeyUp(key);
        _taps.clear();
        if (_clickHeld) {
            input->QueueMouseButton(0, false);
            _clickHeld = false;
        }
    }

    void Back(engine::InputSystem* input, bool back) {
        if (back == _backing) return;
        if (back) input->QueueKeyDown(engine::KeyCode::S);
        else input->QueueKeyUp(engine::KeyCode::S);
        _backing = back;
    }

    void Walk(engine::InputSystem* input, bool forward) {
        if (forward == _walking) return;
        if (forward) input->QueueKeyDown(engine::KeyCode::W);
        else input->QueueKeyUp(engine::KeyCode::W);
        _walking = forward;
    }

    // Turns the view toward a point; true when it looks there within `tolerance` degrees.
    bool TurnToward(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& point,
                    const glm::vec3& eye, float tolerance) {
        const glm::vec3 to = point - eye;
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const float pitchDown = glm::degrees(std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)));
        const float bodyYaw = look.playerBody ? look.playerBody->eulerAngles().y : 0.0f;
        const float dYaw = std::fmod(yaw - bodyYaw + 540.0f, 360.0f) - 180.0f;
        const float dPitch = pitchDown - look.GetPitch();
        // The look turns by pixels x sensitivity x frame time.
        const float perPixel = look.mouseSensitivity * _dt;
        input->QueueMouseDelta({dYaw / perPixel, -dPitch / perPixel});
        return std::abs(dYaw) < tolerance && std::abs(dPitch) < tolerance;
    }

    // A click at a button's centre through the pointer (the UI's own events), released next step.
    bool Click(engine::InputSystem* input, engine::GameObject* button) {
        auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect || _clickHeld) return false;
        Fire(input, false);
        input->QueueMouseMoveTo(rect->canvasRect().center());
        input->QueueMouseButton(0, true);
        _clickHeld = true;
        ++_tally.clicks;
        return true;
    }

    static engine::GameObject* Active(const std::string& name) {
        return engine::Runtime::Current().FindGameObject(name);
    }

    // --- stopped screens ----------------------------------------------------------------------
    void PassScreens(engine::InputSystem* input) {
        if (_frame < _screenWaitUntil) return;
        _screenWaitUntil = _frame + 10;
        if (engine::GameObject* next = Active("NextLevelButton")) {
            if (Click(input, next)) ++_tally.nextLevelClicks;
            return;
        }
        if (engine::GameObject* restart = Active("RestartButton")) {
            if (Click(input, restart)) ++_tally.restartClicks;
            return;
        }
        if (engine::GameObject* start = Active("PlayButton")) {
            Click(input, start);
            return;
        }
        if (Active("TutorialScreen")) {
            Tap(input, engine::KeyCode::Space);
            ++_tally.spaces;
        }
    }

    // --- the kit ------------------------------------------------------------------------------
    CodeBase::Weapons::GunParentClass* CurrentGun() const {
        auto* manager = CodeBase::Weapons::WeaponManager::Instance();
        return manager ? manager->GetCurrentWeapon() : nullptr;
    }
    AmmoId CurrentAmmoId() const {
        auto* gun = CurrentGun();
        return gun ? gun->GetAmmoId() : AmmoId::Rifle;
    }

    void UseArsenal(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, float nearest) {
        if (_frame < _kitWaitUntil) return;
        CodeBase::Weapons::Ammo* ammo = player.ammo;
        CodeBase::Player::PlayerHealth* health = player.playerHealth;
        auto* inventory = player.inventory;
        if (!ammo || !health || !inventory) return;

        if (health->GetHealth() < healBelow && inventory->Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack) > 0) {
            Tap(input, engine::KeyCode::Alpha4);
            ++_tally.heals;
            _kitWaitUntil = _frame + 30;
            return;
        }

        auto left = [&](AmmoId id) { return ammo->GetAmmo(id) + ammo->GetAmmoMagazine(id); };
        const AmmoId current = CurrentAmmoId();
        // The shotgun up close or when the rifle is dry; the rifle otherwise.
        AmmoId wanted = nearest < shotgunWithin ? AmmoId::Shotgun : AmmoId::Rifle;
        // A rifle run dry with a zombie coming: the loaded shotgun is quicker than a reload.
        if (current == AmmoId::Shotgun && ammo->GetAmmoMagazine(AmmoId::Shotgun) > 0 &&
            ammo->GetAmmoMagazine(AmmoId::Rifle) == 0 && nearest < shotgunInsteadOfReload)
            wanted = AmmoId::Shotgun;
        if (current == AmmoId::Rifle && ammo->GetAmmoMagazine(AmmoId::Rifle) == 0 &&
            ammo->GetAmmoMagazine(AmmoId::Shotgun) > 0 && nearest < shotgunInsteadOfReload)
            wanted = AmmoId::Shotgun;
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
        const bool lull = nearest > safeDistance && magazine < (current == AmmoId::Rifle ? 15 : 4);
        if (reserve > 0 && (magazine == 0 || lull)) {
            Fire(input, false);
            Tap(input, engine::KeyCode::R);
            ++_tally.reloads;
            _kitWaitUntil = _frame + 30;
        }
    }

    void ThrowIfCrowded(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, engine::GameObject* target,
                        float distance) {
        if (_frame < _grenadeWaitUntil || !player.inventory) return;
        if (player.inventory->Ammunition.GetAmunitionAmount(AmmunitionId::Grenade) <= keepGrenades) return;
        if (distance < grenadeFrom || distance > grenadeTo) return;
        if (ZombiesWithin(target->transform()->position(), 4.0f) < grenadeCrowd) return;
        Tap(input, engine::KeyCode::Alpha3);
        ++_tally.grenades;
        _grenadeWaitUntil = _frame + 120;
    }

    // --- walking ------------------------------------------------------------------------------
    // Picks an errand while no zombie is near: the shop, the save zone, a pickup, or back to the
    // post. False when there is nothing to do (it then stands and aims).
    bool Roam(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, CodeBase::Player::PlayerLook& look) {
        const glm::vec3 at = player.transform()->position();
        if (!_postSet || _postOf.get() != &player) {
            _post = at;
            // Beside the bus, on the side it starts on: both ends of the bus within a shotgun's reach,
            // under the towers at its tail, where the besiegers fall and leave their loot.
            engine::GameObject* bus = engine::Runtime::Current().FindGameObject("SurvivorBus");
            if (postBesideBus > 0.0f && bus) {
                const glm::vec3 centre = bus->transform()->position();
                glm::vec3 side = Flat(bus->transform()->right());
                if (glm::dot(side, Flat(at - centre)) < 0.0f) side = -side;
                _post = centre + postBesideBus * glm::normalize(side);
                _post.y = at.y;
            }
            _postOf = &player;
            _postSet = true;
            _noShop = false;
            _shopped = false;
            _saveFrames = 0;
        }
        Fire(input, false);
        if (_clickHeld) return true;
        if (ShopErrand(input, player, look, at)) return true;
        if (SaveErrand(input, player, look, at)) return true;
        if (engine::GameObject* loot = NearestLoot(at)) return WalkToLoot(input, look, at, loot);
        if (glm::distance(Flat(at), Flat(_post)) > 2.0f) return WalkTo(input, look, at, _post, 1.0f);
        return false;
    }

    bool GrabLoot(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, CodeBase::Player::PlayerLook& look,
                  float nearestZombie) {
        // Not while the bus is under attack: its besiegers come first.
        if (nearestZombie < grabWhileZombiesFrom || !_postSet || BusBesieged()) return false;
        const glm::vec3 at = player.transform()->position();
        engine::GameObject* best = nullptr;
        float bestDistance = grabWithin;
        for (auto* loot :
             engine::Runtime::Current().FindObjectsOfType<CodeBase::Logic::ResourcesLoot::ResourceLoot>()) {
            const glm::vec3 p = loot->transform()->position();
            const float d = glm::distance(Flat(at), Flat(p));
            if (d >= bestDistance || glm::distance(Flat(_post), Flat(p)) > lootRadius) continue;
            if (GivenUp(loot->gameObject())) continue;
            if (NearestZombieTo(p) < d + grabMargin) continue;
            bestDistance = d;
            best = loot->gameObject();
        }
        if (!best) return false;
        Fire(input, false);
        return WalkToLoot(input, look, at, best);
    }

    // A pickup it has walked to for a few seconds without reaching (wedged between the bus and the
    // sandbags, say) is left where it lies.
    bool WalkToLoot(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& at,
                    engine::GameObject* loot) {
        if (loot != _lastLoot.get()) {
            ++_tally.lootWalks;
            _lastLoot = loot;
            _lootFrames = 0;
        }
        errandAt = loot->transform()->position();
        if (++_lootFrames > lootPatienceFrames) {
            _unreachableLoot.emplace_back(loot);
            _lastLoot = nullptr;
        }
        return WalkTo(input, look, at, errandAt, 0.3f);
    }

    bool GivenUp(const engine::GameObject* loot) const {
        return std::any_of(_unreachableLoot.begin(), _unreachableLoot.end(),
                           [loot](const engine::Ref<engine::GameObject>& r) { return r.get() == loot; });
    }

    bool ShopErrand(engine::InputSystem* input, CodeBase::Player::PlayerMain& player,
                    CodeBase::Player::PlayerLook& look, const glm::vec3& at) {
        CodeBase::Weapons::Ammo* ammo = player.ammo;
        if (!ammo) return false;
        const bool wants = !NextBuy(player).empty();
        engine::GameObject* zone = Active("AmmoShop");
        if (!zone || _noShop || (!wants && !_shopping)) return false;
        // A buy button only works while the window is open: into the zone until the SHOP button
        // shows, Escape to free the cursor (the interface takes no clicks from a locked one), open,
        // buy, close.
        engine::GameObject* open = Active(shopButtonName);
        if (!_shopping && !open) {
            if (WalkTo(input, look, at, zone->transform()->position(), 0.2f)) return true;
            _noShop = true;  // at the zone and no button: this level has no shop to buy from
            return false;
        }
        Walk(input, false);
        if (_frame < _shopWaitUntil) return true;
        _shopWaitUntil = _frame + 6;
        // Shopping from the Escape on: a view that took the cursor back in between would lock it
        // again before the window could be opened.
        if (wants) _shopping = true;
        if (!CursorFree()) {
            Tap(input, engine::KeyCode::Escape);
            return true;
        }
        if (wants) {
            if (open) return Click(input, open);
            engine::GameObject* b = Active(NextBuy(player));
            auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
            if (button && button->interactable) {
                if (Click(input, b)) {
                    ++_tally.buyClicks;
                    _shopped = true;
                }
                return true;
            }
        }
        // Done, or nothing it can afford: close the window; the next frames take the cursor back.
        _shopping = false;
        if (engine::GameObject* close = Active(closeShopButtonName)) Click(input, close);
        return true;
    }

    // The buy button of what it wants next at the shop's prices, empty for nothing it wants and can
    // pay: first the rounds it would run out of first (counted in purchases), then grenades for the
    // crowds at the bus, then a first-aid pack once the last is used.
    std::string NextBuy(CodeBase::Player::PlayerMain& player) const {
        CodeBase::Weapons::Ammo* ammo = player.ammo;
        auto* inventory = player.inventory;
        if (!ammo || !inventory) return {};
        const int gold = Gold();
        if (gold < shopGoldAtLeast) return {};
        auto payable = [gold](int cost) { return cost > 0 && cost <= gold; };
        auto buysLeft = [ammo](AmmoId id) {
            const CodeBase::Weapons::AmmoSlot* slot = ammo->GetAmmoSlot(id);
            const int per = slot ? std::max(slot->AddPerBuy(), 1) : 1;
            return static_cast<float>(ammo->GetAmmo(id) + ammo->GetAmmoMagazine(id)) / static_cast<float>(per);
        };
        auto cost = [ammo](AmmoId id) {
            const CodeBase::Weapons::AmmoSlot* slot = ammo->GetAmmoSlot(id);
            return slot ? slot->Cost() : 0;
        };
        const bool rifleLow = ammo->GetAmmo(AmmoId::Rifle) < buyBelowRifle && payable(cost(AmmoId::Rifle));
        const bool shotgunLow = ammo->GetAmmo(AmmoId::Shotgun) < buyBelowShotgun && payable(cost(AmmoId::Shotgun));
        if (rifleLow && (!shotgunLow || buysLeft(AmmoId::Rifle) <= buysLeft(AmmoId::Shotgun))) return "RifleAmmoBuy";
        if (shotgunLow) return "ShotgunAmmoBuy";
        const auto& stacks = inventory->Ammunition.AmmunitionDictionary;
        auto stackCost = [&stacks](AmmunitionId id) {
            auto it = stacks.find(id);
            return it != stacks.end() && it->second ? it->second->Cost() : 0;
        };
        auto has = [inventory](AmmunitionId id) { return inventory->Ammunition.GetAmunitionAmount(id); };
        if (has(AmmunitionId::Grenade) < wantGrenades && payable(stackCost(AmmunitionId::Grenade))) return "GrenadeBuy";
        if (has(AmmunitionId::HealthPack) < 1 && payable(stackCost(AmmunitionId::HealthPack))) return "HealthPackBuy";
        return {};
    }

    static bool Dry(CodeBase::Player::PlayerMain& player) {
        const CodeBase::Weapons::Ammo* ammo = player.ammo;
        if (!ammo) return false;
        int left = 0;
        for (AmmoId id : {AmmoId::Rifle, AmmoId::Shotgun}) left += ammo->GetAmmo(id) + ammo->GetAmmoMagazine(id);
        return left == 0;
    }

    static bool CursorFree() { return engine::Cursor::lockState != engine::CursorLockMode::Locked; }

    // A click on the view away from the interface takes the cursor again, as a player does after
    // shopping.
    bool TakeCursor(engine::InputSystem* input) {
        if (_shopping || !CursorFree() || _clickHeld || _frame < _shopWaitUntil) return false;
        _shopWaitUntil = _frame + 6;
        Fire(input, false);
        // A window left open (shopping cut short by a zombie) takes the click: close it first.
        if (engine::GameObject* close = Active(closeShopButtonName)) return Click(input, close);
        input->QueueMouseMoveTo(
            {0.3f * static_cast<float>(engine::Screen::width()), 0.6f * static_cast<float>(engine::Screen::height())});
        input->QueueMouseButton(0, true);
        _clickHeld = true;
        return true;
    }

    bool SaveErrand(engine::InputSystem* input, CodeBase::Player::PlayerMain&, CodeBase::Player::PlayerLook& look,
                    const glm::vec3& at) {
        // Once it has earned, or with the reserves just filled at the shop: the next level starts
        // from the kit of the save.
        if (!wantsSave || (Gold() < saveGoldAtLeast && !_shopped)) return false;
        engine::GameObject* zone = Active("SaveZone");
        // A pad too far off to reach between waves costs the loot of every break: left after a while.
        if (!zone || _saveFrames > savePatienceFrames) return false;
        ++_saveFrames;
        return WalkTo(input, look, at, zone->transform()->position(), 0.0f);
    }

    static glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

    // Turns toward the point and holds W once roughly facing it; a body that stops moving while
    // it walks is nudged sideways for a moment.
    bool WalkTo(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& at,
                const glm::vec3& to, float within) {
        if (glm::distance(Flat(at), Flat(to)) <= within) {
            Walk(input, false);
            return false;
        }
        const glm::vec3 eye = at + glm::vec3(0.0f, 0.6f, 0.0f);
        const glm::vec3 next = NextCorner(at, to);
        const bool facing = TurnToward(input, look, {next.x, eye.y, next.z}, eye, 25.0f);
        Walk(input, facing);
        if (_walking && _frame % 30 == 0) {
            if (glm::distance(Flat(at), Flat(_lastAt)) < 0.2f && _sidestepUntil < 0) {
                input->QueueKeyDown(engine::KeyCode::D);
                _sidestepUntil = _frame + 20;
            }
            _lastAt = at;
        }
        return true;
    }

    // The next corner of the navmesh's path there (the street's own, round the bus and the
    // buildings), found again every third of a second; straight there without a mesh.
    glm::vec3 NextCorner(const glm::vec3& at, const glm::vec3& to) {
        const engine::NavigationSystem* nav = engine::NavigationSystem::Find();
        const engine::NavMesh* mesh = nav ? nav->navMesh() : nullptr;
        if (!mesh) return to;
        if (_frame >= _pathUntil || glm::distance(Flat(to), Flat(_pathTo)) > 1.0f) {
            _path.clear();
            mesh->CalculatePath(at - glm::vec3(0.0f, 1.0f, 0.0f), to, _path);
            _pathTo = to;
            _pathUntil = _frame + 20;
        }
        for (const glm::vec3& corner : _path)
            if (glm::distance(Flat(corner), Flat(at)) > 0.6f) return corner;
        return to;
    }

    engine::GameObject* NearestLoot(const glm::vec3& around) {
        std::erase_if(_unreachableLoot, [](const engine::Ref<engine::GameObject>& r) { return !r; });
        engine::GameObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (auto* loot :
             engine::Runtime::Current().FindObjectsOfType<CodeBase::Logic::ResourcesLoot::ResourceLoot>()) {
            const glm::vec3 p = loot->transform()->position();
            if (glm::distance(Flat(_post), Flat(p)) > lootRadius || GivenUp(loot->gameObject())) continue;
            const float d = glm::distance(Flat(around), Flat(p));
            if (d < bestDistance) {
                bestDistance = d;
                best = loot->gameObject();
            }
        }
        return best;
    }

    // The level's wallet, through the hub.
    static int Gold() {
        auto* hub = engine::Runtime::Current().FindObjectOfType<CodeBase::Infrastructure::LevelServices>(false);
        auto* wallet = hub ? hub->ResourcesService : nullptr;
        return wallet ? wallet->GetResourceAmount(CodeBase::Logic::ResourcesLoot::ResourcesId::Gold) : 0;
    }

    engine::Ref<CodeBase::Player::PlayerMain> _player;
    float _dt;
    bool _firing = false;
    bool _walking = false;
    bool _backing = false;
    bool _clickHeld = false;
    bool _shopping = false;
    bool _noShop = false;
    bool _shopped = false;  // bought something in this level
    long _saveFrames = 0;   // frames walked toward this level's save pad
    bool _postSet = false;
    // Held by Ref: a new level's player made at the old one's address is still a new player.
    engine::Ref<CodeBase::Player::PlayerMain> _postOf;
    glm::vec3 _post{0.0f};
    glm::vec3 _lastAt{0.0f};
    glm::vec3 _backFrom{0.0f};
    engine::Ref<engine::GameObject> _lastLoot;
    long _lootFrames = 0;
    std::vector<engine::Ref<engine::GameObject>> _unreachableLoot;
    engine::Ref<engine::GameObject> _hidden;
    glm::vec3 _hiddenAt{0.0f};
    long _hiddenSince = 0;
    std::vector<engine::KeyCode> _taps;
    long _frame = 0;
    long _kitWaitUntil = 0;
    long _grenadeWaitUntil = 0;
    long _screenWaitUntil = 0;
    long _shopWaitUntil = 0;
    long _sidestepUntil = -1;
    std::vector<glm::vec3> _path;
    glm::vec3 _pathTo{0.0f};
    long _pathUntil = 0;
    Tally _tally;
};

}  // namespace play
