// Level 1 played to the end of its first wave by touch alone: a finger taps the tutorial's play
// button, the left thumb walks on the stick, the right thumb turns the view on the look area and a
// third finger holds fire while a zombie is in the sights (and taps reload when the magazine runs
// dry). No key, no mouse, no call into the game: only touches on the on-screen controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/architecture/LevelServices.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/MobileControllerView.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunParentClass.h"
#include "tests/game/architecture/GameHarness.h"

using namespace CodeBase;

namespace {

constexpr float kDt = 1.0f / 60.0f;
enum Finger { kTap = 0, kStick = 1, kLook = 2, kFire = 3 };

glm::vec2 Centre(const engine::Component* c) {
    return c->GetComponent<engine::RectTransform>()->canvasRect().center();
}

// A player with three fingers: each frame it decides what its fingers do next.
class TouchPlayer {
public:
    explicit TouchPlayer(harness::Game& game) : _game(game), _in(engine::InputSystem::Current()) {}

    void Frame() {
        _game.rt->Frame(kDt);
        ++frames;
    }
    void Tap(glm::vec2 at) {
        _in->QueueFingerDown(kTap, at);
        Frame();
        _in->QueueFingerUp(kTap, at);
        Frame();
    }
    // The left thumb pushes the stick up (forward) for `count` frames, then lets go.
    void Walk(int count) {
        const glm::vec2 at{engine::Screen::width() * 0.2f, engine::Screen::height() * 0.35f};
        _in->QueueFingerDown(kStick, at);
        Frame();
        _in->QueueFingerMove(kStick, at + glm::vec2(0.0f, 120.0f));
        for (int i = 0; i < count; ++i) Frame();
        _in->QueueFingerUp(kStick, at + glm::vec2(0.0f, 120.0f));
        Frame();
    }

    // One frame of aiming and firing at the nearest zombie.
    void Fight(Player::PlayerMain* player, const UI::MobileControllerButtons* buttons) {
        Player::PlayerLook* look = player->playerLook;
        engine::Camera* camera = engine::Camera::main();
        const glm::vec2 lookHome{engine::Screen::width() * 0.62f, engine::Screen::height() * 0.6f};
        if (!_lookDown) {
            // Down first, so the look area reads this finger and not the fire finger.
            _lookAt = lookHome;
            _in->QueueFingerDown(kLook, _lookAt);
            _lookDown = true;
            Frame();
            return;
        }
        engine::GameObject* target = camera ? harness::NearestZombie(camera->transform()->position()) : nullptr;
        bool onTarget = false;
        if (target && look) {
            const glm::vec3 eye = camera->transform()->position();
            const glm::vec3 to = target->transform()->position() + glm::vec3(0.0f, 1.2f, 0.0f) - eye;
            const float yaw = glm::degrees(std::atan2(to.x, to.z));
            const float pitchDown = glm::degrees(std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)));
            const float bodyYaw = look->playerBody ? look->playerBody->eulerAngles().y : 0.0f;
            const float dYaw = std::fmod(yaw - bodyYaw + 540.0f, 360.0f) - 180.0f;
            const float dPitch = pitchDown - look->GetPitch();
            // The view turns by the finger's pixels x sensitivity x frame time; a thumb moves
            // at most so far in a frame.
            const float perPixel = look->mouseSensitivity * kDt;
            glm::vec2 move{dYaw / perPixel, -dPitch / perPixel};
            const float longest = 60.0f;
            if (glm::length(move) > longest) move *= longest / glm::length(move);
            _lookAt += move;
            _in->QueueFingerMove(kLook, _lookAt);
            onTarget = std::abs(dYaw) < 4.0f && std::abs(dPitch) < 4.0f && glm::length(to) < 60.0f;
        }
        Hold(kFire, onTarget, Centre(buttons->shootButton.get()));
        // An empty magazine: a tap on reload, once the fire finger is up.
        if (!onTarget && player->ammo->GetAmmoMagazine(Weapons::AmmoId::Rifle) == 0 && !_fireDown) {
            Frame();
            Tap(Centre(buttons->reloadButton.get()));
            ++reloads;
            return;
        }
        Frame();
        // The thumb ran far from where it started: lift it and put it back, fire up first.
        if (!_fireDown && glm::distance(_lookAt, lookHome) > 220.0f) {
            _in->QueueFingerUp(kLook, _lookAt);
            _lookDown = false;
            Frame();
        }
    }

    int frames = 0;
    int reloads = 0;

private:
    void Hold(int finger, bool down, glm::vec2 at) {
        if (down == _fireDown) return;
        if (down) _in->QueueFingerDown(finger, at);
        else _in->QueueFingerUp(finger, at);
        _fireDown = down;
    }

    harness::Game& _game;
    engine::InputSystem* _in;
    bool _lookDown = false;
    bool _fireDown = false;
    glm::vec2 _lookAt{0.0f};
};

}  // namespace

TEST(TouchPlaythrough, TheFirstWaveOfLevelOneIsClearedByTouchAlone) {
    harness::Game game("touch-playthrough");
    engine::InputSystem::Current()->SetTouchSupported(true);
    TouchPlayer fingers(game);
    int killed = 0, shots = 0;
    Weapons::GunParentClass::OnShoot.Subscribe([&](Weapons::AmmoId, Weapons::GunParentClass*) { ++shots; });
    Enemy::EnemyHealth::OnDead.Subscribe(
        [&](Enemy::EnemyHealth*, const Enemy::EnemyHealth::OnDeadEventArgs&) { ++killed; });

    // A phone build: the hero is on touch control from its first frame.
    game.Launch();
    Player::PlayerMain* player = nullptr;
    for (int i = 0; i < 900 && !(game.InGameLoop() && game.Find<UI::CanvasMain>()); ++i) {
        if (!player && (player = game.Find<Player::PlayerMain>())) player->playerMovement->isMobileController = true;
        fingers.Frame();
    }
    ASSERT_TRUE(game.InGameLoop());
    ASSERT_NE(player, nullptr);
    auto* canvas = game.Find<UI::CanvasMain>();
    auto* curtain = game.Find<Infrastructure::LoadingCurtain>();
    for (int i = 0; i < 300 && curtain && curtain->gameObject()->activeSelf(); ++i) fingers.Frame();
    for (const auto& control : canvas->MobileControllerView->touchOnly) ASSERT_TRUE(control->activeInHierarchy());

    fingers.Tap(Centre(canvas->TutorialScreen->playBtn.get()));
    ASSERT_FALSE(canvas->TutorialScreen->gameObject()->activeSelf());
    ASSERT_EQ(engine::Time::timeScale, 1.0f);

    const glm::vec3 start = player->transform()->position();
    fingers.Walk(45);
    EXPECT_GT(glm::distance(player->transform()->position(), start), 1.5f) << "the stick walked the hero";

    auto* waves = game.Find<Infrastructure::LevelServices>()->EnemySpawnerManager;
    auto* panel = canvas->WaveInfoPanelUI;
    const int budget = 60 * 90;
    const int from = fingers.frames;
    while (!panel->waveBecameText->enabled() && fingers.frames - from < budget)
        fingers.Fight(player, canvas->MobileControllerButtonsUI);

    ASSERT_TRUE(panel->waveBecameText->enabled())
        << "wave 1 still on after " << budget << " frames, " << killed << " killed";
    EXPECT_GE(killed, 3) << "the towers by the bus shoot too";
    EXPECT_GT(shots, 0) << "the fire button shot the rifle";
    EXPECT_EQ(waves->GetWaveNumber(), 2) << "wave 2 comes next";
    EXPECT_EQ(panel->enemyAmountText->text, "Enemies left: 0");
    EXPECT_TRUE(panel->startWaveButton->gameObject()->activeSelf()) << "the countdown to wave 2 runs";
    EXPECT_FALSE(canvas->LoseScreenUI->gameObject()->activeSelf()) << "the hero and the bus held";
}
