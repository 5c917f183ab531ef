#pragma once
// A test-only player: each frame it turns the view toward the nearest zombie through the mouse
// (the same input a person gives) and holds the fire button while one is in sight. By default it
// stands where it is and only shoots; `useArsenal` adds what a player does with the rest of the
// kit (reload with R, switch with 1/2, throw grenades with 3, heal with 4), and `roam` has it walk
// (W and the mouse) to the loot the zombies drop, to the bus's shop and through the save zone
// while no zombie is near (and to a pickup close by, or to the shop when out of rounds, even in a
// fight). Screens that stop the game are passed as a player would: a click on the tutorial's START
// or the win screen's next-level button, then a click on the street to take the cursor again.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/AmmoId.h"
#include "game/weapons/GunParentClass.h"

namespace play {

// How the driver plays; the defaults stand still and only shoot.
struct ShooterTuning {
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
    // Names of the shop window's controls in the level canvas.
    std::string shopButtonName = "ShopButton";
    std::string closeShopButtonName = "CloseButton";
};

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

    // The pickup it last walked to, for traces.
    const glm::vec3& errandAt() const { return _errandAt; }

    // The chest: the zombies' root stands at their feet; with `scaleAim` the height follows each
    // zombie's size (the waves scale them).
    glm::vec3 AimPoint(engine::GameObject* zombie) const;
    // The nearest zombie within range that a shot from the eye would reach, among the closest few.
    engine::GameObject* NearestVisible(const glm::vec3& eye) const;
    // True when a shot from the eye toward the point would land on a zombie's body, the collider
    // the guns damage, before a wall, a wreck or a fallen body takes it.
    bool ShotLands(const glm::vec3& eye, const glm::vec3& point) const;
    static float NearestZombieTo(const glm::vec3& at);
    bool NearBus(const glm::vec3& p) const;
    bool BusBesieged() const;
    static int ZombiesWithin(const glm::vec3& around, float radius);

    // Queues this frame's input; call before the frame runs.
    void Step();
    // Lets go of every key and button it holds, as a player who takes the hands off.
    void Release();

    ShooterTuning tuning;

private:
    using AmmoId = CodeBase::Weapons::AmmoId;

    // --- input --------------------------------------------------------------------------------
    void Fire(engine::InputSystem* input, bool down);
    // Down now, up with the next step: one press that GetKeyDown sees in exactly one frame.
    void Tap(engine::InputSystem* input, engine::KeyCode key);
    void ReleaseTaps(engine::InputSystem* input);
    void Back(engine::InputSystem* input, bool back);
    void Walk(engine::InputSystem* input, bool forward);
    // Turns the view toward a point; true when it looks there within `tolerance` degrees.
    bool TurnToward(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& point,
                    const glm::vec3& eye, float tolerance);

    // --- stopped screens ----------------------------------------------------------------------
    // A click at a button's centre through the pointer (the UI's own events), released next step.
    bool Click(engine::InputSystem* input, engine::GameObject* button);
    static engine::GameObject* Active(const std::string& name) {
        return engine::Runtime::Current().FindGameObject(name);
    }
    void PassScreens(engine::InputSystem* input);

    // --- the kit ------------------------------------------------------------------------------
    CodeBase::Weapons::GunParentClass* CurrentGun() const;
    AmmoId CurrentAmmoId() const;
    void UseArsenal(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, float nearest);
    void ThrowIfCrowded(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, engine::GameObject* target,
                        float distance);

    // --- walking ------------------------------------------------------------------------------
    // Picks an errand while no zombie is near: the shop, the save zone, a pickup, or back to the
    // post. False when there is nothing to do (it then stands and aims).
    bool Roam(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, CodeBase::Player::PlayerLook& look);
    bool GrabLoot(engine::InputSystem* input, CodeBase::Player::PlayerMain& player, CodeBase::Player::PlayerLook& look,
                  float nearestZombie);
    // A pickup it has walked to for a few seconds without reaching (wedged between the bus and the
    // sandbags, say) is left where it lies.
    bool WalkToLoot(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& at,
                    engine::GameObject* loot);
    bool GivenUp(const engine::GameObject* loot) const;
    bool SaveErrand(engine::InputSystem* input, CodeBase::Player::PlayerMain&, CodeBase::Player::PlayerLook& look,
                    const glm::vec3& at);
    static glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
    // Turns toward the point and holds W once roughly facing it; a body that stops moving while
    // it walks is nudged sideways for a moment.
    bool WalkTo(engine::InputSystem* input, CodeBase::Player::PlayerLook& look, const glm::vec3& at,
                const glm::vec3& to, float within);
    // The next corner of the navmesh's path there (the street's own, round the bus and the
    // buildings), found again every third of a second; straight there without a mesh.
    glm::vec3 NextCorner(const glm::vec3& at, const glm::vec3& to);
    engine::GameObject* NearestLoot(const glm::vec3& around);

    // --- the shop -----------------------------------------------------------------------------
    bool ShopErrand(engine::InputSystem* input, CodeBase::Player::PlayerMain& player,
                    CodeBase::Player::PlayerLook& look, const glm::vec3& at);
    // The buy button of what it wants next at the shop's prices, empty for nothing it wants and can
    // pay: first the rounds it would run out of first (counted in purchases), then grenades for the
    // crowds at the bus, then a first-aid pack once the last is used.
    std::string NextBuy(CodeBase::Player::PlayerMain& player) const;
    static bool Dry(CodeBase::Player::PlayerMain& player);
    static bool CursorFree() { return engine::Cursor::lockState != engine::CursorLockMode::Locked; }
    // A click on the view away from the interface takes the cursor again, as a player does after
    // shopping.
    bool TakeCursor(engine::InputSystem* input);
    // The level's wallet, through the hub.
    static int Gold();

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
    glm::vec3 _errandAt{0.0f};
    Tally _tally;
};

}  // namespace play
