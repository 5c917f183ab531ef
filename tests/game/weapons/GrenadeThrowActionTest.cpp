/*
 * Throws grenades from a small hand-built player and checks the stock, the cooldown, the spawned
 * body and the order of the reports. A throw can come from the touch button, from key 3 or from a
 * direct call to Throw, and all of them draw on the same Ammunition and the same cooldown. Throw
 * returns the number of grenades left whether or not it threw one. The fixture constructs the
 * action but leaves the start phase to each test, since input before that phase is ignored.
 */
#include <string>
#include <vector>

#include "content/weapons/Grenades.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/architecture/InputService.h"
#include "game/defence/Ammunition.h"
#include "game/weapons/GranadeToThrow.h"
#include "game/weapons/GrenadeThrowAction.h"
#include "tests/game/defence/DefenceScene.h"

using CodeBase::Infrastructure::InputService;
using CodeBase::Logic::InventoryPlayer::Ammunition;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Logic::InventoryPlayer::Grenade;
using CodeBase::Logic::InventoryPlayer::HealthPack;
using CodeBase::Weapons::GranadeToThrow;
using CodeBase::Weapons::GrenadeThrowAction;
using defencetest::ButtonPresser;
using defencetest::DefenceScene;

namespace {

// A thrower standing at the origin looking along +z, with its camera turned 30 degrees to the right.
class ThrowScene : public DefenceScene {
protected:
    // `rt` belongs to the base fixture, so it already exists when this initialiser runs.
    engine::InputSystem& input = engine::InputSystem::Install(rt);
    InputService inputService;
    Ammunition ammunition;
    ButtonPresser* button = nullptr;
    engine::GameObject* player = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* attackPoint = nullptr;
    GrenadeThrowAction* thrower = nullptr;
    std::vector<std::string> trace;

    void SetUp() override {
        content::RegisterGrenadeTemplates();
        button = ButtonPresser::Make(InputService::GrenadeThrow);
        player = engine::GameObject::Create("Player");
        auto* cameraObject = engine::GameObject::Create("Main Camera", player->transform());
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetLocalPosition({0, 1.7f, 0});
        // The player itself is not turned, so a throw along the player's facing instead of the
        // camera's view would fail the direction check.
        cameraObject->transform()->SetLocalEulerAngles({0, 30, 0});
        camera = cameraObject->AddComponent<engine::Camera>();
        attackPoint = engine::GameObject::Create("AttackPoint", cameraObject->transform())->transform();
        attackPoint->SetLocalPosition({0, -0.2f, 0.5f});

        thrower = player->AddComponent<GrenadeThrowAction>();
        thrower->attackPoint = attackPoint;
        thrower->granadePrefab = content::weapons::kHandGrenadeTemplate;
        thrower->throwCoolDown = 1.0f;
        thrower->throwForce = 7.0f;
        thrower->throwUpwardForcs = 2.0f;
        ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 0)};
        ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 4)};
        // Called after both lists are filled and before the action receives the stock. The grenade
        // stack starts at 0, and each test sets its own number.
        ammunition.CreateAmunitionArrays();
        thrower->Construct(&ammunition, &inputService);
        // Both events write to one trace, so a test can compare their order as well as their
        // values.
        ammunition.OnAmmunitionChange.Subscribe([this](AmmunitionId id, int n) {
            trace.push_back("inventory " + std::to_string(int(id)) + " " + std::to_string(n));
        });
        thrower->OnGrenadeAction.Subscribe([this](int n) { trace.push_back("OnGrenadeAction " + std::to_string(n)); });
    }

    // Setting the amount this way raises no change event: the traces compared below hold entries
    // from throws alone.
    void Grenades(int n) { ammunition.SetAmunitionAmount(AmmunitionId::Grenade, n); }
    int Grenades() const { return thrower->GetGrenadeAmount(); }
    // Counts grenades still in the scene, so one that has exploded or expired would no longer be
    // included.
    int Thrown() { return static_cast<int>(rt.FindObjectsOfType<GranadeToThrow>().size()); }
    void Both() {
        // The button's release is armed before the frame in which the key goes down, so the action
        // sees both in the same frame. The key's release waits for the next frame.
        button->releaseNext = true;
        input.QueueKeyDown(engine::KeyCode::Alpha3);
        Frames(1);
        input.QueueKeyUp(engine::KeyCode::Alpha3);
    }
};

}  // namespace

TEST_F(ThrowScene, AThrowSpawnsAtTheAttackPointAndPushesAlongTheViewWithALift) {
    thrower->StartOnLoaded();
    Grenades(3);
    EXPECT_EQ(thrower->Throw(), 2);
    // The stock reports its new amount first and the action follows, so a listener of
    // OnGrenadeAction finds the inventory already updated.
    EXPECT_EQ(trace, (std::vector<std::string>{"inventory 1 2", "OnGrenadeAction 2"}));
    auto grenades = rt.FindObjectsOfType<GranadeToThrow>();
    ASSERT_EQ(grenades.size(), 1u);
    engine::Transform* grenade = grenades[0]->transform();
    EXPECT_NEAR(glm::distance(grenade->position(), attackPoint->position()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(grenade->rotation(), camera->transform()->rotation()), 1.0f, 1e-5f);
    auto* body = grenade->gameObject()->GetComponent<engine::Rigidbody>();
    // With the camera turned 30 degrees the forward is about (0.5, 0, 0.87), which makes the
    // impulse about (3.5, 2, 6.1). The lift is added along the world's up, not the camera's.
    const glm::vec3 impulse = camera->transform()->forward() * 7.0f + glm::vec3(0, 2, 0);
    // No frame has run since the throw, so gravity has not yet changed the velocity and it equals
    // impulse / mass.
    EXPECT_NEAR(glm::distance(body->velocity(), impulse / body->mass()), 0.0f, 1e-4f);
    EXPECT_EQ(grenade->gameObject()->layer(), CodeBase::Infrastructure::GameLayers::Projectile);
}

TEST_F(ThrowScene, TheCooldownRunsOnGameTime) {
    thrower->StartOnLoaded();
    Grenades(5);
    EXPECT_EQ(thrower->Throw(), 4);
    EXPECT_EQ(thrower->Throw(), 4) << "cooling down: the count, nothing thrown";
    EXPECT_EQ(Thrown(), 1);
    // 50 frames are about 0.83 s, short of the 1 s cooldown, so the next Throw still returns 4 and
    // spawns nothing.
    Frames(50);
    EXPECT_EQ(thrower->Throw(), 4);
    engine::Time::timeScale = 0.0f;
    // In unscaled time this would be two seconds, enough to end the cooldown twice over.
    Frames(120);  // paused: the cooldown waits
    EXPECT_FALSE(thrower->IsReadyToThrow());
    engine::Time::timeScale = 1.0f;
    // Game time is now 50 + 12 = 62 frames, just over the one second needed.
    Frames(12);
    EXPECT_TRUE(thrower->IsReadyToThrow());
    EXPECT_EQ(thrower->Throw(), 3);
    EXPECT_EQ(Thrown(), 2);
}

TEST_F(ThrowScene, ButtonAndKeyInOneFrameThrowOneGrenade) {
    thrower->StartOnLoaded();
    Grenades(3);
    Both();
    // Two separate throws would have left 1 of the 3 grenades.
    EXPECT_EQ(Grenades(), 2);
    EXPECT_EQ(Thrown(), 1);
}

TEST_F(ThrowScene, TheLastGrenadeReportsZeroAndThenThereIsNothingToThrow) {
    thrower->StartOnLoaded();
    Grenades(1);
    EXPECT_EQ(thrower->Throw(), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"inventory 1 0", "OnGrenadeAction 0"}));
    // 90 frames outlast the cooldown, so the empty stock is the sole reason why the next Throw
    // does nothing.
    Frames(90);
    trace.clear();
    EXPECT_EQ(thrower->Throw(), 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Thrown(), 1);
    EXPECT_TRUE(thrower->IsReadyToThrow()) << "an empty stock leaves the cooldown alone";
}

TEST_F(ThrowScene, InputBeforeTheStartPhaseIsIgnored) {
    Grenades(2);
    Both();
    EXPECT_EQ(Grenades(), 2);
    thrower->StartOnLoaded();
    // This frame handles the key release that Both left queued, so the second press counts as a
    // new one. The final count of 1 also shows that the early input was dropped, not saved up for
    // later.
    Frames(1);
    Both();
    EXPECT_EQ(Grenades(), 1);
}

TEST_F(ThrowScene, AThrowerWithoutItsStockOrItsTemplateReportsItAndSpendsNothing) {
    thrower->StartOnLoaded();
    struct Case {
        const char* what;
        bool withInventory, withGrenadeStack;
        const char* prefab;
        const char* error;
    } cases[] = {
        {"no inventory", false, true, content::weapons::kHandGrenadeTemplate, "no inventory"},
        {"no grenade stack", true, false, content::weapons::kHandGrenadeTemplate, "no Grenade stack"},
        {"no such template", true, true, "Weapons/Nothing", "\"Weapons/Nothing\" is not registered"},
    };
    for (const auto& c : cases) {
        Ammunition own;
        if (c.withGrenadeStack) own.Grenades = {Grenade(AmmunitionId::Grenade, 2)};
        own.CreateAmunitionArrays();
        // A second action on the same player takes the faulty set-up, while the fixture's own
        // action has no grenades and is not asked to throw.
        auto* lone = player->AddComponent<GrenadeThrowAction>();
        lone->granadePrefab = c.prefab;
        lone->Construct(c.withInventory ? &own : nullptr, &inputService);
        lone->StartOnLoaded();
        engine::LogCapture log;
        // The result is what the action can see: 0 without an inventory, although `own` holds 2,
        // and 2 when just the template is missing.
        EXPECT_EQ(lone->Throw(), c.withGrenadeStack && c.withInventory ? 2 : 0) << c.what;
        EXPECT_TRUE(log.ContainsError(c.error)) << c.what;
        // The stock still holds its 2 grenades after a failed spawn, so a grenade is not paid for
        // unless one can be made.
        EXPECT_EQ(own.GetAmunitionAmount(AmmunitionId::Grenade), c.withGrenadeStack ? 2 : 0) << c.what;
        EXPECT_EQ(Thrown(), 0) << c.what;
        engine::Object::Destroy(lone);
        // The frame completes the destruction while `own`, which the action was given by address,
        // is still in scope.
        Frames(1);
    }
}
