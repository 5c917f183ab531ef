// The real level on touch control: fingers on the stick walk the hero, a finger on fire shoots the
// rifle; on the desktop the controls stay out of the way.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/MobileControllerView.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunParentClass.h"
#include "tests/game/architecture/GameHarness.h"
#include "tests/game/architecture/PlayStart.h"

using namespace CodeBase;

namespace {

// Runs the whole game through the harness. The pointers are found by Boot and belong to the
// running level, so they are valid only after Boot has returned true.
struct MobileLevel {
    harness::Game game{"mobile-level"};
    Player::PlayerMain* player = nullptr;
    UI::MobileControllerView* view = nullptr;
    engine::InputSystem* in = nullptr;

    // Gives false at the first step that fails, so a test must stop there. The order matters: the
    // objects exist only once the game loop is reached, and fingers reach the controls only when
    // nothing covers them.
    bool Boot() {
        if (!game.BootToGameLoop()) return false;
        player = game.Find<Player::PlayerMain>();
        view = game.Find<UI::MobileControllerView>();
        in = engine::InputSystem::Current();
        if (!player || !view || !in) return false;
        // Past the curtain and the tutorial (dismissed by Space), so nothing lies over the controls.
        if (!game.RunUntil([this] {
                // A curtain that no longer exists counts as gone, just like a hidden one.
                auto* curtain = game.Find<Infrastructure::LoadingCurtain>();
                return !curtain || !curtain->gameObject()->activeInHierarchy();
            }))
            return false;
        harness::DismissTutorial(*game.rt, 1.0f / 60.0f);
        // Game time has to run at its normal rate, or the frames stepped later would move nobody.
        return engine::Time::timeScale == 1.0f;
    }
    // Looks at activity through the parents, so controls under a hidden canvas do not count as
    // shown. A missing entry fails this check but is accepted by ControlsHidden.
    bool ControlsShown() const {
        for (const auto& g : view->touchOnly)
            if (!g || !g->activeInHierarchy()) return false;
        return true;
    }
    bool ControlsHidden() const {
        for (const auto& g : view->touchOnly)
            if (g && g->activeInHierarchy()) return false;
        return true;
    }
    void Frames(int n) {
        // The condition is never met, so the run lasts for exactly the n frames allowed, and its
        // result carries no news.
        game.RunUntil([] { return false; }, n);
    }
    glm::vec3 Position() const { return player->transform()->position(); }
};

TEST(MobileLevel, OnTouchControlTheStickWalksTheHeroAndFireShootsTheRifle) {
    MobileLevel level;
    ASSERT_TRUE(level.Boot());
    EXPECT_TRUE(level.ControlsHidden()) << "the hero starts on keyboard and mouse";

    level.player->playerMovement->isMobileController = true;
    // The view needs a frame to notice the new mode; five are allowed. Touch input is switched on
    // only after the controls are there to receive it.
    ASSERT_TRUE(level.game.RunUntil([&] { return level.ControlsShown(); }, 5));
    level.in->SetTouchSupported(true);

    // Stick: the left thumb goes down and pushes forward.
    const glm::vec3 start = level.Position();
    // Taken before the walk, so the distance is measured along the direction the hero faced when
    // the push began.
    const glm::vec3 forward = level.player->transform()->forward();
    const glm::vec2 thumb{320.0f, 250.0f};
    level.in->QueueFingerDown(0, thumb);
    // The press gets a frame of its own: the stick must first place its base under the finger, so
    // that the move after it counts as a push from there.
    level.Frames(1);
    level.in->QueueFingerMove(0, thumb + glm::vec2(0.0f, 150.0f));
    level.Frames(1);
    EXPECT_NEAR(level.view->GetJoystick()->Vertical(), 1.0f, 1e-5f);
    level.Frames(40);
    const glm::vec3 walked = level.Position() - start;
    // The dot product keeps only the part of the path that lies along the starting direction, and
    // the next check bounds the part across it.
    EXPECT_GT(glm::dot(walked, forward), 2.0f) << "walked forward";
    EXPECT_LT(std::abs(glm::dot(walked, level.player->transform()->right())), 0.1f) << "and not sideways";
    level.in->QueueFingerUp(0, thumb + glm::vec2(0.0f, 150.0f));
    level.Frames(1);
    const glm::vec3 stopped = level.Position();
    level.Frames(10);
    // Height is left out, so settling on the ground does not count as walking.
    EXPECT_LT(glm::length(glm::vec2(level.Position().x - stopped.x, level.Position().z - stopped.z)), 0.01f)
        << "let go, the hero stands";

    // Fire: the right thumb holds the button.
    int shots = 0;
    // Counts shots through the event that all guns share. The magazine is read before the first
    // one, so that every shot can be matched with a round: 4 shots must leave the magazine 4
    // lower.
    Weapons::GunParentClass::OnShoot.Subscribe([&](Weapons::AmmoId, Weapons::GunParentClass*) { ++shots; });
    const int magazine = level.player->ammo->GetAmmoMagazine(Weapons::AmmoId::Rifle);
    engine::Button* fire = level.view->buttons->shootButton.get();
    ASSERT_NE(fire, nullptr);
    const glm::vec2 fireAt = fire->GetComponent<engine::RectTransform>()->canvasRect().center();
    // The stick's finger was 0 and this one is 1, as with two thumbs. Thirty frames give the rifle
    // time to fire at least once.
    level.in->QueueFingerDown(1, fireAt);
    level.Frames(30);
    EXPECT_TRUE(level.player->playerInputSystem->GetShoot());
    EXPECT_GT(shots, 0);
    EXPECT_EQ(level.player->ammo->GetAmmoMagazine(Weapons::AmmoId::Rifle), magazine - shots);
    level.in->QueueFingerUp(1, fireAt);
    level.Frames(1);
    // Read after the frame that handles the release, so a shot fired in that very frame is still
    // allowed. From here on the count must stand still.
    const int fired = shots;
    level.Frames(30);
    EXPECT_FALSE(level.player->playerInputSystem->GetShoot());
    EXPECT_EQ(shots, fired) << "let go, the rifle stops";
}

// The device accepts touch and the fingers land where the stick and the fire button would be. The
// player's control mode alone must keep them from acting.
TEST(MobileLevel, OnTheDesktopATouchOnTheControlsPlacesDoesNothing) {
    MobileLevel level;
    ASSERT_TRUE(level.Boot());
    EXPECT_TRUE(level.ControlsHidden());
    const glm::vec3 start = level.Position();
    level.in->SetTouchSupported(true);
    level.in->QueueFingerDown(0, {320.0f, 250.0f});
    level.in->QueueFingerDown(1, {1130.0f, 170.0f});
    level.Frames(1);
    level.in->QueueFingerMove(0, {320.0f, 400.0f});
    level.Frames(20);
    EXPECT_EQ(level.view->GetJoystick()->Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(level.player->playerInputSystem->GetShoot());
    EXPECT_LT(glm::length(glm::vec2(level.Position().x - start.x, level.Position().z - start.z)), 0.01f);
}

}  // namespace
