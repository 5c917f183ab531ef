// Walking: the post, the loot, the save pad.
#include "ShooterDriver.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "game/defence/ResourceLoot.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"

namespace play {

// Walks the player between fights: first to the shop, then the save pad, then loot near the post,
// then back to the post. Roam and GrabLoot pick a goal, and WalkTo carries out one frame of the
// way there, so they have to be called again each frame. A result of true means the errand has
// taken this frame. Patience counters end walks that get nowhere, and the post anchors which loot
// is considered at all.
bool ShooterDriver::Roam(engine::InputSystem* input, CodeBase::Player::PlayerMain& player,
                         CodeBase::Player::PlayerLook& look) {
    const glm::vec3 at = player.transform()->position();
    // A different player object means the old post and the errand flags no longer apply, so they
    // are all set anew.
    if (!_postSet || _postOf.get() != &player) {
        _post = at;
        // Beside the bus, on the side it starts on: both ends of the bus within a shotgun's reach,
        // under the towers at its tail, where the besiegers fall and leave their loot.
        engine::GameObject* bus = engine::Runtime::Current().FindGameObject("SurvivorBus");
        if (tuning.postBesideBus > 0.0f && bus) {
            const glm::vec3 centre = bus->transform()->position();
            glm::vec3 side = Flat(bus->transform()->right());
            // Flips the axis towards the player's side: with the bus at x 0, its right along +x
            // and the player at x -5, the dot product is negative and the post lands at negative
            // x.
            if (glm::dot(side, Flat(at - centre)) < 0.0f) side = -side;
            _post = centre + tuning.postBesideBus * glm::normalize(side);
            _post.y = at.y;
        }
        _postOf = &player;
        _postSet = true;
        _noShop = false;
        _shopped = false;
        _saveFrames = 0;
    }
    Fire(input, false);
    // While a click is still held, no errand may start, as it would turn the view or move on
    // before the release.
    if (_clickHeld) return true;
    if (ShopErrand(input, player, look, at)) return true;
    if (SaveErrand(input, player, look, at)) return true;
    if (engine::GameObject* loot = NearestLoot(at)) return WalkToLoot(input, look, at, loot);
    if (glm::distance(Flat(at), Flat(_post)) > 2.0f) return WalkTo(input, look, at, _post, 1.0f);
    return false;
}

bool ShooterDriver::GrabLoot(engine::InputSystem* input, CodeBase::Player::PlayerMain& player,
                             CodeBase::Player::PlayerLook& look, float nearestZombie) {
    // Not while the bus is under attack: its besiegers come first.
    if (nearestZombie < tuning.grabWhileZombiesFrom || !_postSet || BusBesieged()) return false;
    const glm::vec3 at = player.transform()->position();
    engine::GameObject* best = nullptr;
    // Starting at grabWithin makes one variable both the reach limit and the best found so far.
    float bestDistance = tuning.grabWithin;
    for (auto* loot : engine::Runtime::Current().FindObjectsOfType<CodeBase::Logic::ResourcesLoot::ResourceLoot>()) {
        const glm::vec3 p = loot->transform()->position();
        const float d = glm::distance(Flat(at), Flat(p));
        if (d >= bestDistance || glm::distance(Flat(_post), Flat(p)) > tuning.lootRadius) continue;
        if (GivenUp(loot->gameObject())) continue;
        // The loot must be nearer to the player than to any zombie by the margin: at distance 4
        // with a margin of 3, a zombie 6 from the loot rules it out and one 7 away does not.
        if (NearestZombieTo(p) < d + tuning.grabMargin) continue;
        bestDistance = d;
        best = loot->gameObject();
    }
    if (!best) return false;
    Fire(input, false);
    return WalkToLoot(input, look, at, best);
}

bool ShooterDriver::WalkToLoot(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& at,
                               engine::GameObject* loot) {
    // Patience is counted per piece of loot, and only on frames spent walking to it; a change of
    // goal starts it over.
    if (loot != _lastLoot.get()) {
        ++_tally.lootWalks;
        _lastLoot = loot;
        _lootFrames = 0;
    }
    _errandAt = loot->transform()->position();
    // With a patience of 300, the 301st call puts the loot on the list that GivenUp checks. That
    // call still walks, and the next search passes the piece over.
    if (++_lootFrames > tuning.lootPatienceFrames) {
        _unreachableLoot.emplace_back(loot);
        _lastLoot = nullptr;
    }
    return WalkTo(input, look, at, _errandAt, 0.3f);
}

bool ShooterDriver::GivenUp(const engine::GameObject* loot) const {
    return std::any_of(_unreachableLoot.begin(), _unreachableLoot.end(),
                       [loot](const engine::Ref<engine::GameObject>& r) { return r.get() == loot; });
}

bool ShooterDriver::SaveErrand(engine::InputSystem* input, CodeBase::Player::PlayerMain&,
                               CodeBase::Player::PlayerLook& look, const glm::vec3& at) {
    // Once it has earned, or with the reserves just filled at the shop: the next level starts
    // from the kit of the save.
    if (!tuning.wantsSave || (Gold() < tuning.saveGoldAtLeast && !_shopped)) return false;
    engine::GameObject* zone = Active("SaveZone");
    // A pad too far off to reach between waves costs the loot of every break: left after a while.
    if (!zone || _saveFrames > tuning.savePatienceFrames) return false;
    // Counts only frames spent on this errand, and is reset when Roam sets a new post, so a pad
    // given up on stays so until then.
    ++_saveFrames;
    return WalkTo(input, look, at, zone->transform()->position(), 0.0f);
}

// True means still under way; on arrival it stops the walk and returns false.
bool ShooterDriver::WalkTo(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& at,
                           const glm::vec3& to, float within) {
    if (glm::distance(Flat(at), Flat(to)) <= within) {
        Walk(input, false);
        return false;
    }
    const glm::vec3 eye = at + glm::vec3(0.0f, 0.6f, 0.0f);
    const glm::vec3 next = NextCorner(at, to);
    // Aiming at the corner at eye height brings the pitch level. Beyond 25 degrees off, the player
    // stands and turns, so it doesn't walk off in the wrong direction.
    const bool facing = TurnToward(input, look, {next.x, eye.y, next.z}, eye, 25.0f);
    Walk(input, facing);
    // Every 30th frame checks progress: less than 0.2 since the last check means something is in
    // the way, and D is pressed to step round it. A negative _sidestepUntil means no sidestep is
    // on, which prevents a second press.
    if (_walking && _frame % 30 == 0) {
        if (glm::distance(Flat(at), Flat(_lastAt)) < 0.2f && _sidestepUntil < 0) {
            input->QueueKeyDown(engine::KeyCode::D);
            _sidestepUntil = _frame + 20;
        }
        _lastAt = at;
    }
    return true;
}

glm::vec3 ShooterDriver::NextCorner(const glm::vec3& at, const glm::vec3& to) {
    const engine::NavigationSystem* nav = engine::NavigationSystem::Find();
    const engine::NavMesh* mesh = nav ? nav->navMesh() : nullptr;
    if (!mesh) return to;
    // Reuses the path for 20 frames unless the goal moves by more than one unit, which saves a
    // path search on each frame.
    if (_frame >= _pathUntil || glm::distance(Flat(to), Flat(_pathTo)) > 1.0f) {
        _path.clear();
        mesh->CalculatePath(at - glm::vec3(0.0f, 1.0f, 0.0f), to, _path);
        _pathTo = to;
        _pathUntil = _frame + 20;
    }
    // Skips corners already reached, which would otherwise make the view swing about underfoot. An
    // empty or used-up path falls through to the goal itself.
    for (const glm::vec3& corner : _path)
        if (glm::distance(Flat(corner), Flat(at)) > 0.6f) return corner;
    return to;
}

// Nearness is measured from the given point but the limit from the post, so a trail of loot can't
// draw the player ever further away.
engine::GameObject* ShooterDriver::NearestLoot(const glm::vec3& around) {
    // Drops entries whose object is gone, so the list doesn't keep growing.
    std::erase_if(_unreachableLoot, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto* loot : engine::Runtime::Current().FindObjectsOfType<CodeBase::Logic::ResourcesLoot::ResourceLoot>()) {
        const glm::vec3 p = loot->transform()->position();
        if (glm::distance(Flat(_post), Flat(p)) > tuning.lootRadius || GivenUp(loot->gameObject())) continue;
        const float d = glm::distance(Flat(around), Flat(p));
        if (d < bestDistance) {
            bestDistance = d;
            best = loot->gameObject();
        }
    }
    return best;
}

}  // namespace play
