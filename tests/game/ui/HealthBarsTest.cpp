/*
 * Drives the player's bar, the two bus bars and the heal flash with real hits, heals and frames,
 * and reads back what the sliders, animators and alphas show. The player fixture lets a frame fill
 * the health before it constructs the bar, and each test then calls InitNSubscribes to bind it.
 * The bus fixture ties one HealthSystem to a world bar and, through a presenter, to an overlay
 * bar, so a single TakeDamage reaches both. Waits are stepped through the rig, and they depend on
 * the static engine::Time::timeScale, which the pause test sets to 0 and then back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "HudRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/defence/HealthPackActivator.h"
#include "game/defence/HealthSystem.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "game/ui/BusActiveHPBarPresenter.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/HPBarUI.h"
#include "game/ui/HealPresenter.h"
#include "game/ui/HealUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/LookAtCamera.h"

using CodeBase::Logic::HealthSystem;
using CodeBase::Player::PlayerHealth;

namespace {

// The player's bar, constructed with a player of 100 hit points.
struct PlayerBar : ::testing::Test {
    hudtest::HudRig rig;
    content::ui::LevelHud hud = content::ui::AddLevelHud(rig.canvasRoot);
    PlayerHealth* health = nullptr;

    // The maximum has to be set before the frame that fills the health, and the bar is constructed
    // only after it. Tests that never set currentHealth count on starting at 100: a hit of 40 must
    // leave 0.6.
    void SetUp() override {
        auto* player = engine::GameObject::Create("Player");
        auto* main = player->AddComponent<CodeBase::Player::PlayerMain>();
        health = player->AddComponent<PlayerHealth>();
        health->maxHealth = 100.0f;
        main->playerHealth = health;
        rig.Frame();  // the player's health fills when it starts
        hud.playerHealth->Construct(main);
    }
    float Shown() const { return hud.playerHealth->healthSlider->value(); }
};

TEST_F(PlayerBar, ShowsTheFractionLeftThroughHitsAndHeals) {
    health->currentHealth = 60.0f;
    // Binding also draws the present state at once: 60 of 100 gives 0.6 before any event has been
    // raised.
    hud.playerHealth->InitNSubscribes();
    EXPECT_FLOAT_EQ(Shown(), 0.6f);
    health->TakeDamage(10.0f, nullptr);
    EXPECT_FLOAT_EQ(Shown(), 0.5f);
    health->AddHealth(50.0f);  // to the top: the heal event carries 1
    EXPECT_FLOAT_EQ(Shown(), 1.0f);
    // Setting the bar directly moves the slider alone; the player's health stays at its full 100.
    hud.playerHealth->HealthBarUpdate(0.25f);
    EXPECT_FLOAT_EQ(Shown(), 0.25f);
}

// The hit is announced before the health is held at 0: the bar gets -0.1 and shows empty.
TEST_F(PlayerBar, AHitBelowZeroShowsEmpty) {
    health->currentHealth = 20.0f;
    hud.playerHealth->InitNSubscribes();
    float seen = 1.0f;
    // A second listener on the same event works out the fraction while the event is being raised:
    // (20 - 30) / 100 = -0.1. Because seen starts at 1, an event that never came would fail the
    // check as well.
    health->OnTakeDamage.Subscribe([&](engine::GameObject*) { seen = health->currentHealth / health->maxHealth; });
    health->TakeDamage(30.0f, nullptr);
    EXPECT_FLOAT_EQ(seen, -0.1f);
    EXPECT_FLOAT_EQ(Shown(), 0.0f);
}

TEST_F(PlayerBar, AMaximumOfZeroShowsEmptyRatherThanNoNumber) {
    // The maximum drops to 0 after the health has filled, so a plain division would give infinity
    // or NaN instead of an error. The bar has to come out at 0, and the separate NaN check makes
    // that failure easy to tell from a merely wrong value.
    health->maxHealth = 0.0f;
    hud.playerHealth->InitNSubscribes();
    EXPECT_FALSE(std::isnan(Shown()));
    EXPECT_FLOAT_EQ(Shown(), 0.0f);
}

// Disabling drops both subscriptions, so the hit of 40 leaves the slider at 1. Enabling reads the
// health again and shows 0.6 without waiting for an event, and the next hit, giving 0.5, proves
// that the bar is listening once more.
TEST_F(PlayerBar, LetsGoOfThePlayerWhileDisabledAndCatchesUpWhenBack) {
    hud.playerHealth->InitNSubscribes();
    EXPECT_EQ(health->OnTakeDamage.SubscriberCount(), 1);
    hud.playerHealth->SetEnabled(false);
    EXPECT_EQ(health->OnTakeDamage.SubscriberCount(), 0);
    EXPECT_EQ(health->OnHealPlayer.SubscriberCount(), 0);
    health->TakeDamage(40.0f, nullptr);
    EXPECT_FLOAT_EQ(Shown(), 1.0f);
    hud.playerHealth->SetEnabled(true);
    EXPECT_FLOAT_EQ(Shown(), 0.6f);
    health->TakeDamage(10.0f, nullptr);
    EXPECT_FLOAT_EQ(Shown(), 0.5f);
}

// A bus of 100 hit points with its world bar and the overlay's bar bound by its presenter, after
// the level's phases.
struct BusBars : ::testing::Test {
    hudtest::HudRig rig;
    content::ui::OverlayHud overlay = content::ui::AddOverlayHud(rig.overlayRoot);
    engine::GameObject* bus = engine::GameObject::Create("SurvivorBus");
    HealthSystem* health = nullptr;
    content::ui::BusHud world;
    // Optional because its arguments, the health and the overlay bar, are only ready inside SetUp.
    // As the last member it is destroyed first, before the overlay and the rig.
    std::optional<CodeBase::UI::BusActiveHPBarPresenter> presenter;

    void SetUp() override {
        auto* body = engine::GameObject::Create("Body", bus->transform());
        health = body->AddComponent<HealthSystem>();
        health->maxHealth = 100.0f;
        world = content::ui::AddBusWorldBar(bus, health);
        // Both bars get the same delay, so a difference in when they hide comes from how each one
        // counts and not from its setting.
        world.worldBar->delayForHide = 2.0f;
        overlay.busBar->delayForHide = 2.0f;
        presenter.emplace(health, overlay.busBar);
        health->InitNSubscribes();
        hudtest::HudRig::RunPhases(rig.overlayRoot);
        hudtest::HudRig::RunPhases(bus);
        rig.Frame();
    }
    // Visibility is read from the slider's object, since that is what gets switched off.
    // activeInHierarchy is also false when a parent is off.
    bool WorldShown() const { return world.worldBar->Slider->gameObject()->activeInHierarchy(); }
    bool OverlayShown() const { return overlay.busBar->HpSlider->gameObject()->activeInHierarchy(); }
    engine::Animator* Flash() const { return overlay.busBar->DamageFxAnimator; }
};

TEST_F(BusBars, AfterThePhasesTheWorldBarIsAsTheSceneHasItAndTheOverlayBarHidden) {
    EXPECT_TRUE(WorldShown());
    EXPECT_FLOAT_EQ(world.worldBar->Slider->value(), 1.0f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Flash()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // the full-health update plays nothing
}

// Two hits half a second apart, bars hiding after 2 s: the overlay's after the last hit, the
// world's after the first, until the next hit shows it again.
TEST_F(BusBars, TwoQuickHitsHideEachBarOnItsOwnClock) {
    health->TakeDamage(10.0f, nullptr);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FLOAT_EQ(overlay.busBar->HpSlider->value(), 0.9f);
    EXPECT_FLOAT_EQ(world.worldBar->Slider->value(), 0.9f);
    rig.Seconds(0.5);
    health->TakeDamage(10.0f, nullptr);
    // This is 1.9 s after the first hit and 1.4 s after the second, so neither 2 s wait is over.
    rig.Seconds(1.4);
    EXPECT_TRUE(WorldShown());
    EXPECT_TRUE(OverlayShown());
    rig.Seconds(0.2);  // 2.1 s after the first hit
    EXPECT_FALSE(WorldShown());
    EXPECT_TRUE(OverlayShown());
    rig.Seconds(0.5);  // 2.1 s after the second
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(WorldShown());
    // The third hit takes the health from 80 to 70. The world bar comes back with 0.7, so hiding
    // it did not stop it from listening.
    health->TakeDamage(10.0f, nullptr);
    EXPECT_TRUE(WorldShown());
    EXPECT_FLOAT_EQ(world.worldBar->Slider->value(), 0.7f);
}

TEST_F(BusBars, EachShowingHitFlashesTheOverlayBar) {
    health->TakeDamage(10.0f, nullptr);
    // The parameter is set within the TakeDamage call, but the state changes only as frames
    // advance the animator, hence the two frames before the state is checked.
    EXPECT_TRUE(Flash()->GetBool("Hit"));
    rig.Frames(2);
    EXPECT_TRUE(Flash()->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    const auto* flash =
        overlay.busBar->HpSlider->transform()->Find("HitFlash")->gameObject()->GetComponent<engine::Image>();
    EXPECT_GT(flash->color.a, 0.3f);
    rig.Seconds(1.0);
    EXPECT_TRUE(Flash()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(flash->color.a, 0.0f);
}

// A hit of 0 still announces itself, with the fraction at 1, and a full bar is treated as one to
// hide. The world bar was showing after SetUp, so this really switches it off.
TEST_F(BusBars, ADamageThatLeavesFullHealthHidesBoth) {
    health->TakeDamage(0.0f, nullptr);
    EXPECT_FALSE(WorldShown());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Flash()->GetBool("Hit"));
}

// The lose screen stops game time; the hide waits stand still with it.
TEST_F(BusBars, APausedGameKeepsTheDestroyedBusBarShown) {
    health->TakeDamage(100.0f, nullptr);
    EXPECT_TRUE(OverlayShown());
    engine::Time::timeScale = 0.0f;
    // Five seconds at a scale of 0 use up none of the 2 s delay. Once the scale is 1 again, 2.1 s
    // is enough to end it.
    rig.Seconds(5.0);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FLOAT_EQ(overlay.busBar->HpSlider->value(), 0.0f);
    engine::Time::timeScale = 1.0f;
    rig.Seconds(2.1);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(BusBars, TheWorldBarLetsGoWhileDisabled) {
    EXPECT_EQ(health->OnDamaged.SubscriberCount(), 1);
    world.worldBar->SetEnabled(false);
    EXPECT_EQ(health->OnDamaged.SubscriberCount(), 0);
    health->TakeDamage(10.0f, nullptr);
    EXPECT_FLOAT_EQ(world.worldBar->Slider->value(), 1.0f);
    world.worldBar->SetEnabled(true);
    // The hit taken while disabled never reached the slider, but the next one carries the whole
    // health and not just its own damage: 100 - 10 - 10 gives 0.8, not 0.9.
    health->TakeDamage(10.0f, nullptr);
    EXPECT_FLOAT_EQ(world.worldBar->Slider->value(), 0.8f);
}

TEST(WorldBar, FacesTheCameraWithItsForwardAndFollowsItsUp) {
    hudtest::HudRig rig;
    rig.cameraObject->transform()->SetPosition({3.0f, 5.0f, -8.0f});
    // Turned about all three axes on purpose: with 10 degrees of roll, a bar that faced the camera
    // but kept the world's up would fail the up check.
    rig.cameraObject->transform()->SetEulerAngles({20.0f, 35.0f, 10.0f});
    auto* bus = engine::GameObject::Create("SurvivorBus");
    const auto world = content::ui::AddBusWorldBar(bus, nullptr);
    rig.Frames(2);
    // The canvas's parent is the object compared with the camera; its forward must be the exact
    // opposite of the camera's.
    const engine::Transform* holder = world.worldBar->transform()->parent();
    const engine::Transform* cam = rig.cameraObject->transform();
    const glm::vec3 forward = holder->forward(), up = holder->up();
    const glm::vec3 wantForward = -cam->forward(), wantUp = cam->up();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(forward[i], wantForward[i], 1e-4f);
        EXPECT_NEAR(up[i], wantUp[i], 1e-4f);
    }
    // The canvas itself is turned round, so its x axis runs to the camera's right.
    EXPECT_GT(glm::dot(world.worldBar->transform()->right(), cam->right()), 0.99f);
}

TEST(HealFlash, AHealPlaysTheFlashOverTheScreen) {
    hudtest::HudRig rig;
    const auto overlay = content::ui::AddOverlayHud(rig.overlayRoot);
    auto* activator =
        engine::GameObject::Create("Player")->AddComponent<CodeBase::GameServices::PlayerHeal::HealthPackActivator>();
    CodeBase::UI::HealPresenter presenter(activator, overlay.heal);
    const auto* group = overlay.heal->GetComponent<engine::CanvasGroup>();
    rig.Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    activator->OnHeal.Raise();
    EXPECT_TRUE(overlay.heal->HealAnimator->GetBool("Heal"));
    rig.Seconds(0.2);
    EXPECT_GT(group->alpha, 0.8f);
    rig.Seconds(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // The parameter has cleared without the test touching it, so a later heal can set it afresh.
    EXPECT_FALSE(overlay.heal->HealAnimator->GetBool("Heal"));
}

}  // namespace
