// The frame: what the driver does with this frame's input, in order of need.
#include "ShooterDriver.h"

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/AmmoId.h"
#include "tests/game/architecture/PlayStart.h"

namespace play {

using AmmoId = CodeBase::Weapons::AmmoId;

void ShooterDriver::Step() {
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
    const bool dry = tuning.roam && Dry(*player) && !NextBuy(*player).empty();
    if (_shopping && !dry && NearestZombieTo(player->transform()->position()) < tuning.safeDistance) _shopping = false;
    if (tuning.roam && TakeCursor(input)) return;

    const glm::vec3 eye = camera->transform()->position();
    float nearest = 0.0f;
    engine::GameObject* target = harness::NearestZombie(eye, &nearest);
    if (tuning.useArsenal) UseArsenal(input, *player, nearest);
    if (dry && ShopErrand(input, *player, *look, player->transform()->position())) {
        Back(input, false);
        Fire(input, false);
        return;
    }

    if (tuning.roam && (!target || nearest > tuning.safeDistance) && Roam(input, *player, *look)) {
        Back(input, false);
        return;
    }
    // In a fight, a pickup a few steps off is taken while the zombies are clearly farther from it.
    if (tuning.roam && target && GrabLoot(input, *player, *look, nearest)) {
        Back(input, false);
        return;
    }
    // With every zombie in reach hidden (behind the bus, round a corner), it goes to meet the
    // nearest one.
    if (tuning.roam && target && nearest < tuning.safeDistance) {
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
            const bool stuck = _frame - _hiddenSince > tuning.stuckFrames;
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
    if (tuning.roam) {
        Back(input, target && nearest < (_backing ? tuning.backOffTo : tuning.backOffWithin));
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
    const bool inRange = glm::length(aimPoint - eye) < tuning.range;
    // Out of tuning.range it watches the zombie from above its head: the guns fire by themselves at
    // a zombie held under the crosshair, and far shots mostly miss.
    const glm::vec3 lookAt = inRange || !tuning.holdFireOutOfRange ? aimPoint : aimPoint + glm::vec3(0.0f, 4.0f, 0.0f);
    // With `tuning.fireOnCrosshair` it fires only while the crosshair (where this frame's turn leaves it)
    // lies on a zombie's body, as a player does: not on a bare angle that misses a small zombie
    // far off, nor into a body fallen in front of it.
    const bool turned = TurnToward(input, *look, lookAt, eye, tuning.aimTolerance) && inRange;
    const bool onTarget = turned && (!tuning.fireOnCrosshair || ShotLands(eye, lookAt));
    if (tuning.useArsenal && onTarget) ThrowIfCrowded(input, *player, target, nearest);
    // A pump gun fires once per press: let go between shots.
    const bool pump = tuning.useArsenal && CurrentAmmoId() == CodeBase::Weapons::AmmoId::Shotgun;
    if (pump && _firing) {
        Fire(input, false);
        return;
    }
    Fire(input, onTarget);
}

void ShooterDriver::Release() {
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

void ShooterDriver::Fire(engine::InputSystem* input, bool down) {
    if (down == _firing) return;
    input->QueueMouseButton(0, down);
    _firing = down;
}

void ShooterDriver::Tap(engine::InputSystem* input, engine::KeyCode key) {
    input->QueueKeyDown(key);
    _taps.push_back(key);
}

void ShooterDriver::ReleaseTaps(engine::InputSystem* input) {
    for (engine::KeyCode key : _taps) input->QueueKeyUp(key);
    _taps.clear();
    if (_clickHeld) {
        input->QueueMouseButton(0, false);
        _clickHeld = false;
    }
}

void ShooterDriver::Back(engine::InputSystem* input, bool back) {
    if (back == _backing) return;
    if (back) input->QueueKeyDown(engine::KeyCode::S);
    else input->QueueKeyUp(engine::KeyCode::S);
    _backing = back;
}

void ShooterDriver::Walk(engine::InputSystem* input, bool forward) {
    if (forward == _walking) return;
    if (forward) input->QueueKeyDown(engine::KeyCode::W);
    else input->QueueKeyUp(engine::KeyCode::W);
    _walking = forward;
}

}  // namespace play
