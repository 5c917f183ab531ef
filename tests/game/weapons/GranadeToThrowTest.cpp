/*
 * Explodes hand grenades among zombies and checks who is hurt, how often, and when the grenade and
 * its effects disappear. The blast searches a sphere on a layer mask and takes 100 health for each
 * collider it finds that belongs to a zombie, so the layers and collider counts of the targets
 * decide the result. Some tests hold the grenade still and move crates into it, which gives exact
 * contact times; others let it fly from a bare thrower or from the full hero, where key, stock,
 * throw and blast run together.
 */
#include <vector>

#include "content/player/PlayerContent.h"
#include "content/templates/Templates.h"
#include "content/weapons/Grenades.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "game/architecture/InputService.h"
#include "game/data/EnumNames.h"
#include "game/data/ZombieType.h"
#include "game/defence/HealthPackActivator.h"
#include "game/defence/Inventory.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/GranadeToThrow.h"
#include "game/weapons/GrenadeThrowAction.h"
#include "tests/game/defence/DefenceScene.h"

using CodeBase::Enemy::EnemyHealth;
using CodeBase::Infrastructure::GameLayers;
using CodeBase::Weapons::GranadeToThrow;
using defencetest::DefenceScene;

namespace {

class BlastScene : public DefenceScene {
protected:
    void SetUp() override { content::RegisterGrenadeTemplates(); }

    // A grenade of the game's template held still in the air, so only its trigger's contacts count.
    GranadeToThrow* Held(const glm::vec3& at) {
        auto* g = engine::Object::Instantiate(content::weapons::kHandGrenadeTemplate, at, glm::quat(1, 0, 0, 0));
        g->GetComponent<engine::Rigidbody>()->SetKinematic(true);
        return g->GetComponent<GranadeToThrow>();
    }
    // Counts the explosion effects alive now, not the blasts so far: an effect whose time is over
    // drops out of the number.
    int Effects() {
        int n = 0;
        for (auto* p : rt.FindObjectsOfType<engine::ParticleBurst>())
            n += p->gameObject()->name() == "GrenadeExplosion";
        return n;
    }
};

}  // namespace

TEST_F(BlastScene, TheBlastDamagesEachZombieColliderInsideItsRadiusOnTheEnemyLayer) {
    EnemyHealth* near = Zombie("Near", {2, 0, 0});
    EnemyHealth* edge = Zombie("Edge", {0, 0, 5.3f});  // its capsule reaches 4.8
    EnemyHealth* far = Zombie("Far", {8, 0, 0});
    EnemyHealth* twoColliders = Zombie("Two", {-2, 0, 0});
    // A second collider on the same object is found as a second overlap, so this zombie loses 2 x
    // 100 = 200 in a single blast.
    twoColliders->gameObject()->AddComponent<engine::SphereCollider>()->SetCenter({0, 1.5f, 0});
    EnemyHealth* offLayer = Zombie("OffLayer", {0, 0, 2});
    offLayer->gameObject()->SetLayer(GameLayers::Ground);
    Wall("Crate", {1, 0.5f, 1}, {1, 1, 1});  // in the blast, without health: skipped
    Frames(1);

    GranadeToThrow* grenade = Held({0, 0.5f, 0});
    // The blast is called directly and no frame has run since the grenade was made, so no trigger
    // contact can add another blast to the losses.
    grenade->ExplostionDamage();
    struct Case {
        const char* what;
        EnemyHealth* zombie;
        float lost;
    } cases[] = {
        {"near", near, 100},
        {"reaching in", edge, 100},
        {"far", far, 0},
        {"two colliders", twoColliders, 200},
        {"not on the enemy layer", offLayer, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Lost(c.zombie), c.lost) << c.what;
}

// The blast counts colliders: each zombie keeps one on the layers it searches, on the object that
// carries its health, whatever else (triggers, limbs) it is built with.
TEST_F(BlastScene, EveryZombieTemplateOffersTheBlastOneColliderOnItsRoot) {
    content::RegisterZombieTemplates();
    // This grenade only lends its damage mask; at 50 m up it is far from the zombies and outside
    // the search sphere.
    GranadeToThrow* grenade = Held({0, 50, 0});
    // The loop walks the enum's own name table, so a newly added zombie type is tested without a
    // change here.
    for (const auto& [type, name] : CodeBase::Data::EnumNames<CodeBase::Enemy::ZombieType>::entries) {
        engine::GameObject* zombie =
            engine::Object::Instantiate("Enemies/" + std::string(name), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(zombie, nullptr) << name;
        int onRoot = 0;
        // The sphere finds limbs and other parts too, so just the hits whose object is the root
        // are counted. More than one would multiply the blast's damage, none would make the zombie
        // immune.
        for (const auto& c : engine::Physics::OverlapSphere({0, 1, 0}, 3.0f, grenade->layerMaskForDamage))
            onRoot += c.get() && c.get()->gameObject() == zombie;
        EXPECT_EQ(onRoot, 1) << name;
        engine::Object::Destroy(zombie);
        Frames(1);
    }
}

TEST_F(BlastScene, EveryTriggerContactExplodesAgainAndTheFirstTimerRemovesTheGrenade) {
    EnemyHealth* zombie = Zombie("Zombie", {3, 0, 0});
    GranadeToThrow* grenade = Held({0, 3, 0});
    engine::Ref<engine::GameObject> alive = grenade->gameObject();
    // Both crates wait 7 m above the grenade and are moved into it later, so each contact happens
    // at a chosen frame.
    auto* crateA = Wall("CrateA", {0, 10, 0}, {1, 1, 1});
    auto* crateB = Wall("CrateB", {0, 10, 0}, {1, 1, 1});
    Frames(2);
    EXPECT_EQ(Effects(), 0);

    crateA->transform()->SetPosition({0, 3, 0.5f});
    Frames(2);
    EXPECT_EQ(Effects(), 1);
    EXPECT_EQ(Lost(zombie), 100.0f);
    Frames(30);  // half a second later, a second contact
    crateB->transform()->SetPosition({0, 3, -0.5f});
    Frames(2);
    // CrateA has been touching the grenade all along, yet the total is two blasts: a new contact
    // explodes, a lasting one does not.
    EXPECT_EQ(Effects(), 2);
    EXPECT_EQ(Lost(zombie), 200.0f);

    // By the end of these frames 2 + 30 + 2 + 30 = 64 have passed since crateA moved, at 60 a
    // second. That is past the first timer, while the second began about 32 frames later and still
    // runs.
    Frames(30);  // a second after the first contact
    EXPECT_FALSE(alive);
    EXPECT_EQ(Effects(), 1) << "the second effect has its own timer";
    // Now 96 frames have passed since the first move and at least 62 since the second contact, so
    // the last effect is gone too.
    Frames(32);
    EXPECT_EQ(Effects(), 0);
}

TEST_F(BlastScene, AGrenadeThatTouchesNothingExpires) {
    GranadeToThrow* grenade = Held({0, 50, 0});
    engine::Ref<engine::GameObject> alive = grenade->gameObject();
    Frames(static_cast<int>(grenade->lifetime * 60.0f) - 2);
    EXPECT_TRUE(alive);
    Frames(4);
    EXPECT_FALSE(alive);
}

TEST_F(BlastScene, AGrenadeInsideItsThrowerDoesNotGoOffThereButOnTheGroundAhead) {
    Floor();
    auto* thrower = engine::GameObject::Create("Thrower");
    thrower->SetLayer(GameLayers::Player);
    thrower->transform()->SetPosition({0, 1.05f, 0});
    thrower->AddComponent<engine::CharacterController>();
    EnemyHealth* zombie = Zombie("Zombie", {3, 0, 5});  // beside where it lands
    Frames(1);

    auto* g =
        engine::Object::Instantiate(content::weapons::kHandGrenadeTemplate, {0, 1.5f, 0.2f}, glm::quat(1, 0, 0, 0));
    engine::Ref<engine::GameObject> grenade = g;
    g->GetComponent<engine::Rigidbody>()->AddForce({0, 1.0f, 3.0f}, engine::ForceMode::Impulse);
    Frames(3);
    // An effect lives for about a second, so an explosion at the start of the throw would still be
    // visible here.
    EXPECT_EQ(Effects(), 0) << "the thrower's capsule is no contact";
    Frames(60);
    EXPECT_EQ(Effects(), 1) << "it went off where it landed";
    EXPECT_EQ(Lost(zombie), 100.0f);
}

// The game's own pieces: the hero with the grenade throw and the health-pack activator added the
// way its template will add them, thrown with the key 3 towards a zombie on the street.
TEST_F(BlastScene, TheHeroThrowsAGrenadeFromUnderItsCameraAndItBlastsTheZombieAhead) {
    Floor();
    content::RegisterPlayerTemplates();
    engine::GameObject* hero = content::player::AddPlayer(nullptr, {0, 1.05f, 0});
    const auto added = content::weapons::AddGrenadeThrowAndHealing(*hero);
    auto* main = hero->GetComponent<CodeBase::Player::PlayerMain>();
    ASSERT_NE(main, nullptr);
    // The helper has to store the same components in PlayerMain that it returns, or the game would
    // work with different ones than this test.
    EXPECT_EQ(main->grenadeThrowAction, added.grenadeThrowAction);
    EXPECT_EQ(main->healthPackActivator, added.healthPackActivator);
    ASSERT_NE(added.grenadeThrowAction->attackPoint, nullptr);
    EXPECT_NE(added.grenadeThrowAction->attackPoint->parent()->gameObject()->GetComponent<engine::Camera>(), nullptr);

    auto* inventory = hero->GetComponent<CodeBase::Logic::InventoryPlayer::Inventory>();
    // The order matters: the stock is set up first, then handed to the action, and the start phase
    // comes last because the action ignores input before it.
    inventory->Ammunition.CreateAmunitionArrays();
    CodeBase::Infrastructure::InputService inputService;
    added.grenadeThrowAction->Construct(&inventory->Ammunition, &inputService);
    added.grenadeThrowAction->StartOnLoaded();
    EnemyHealth* zombie = Zombie("Zombie", {0, 0, 12});
    Frames(10);

    const int before = added.grenadeThrowAction->GetGrenadeAmount();
    // Without a grenade in the hero's starting stock the rest would prove nothing, so the test
    // stops here.
    ASSERT_GE(before, 1);
    auto& input = engine::InputSystem::Install(rt);
    input.QueueKeyDown(engine::KeyCode::Alpha3);
    Frames(1);
    input.QueueKeyUp(engine::KeyCode::Alpha3);
    // The stock falls in the frame of the key press, long before the grenade lands.
    EXPECT_EQ(added.grenadeThrowAction->GetGrenadeAmount(), before - 1);
    // 150 frames are 2.5 seconds, time for the flight, the landing and some rolling.
    Frames(150);
    // Landing, and rolling on into the zombie, are a contact each.
    EXPECT_GE(Lost(zombie), 100.0f);
}
