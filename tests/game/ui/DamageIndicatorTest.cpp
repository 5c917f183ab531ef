#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "HudRig.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/DamageIndicatorPresenter.h"
#include "game/ui/DamageIndicatorUI.h"

using CodeBase::Player::PlayerHealth;
using CodeBase::UI::DamageIndicator;
using CodeBase::UI::DamageIndicatorUI;

namespace {

constexpr float kPi = glm::pi<float>();

struct Request {
    bool visible;
    glm::vec3 position;
    float angle;
};

// A player at the camera, the indicator under the level hub and the overlay's view, bound by
// the presenter and through the level's phases; the camera looks along +z on a 1280x720 screen.
struct DamageArrows : ::testing::Test {
    hudtest::HudRig rig;
    content::ui::OverlayHud overlay = content::ui::AddOverlayHud(rig.overlayRoot);
    PlayerHealth* health = nullptr;
    DamageIndicator* indicator = nullptr;
    std::optional<CodeBase::UI::DamageIndicatorPresenter> presenter;
    std::vector<Request> requests;

    void SetUp() override {
        health = engine::GameObject::Create("Player")->AddComponent<PlayerHealth>();
        health->maxHealth = 1000.0f;
        indicator = engine::GameObject::Create("DamageIndicator")->AddComponent<DamageIndicator>();
        indicator->Construct(health);
        presenter.emplace(indicator, overlay.damageIndicator);
        indicator->OnCreateIndicator.Subscribe([this](bool visible, glm::vec3 position, float angle) {
            requests.push_back({visible, position, angle});
        });
        indicator->InitNSubscribes();
        hudtest::HudRig::RunPhases(rig.overlayRoot);
        rig.Frame();
    }

    // A hit from a zombie standing at `where`; the arrow it made.
    engine::GameObject* HitFrom(glm::vec3 where) {
        auto* zombie = engine::GameObject::Create("Zombie");
        zombie->transform()->SetPosition(where);
        health->TakeDamage(1.0f, zombie);
        engine::Object::Destroy(zombie);
        return Arrows().empty() ? nullptr : Arrows().back();
    }
    std::vector<engine::GameObject*> Arrows() const {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < rig.overlayRoot->transform()->childCount(); ++i)
            if (auto* g = rig.overlayRoot->transform()->GetChild(i)->gameObject(); g->name() == "DamageArrow")
                out.push_back(g);
        return out;
    }
    // Where the arrow's chevron points on the screen, as an angle from the screen's x axis.
    static float Pointing(engine::GameObject* arrow) {
        const float turn = glm::radians(arrow->GetComponent<engine::RectTransform>()->rotationZ);
        // The chevron sits on the template's +y.
        return std::atan2(std::cos(turn), -std::sin(turn));
    }
    static float AngleBetween(float a, float b) { return std::abs(std::remainder(a - b, 2.0f * kPi)); }
};

TEST_F(DamageArrows, TheScreenIsMeasuredAndLoggedInTheSubscriptionPhase) {
    EXPECT_EQ(indicator->screenCentre, glm::vec3(640.0f, 360.0f, 0.0f));
    EXPECT_EQ(indicator->screenBounds, indicator->screenCentre * DamageIndicator::screenBoundOffset);
    engine::LogCapture log;
    indicator->InitNSubscribes();
    EXPECT_TRUE(log.Contains("640"));
}

struct HitCase {
    const char* what;
    glm::vec3 zombie;
    bool visible;
    float angle;
    glm::vec2 edge;  // where the routine puts the point
};

// The arrow turns by its template's own turn plus the direction of the attacker, so it points at
// the attacker on either side (the doubled angle sent both sides to -180 degrees).
TEST_F(DamageArrows, EachHitPointsAnArrowAtTheAttacker) {
    const HitCase cases[] = {
        {"right, level with the centre", {5.0f, 0.0f, 10.0f}, true, 0.0f, {1280.0f, 360.0f}},
        {"left, level with the centre", {-5.0f, 0.0f, 10.0f}, true, kPi, {0.0f, 360.0f}},
        {"straight above", {0.0f, 5.0f, 10.0f}, true, kPi / 2, {640.0f, 720.0f}},
        // Behind and to the right: projected to the left, mirrored back to the right.
        {"behind, to the right", {5.0f, 0.0f, -10.0f}, false, 0.0f, {1280.0f, 360.0f}},
        {"behind, above", {0.0f, 5.0f, -10.0f}, false, kPi / 2, {640.0f, 720.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        requests.clear();
        engine::GameObject* arrow = HitFrom(c.zombie);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].visible, c.visible);
        EXPECT_NEAR(AngleBetween(requests[0].angle, c.angle), 0.0f, 1e-4f);
        EXPECT_NEAR(requests[0].position.x, c.edge.x, 0.01f);
        EXPECT_NEAR(requests[0].position.y, c.edge.y, 0.01f);
        EXPECT_EQ(requests[0].position.z, 0.0f);
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->activeSelf());
        EXPECT_NEAR(arrow->GetComponent<engine::RectTransform>()->rotationZ, -90.0f + glm::degrees(requests[0].angle),
                    1e-3f);
        EXPECT_NEAR(AngleBetween(Pointing(arrow), c.angle), 0.0f, 1e-3f);
    }
}

// Straight ahead (the centre itself) or standing on the camera: no direction of their own, no
// number that is not one.
TEST_F(DamageArrows, AnAttackerOnTheCentreGivesAnArrowStraightAhead) {
    for (const glm::vec3 where : {glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f)}) {
        requests.clear();
        engine::GameObject* arrow = HitFrom(where);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_FALSE(std::isnan(requests[0].angle));
        EXPECT_FLOAT_EQ(requests[0].angle, kPi / 2);
        EXPECT_EQ(glm::vec2(requests[0].position), glm::vec2(640.0f, 720.0f));
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->GetComponent<engine::RectTransform>()->rotationZ, 0.0f, 1e-4f);
    }
}

TEST_F(DamageArrows, AnAngleThatIsNotANumberKeepsTheTemplatesTurn) {
    EXPECT_FLOAT_EQ(DamageIndicatorUI::ArrowRotation(-90.0f, std::nanf("")), -90.0f);
    EXPECT_FLOAT_EQ(DamageIndicatorUI::ArrowRotation(15.0f, kPi), 195.0f);
}

TEST_F(DamageArrows, ArrowsStandForTwoAndAHalfSecondsEach) {
    HitFrom({5.0f, 0.0f, 10.0f});
    rig.Seconds(1.0);
    HitFrom({-5.0f, 0.0f, 10.0f});
    EXPECT_EQ(Arrows().size(), 2u);
    rig.Seconds(1.6);
    EXPECT_EQ(Arrows().size(), 1u);
    rig.Seconds(1.0);
    EXPECT_TRUE(Arrows().empty());
}

// The blood effect's own clip lowers "Hit" once it has started, so each hit plays it once and a
// hit while it plays starts it over.
TEST_F(DamageArrows, EachHitPlaysTheBloodEffect) {
    engine::Animator* blood = overlay.damageIndicator->FX_BloodAnimator;
    const auto* group = blood->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    HitFrom({5.0f, 0.0f, 10.0f});
    EXPECT_TRUE(blood->GetBool("Hit"));
    rig.Frame();
    EXPECT_FALSE(blood->GetBool("Hit"));
    EXPECT_TRUE(blood->GetCurrentAnimatorStateInfo(0).IsName("Blood"));
    EXPECT_GT(group->alpha, 0.9f);
    rig.Seconds(0.5);
    const float faded = group->alpha;
    EXPECT_LT(faded, 0.6f);
    HitFrom({5.0f, 0.0f, 10.0f});
    rig.Frame();
    EXPECT_GT(group->alpha, 0.9f);
    rig.Seconds(1.5);
    EXPECT_TRUE(blood->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(DamageArrows, TheIndicatorLetsGoOfThePlayerWhileDisabled) {
    EXPECT_EQ(health->OnTakeDamage.SubscriberCount(), 1);
    indicator->SetEnabled(false);
    EXPECT_EQ(health->OnTakeDamage.SubscriberCount(), 0);
    HitFrom({5.0f, 0.0f, 10.0f});
    EXPECT_TRUE(requests.empty());
    indicator->SetEnabled(true);
    HitFrom({5.0f, 0.0f, 10.0f});
    EXPECT_EQ(requests.size(), 1u);
    engine::Object::Destroy(rig.overlayRoot);
    rig.Frame();
    health->TakeDamage(1.0f, indicator->gameObject());  // the view is gone: the request reaches no one else
    EXPECT_EQ(requests.size(), 2u);
}

}  // namespace
