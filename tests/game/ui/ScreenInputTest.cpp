// The player's input under the screens of the loaded level: a screen that waits for a button has
// the cursor and its clicks, the key or click that dismisses it acts on it alone, and nothing of
// the player's own input acts while one is up.
#include <algorithm>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "ScreenLevel.h"
#include "engine/input/Cursor.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/defence/Ammunition.h"
#include "game/defence/Inventory.h"
#include "game/enemies/EnemyZombie.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/ui/DynamicReticle.h"
#include "game/ui/UIActive.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GrenadeThrowAction.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/WeaponChanger.h"
#include "game/weapons/WeaponManager.h"

using namespace screens;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Player::PlayerMain;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::GunParentClass;
using engine::KeyCode;

namespace {

const std::string kOneWave = Row(1, {1});

engine::InputSystem& In() {
    return *engine::InputSystem::Current();
}

glm::vec2 Centre(const engine::Component* c) {
    return c->GetComponent<engine::RectTransform>()->canvasRect().center();
}

// Counts the shots of every gun while it lives.
struct ShotCount {
    ShotCount() {
        GunParentClass::OnShoot.Subscribe(this, [this](AmmoId, GunParentClass*) { ++shots; }, {});
    }
    ~ShotCount() { GunParentClass::OnShoot.Unsubscribe(this); }
    int shots = 0;
};

// What the player's input could change.
struct Snapshot {
    int grenades = 0, packs = 0, magazine = 0, shots = 0;
    const GunParentClass* gun = nullptr;
    bool reloading = false;
    glm::vec3 position{0.0f};
    float yaw = 0.0f, pitch = 0.0f;

    static Snapshot Of(const PlayerMain* p, const ShotCount& count) {
        Snapshot s;
        s.grenades = p->grenadeThrowAction->GetGrenadeAmount();
        s.packs = p->inventory->Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack);
        s.magazine = p->ammo->GetAmmoMagazine(AmmoId::Rifle);
        s.shots = count.shots;
        s.gun = CodeBase::Weapons::WeaponManager::Instance()->GetCurrentWeapon();
        s.reloading = s.gun && s.gun->GetGunReload() && s.gun->GetGunReload()->GetIsReloading();
        s.position = p->transform()->position();
        s.yaw = p->transform()->eulerAngles().y;
        s.pitch = p->playerLook->GetPitch();
        return s;
    }
};

void ExpectSame(const Snapshot& before, const Snapshot& after) {
    EXPECT_EQ(after.grenades, before.grenades);
    EXPECT_EQ(after.packs, before.packs);
    EXPECT_EQ(after.magazine, before.magazine);
    EXPECT_EQ(after.shots, before.shots);
    EXPECT_EQ(after.gun, before.gun);
    EXPECT_EQ(after.reloading, before.reloading);
    // Gravity may still settle the hero during the fade; the input never moves it sideways.
    EXPECT_NEAR(after.position.x, before.position.x, 1e-4f);
    EXPECT_NEAR(after.position.z, before.position.z, 1e-4f);
    EXPECT_NEAR(after.yaw, before.yaw, 1e-4f);
    EXPECT_NEAR(after.pitch, before.pitch, 1e-4f);
}

void Hold(ScreenGame& game, const std::function<void()>& down, const std::function<void()>& up, int frames = 12) {
    down();
    game.Frames(frames);
    up();
    game.Frames(2);
}

}  // namespace

// Under each screen every input of the player's is pressed in turn: nothing is thrown, healed,
// switched, reloaded, fired, walked or turned. Behind the tutorial during the fade the game runs
// (time scale 1), so only the gate keeps the input off there.
TEST(ScreenInput, NoGameplayInputActsUnderAScreen) {
    struct Shown {
        const char* name;
        std::function<void(ScreenGame&)> up;
    };
    const Shown screens[] = {
        {"tutorial during the fade", [](ScreenGame& g) { g.Boot(); }},
        {"tutorial", [](ScreenGame& g) { g.Boot(), g.UntilCurtainGone(); }},
        {"pause", [](ScreenGame& g) { g.Play(), g.pause()->PauseGame(); }},
        {"lose", [](ScreenGame& g) { g.Play(), g.lose()->Show(); }},
        {"win", [](ScreenGame& g) { g.Play(), g.win()->ActivateWinScreen(0.0f); }},
    };
    struct Input {
        const char* name;
        std::function<void(PlayerMain*)> prepare;  // a direct call, not input
        std::function<void(ScreenGame&)> press;
    };
    auto key = [](KeyCode k) {
        return [k](ScreenGame& g) {
            Hold(
                g, [k] { In().QueueKeyDown(k); }, [k] { In().QueueKeyUp(k); });
        };
    };
    const Input inputs[] = {
        {"R", [](PlayerMain* p) { p->ammo->SetAmmoMagazine(AmmoId::Rifle, 10); }, key(KeyCode::R)},
        // On the backdrop, off the screen's buttons (a click on CONTINUE would be the screen's own).
        {"fire",
         {},
         [](ScreenGame& g) {
             In().QueueMouseMoveTo({30.0f, 30.0f});
             g.Frames(1);
             Hold(
                 g, [] { In().QueueMouseButton(0, true); }, [] { In().QueueMouseButton(0, false); });
         }},
        {"3", {}, key(KeyCode::Alpha3)},
        {"4", {}, key(KeyCode::Alpha4)},
        {"W", {}, key(KeyCode::W)},
        {"look",
         {},
         [](ScreenGame& g) {
             for (int i = 0; i < 10; ++i) {
                 In().QueueMouseDelta({40.0f, 25.0f});
                 g.Frames(1);
             }
         }},
        {"2", {}, key(KeyCode::Alpha2)},
        {"1", [](PlayerMain* p) { p->weaponChanger->ChangeWeapons(CodeBase::Weapons::WeaponEnum::shotgun); },
         key(KeyCode::Alpha1)},
    };
    for (const Shown& screen : screens) {
        SCOPED_TRACE(screen.name);
        ScreenGame game(std::string("screen-input-") + screen.name, kOneWave);
        screen.up(game);
        game.Frames(1);
        auto* player = game.Find<PlayerMain>();
        ASSERT_NE(player, nullptr);
        ASSERT_GT(player->grenadeThrowAction->GetGrenadeAmount(), 0);
        ASSERT_GT(player->inventory->Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack), 0);
        EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None) << "the screen has the cursor";
        ShotCount count;
        for (const Input& input : inputs) {
            SCOPED_TRACE(input.name);
            if (input.prepare) input.prepare(player);
            const Snapshot before = Snapshot::Of(player, count);
            input.press(game);
            ExpectSame(before, Snapshot::Of(player, count));
            EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
        }
    }
}

// START takes a mouse click once the curtain has gone, and the click fires nothing; then a click
// on the street takes the cursor, and the game takes the player's input again.
TEST(ScreenInput, TheTutorialsStartIsClickedWithTheMouse) {
    ScreenGame game("screen-input-start", kOneWave);
    ShotCount count;
    auto click = [&](glm::vec2 at) {
        In().QueueMouseMoveTo(at);
        game.Frames(1);
        In().QueueMouseButton(0, true);
        game.Frames(1);
        In().QueueMouseButton(0, false);
        game.Frames(1);
    };
    game.Boot();
    ASSERT_TRUE(game.CurtainUp());
    const glm::vec2 start = Centre(game.tutorial()->playBtn.get());
    click(start);
    EXPECT_TRUE(ScreenGame::Shown(game.tutorial())) << "START waits for the curtain";

    game.UntilCurtainGone();
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
    click(start);
    EXPECT_FALSE(ScreenGame::Shown(game.tutorial()));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(count.shots, 0) << "the click was START's";
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);

    // The middle of the screen is the street under the crosshair.
    click({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
    EXPECT_EQ(count.shots, 0) << "the click took the cursor back";

    auto* player = game.Find<PlayerMain>();
    const int packs = player->inventory->Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack);
    game.Key(KeyCode::Alpha4);
    EXPECT_EQ(player->inventory->Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack), packs - 1);
    Hold(
        game, [] { In().QueueMouseButton(0, true); }, [] { In().QueueMouseButton(0, false); });
    EXPECT_GT(count.shots, 0);
}

// The Space that closes the tutorial is the tutorial's: held on, it does not jump; let go and
// pressed again, it does.
TEST(ScreenInput, TheSpaceThatClosesTheTutorialDoesNotJump) {
    ScreenGame game("screen-input-space", kOneWave);
    game.Boot();
    game.UntilCurtainGone();
    auto* player = game.Find<PlayerMain>();
    game.Frames(30);  // settled on the ground
    const float ground = player->transform()->position().y;
    float highest = ground;
    In().QueueKeyDown(KeyCode::Space);
    for (int i = 0; i < 40; ++i) {
        game.Frames(1);
        highest = std::max(highest, player->transform()->position().y);
        EXPECT_FALSE(player->playerInputSystem->GetJump());
    }
    EXPECT_FALSE(ScreenGame::Shown(game.tutorial()));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_LT(highest, ground + 0.01f);

    In().QueueKeyUp(KeyCode::Space);
    game.Frames(2);
    In().QueueKeyDown(KeyCode::Space);
    for (int i = 0; i < 20; ++i) {
        game.Frames(1);
        highest = std::max(highest, player->transform()->position().y);
    }
    In().QueueKeyUp(KeyCode::Space);
    EXPECT_GT(highest, ground + 0.3f) << "a new press jumps";
}

// A zombie held under the crosshair: the reticle narrows from MaxSize toward MinSize as the gun's
// countdown to firing by itself runs, and opens again once the zombie is gone from the sights.
TEST(ScreenInput, TheReticleNarrowsWhileAZombieIsUnderTheCrosshair) {
    ScreenGame game("screen-input-reticle", kOneWave);
    game.Play();
    CodeBase::UI::DynamicReticle* reticle = game.Find<CodeBase::UI::DynamicReticle>();
    ASSERT_NE(reticle, nullptr);
    auto size = [&] { return reticle->Reticle->rect().size.x; };
    game.Frames(2);
    const float scale = size() / reticle->MaxSize;  // the canvas scales the reticle with the screen
    EXPECT_GT(scale, 0.0f);

    ASSERT_TRUE(game.RunUntil([&] { return !game.waves()->GetZombies().empty(); }, 600));
    CodeBase::Enemy::EnemyZombie* zombie = game.waves()->GetZombies().front().get();
    ASSERT_NE(zombie, nullptr);
    auto* player = game.Find<PlayerMain>();
    const glm::vec3 ahead = player->transform()->position() + player->transform()->forward() * 4.0f;
    zombie->navMeshAgent->Warp(ahead);
    zombie->navMeshAgent->SetEnabled(false);
    zombie->transform()->SetPosition(ahead);

    ShotCount count;
    std::vector<float> sizes;
    for (int i = 0; i < 40 && count.shots == 0; ++i) {
        game.Frames(1);
        sizes.push_back(size() / scale);
    }
    ASSERT_GT(count.shots, 0) << "the rifle fired by itself";
    ASSERT_GE(sizes.size(), 10u);
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend())) << "it only narrows while the countdown runs";
    EXPECT_LT(sizes[sizes.size() / 2], reticle->MaxSize - 1.0f);
    EXPECT_NEAR(sizes.back(), reticle->MinSize, 0.1f * (reticle->MaxSize - reticle->MinSize));

    zombie->transform()->SetPosition(ahead + glm::vec3(0.0f, -50.0f, 0.0f));
    game.Frames(3);
    EXPECT_NEAR(size() / scale, reticle->MaxSize, 1e-3f);
}
