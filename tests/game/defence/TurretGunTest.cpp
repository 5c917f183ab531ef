/*
 * Runs the turret gun through stepped frames to check when it fires, which way its bullets go and
 * what they do on contact. A gun starts its clock in its first frame, and each shot makes a bullet
 * that takes its push from the aim of the tower the gun follows; the bullet then ends by contact
 * or by its lifetime. Starting, firing, physics and removal all happen while frames run, so each
 * test sets its objects up first, steps frames and only then reads the result.
 */
#include <vector>

#include "DefenceScene.h"
#include "content/defence/Towers.h"
#include "content/enemies/EnemyContent.h"
#include "content/templates/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "game/defence/DefenseTower.h"
#include "game/defence/TurretBullet.h"
#include "game/defence/TurretGun.h"

using CodeBase::Enemy::EnemyHealth;
using CodeBase::Logic::Turrets::DefenseTower;
using CodeBase::Logic::Turrets::TurretBullet;
using CodeBase::Logic::Turrets::TurretGun;
using defencetest::DefenceScene;

namespace {

class GunScene : public DefenceScene {
protected:
    // The bullet template has to be registered before a gun fires or a test instantiates it by
    // name.
    void SetUp() override { content::RegisterTowerTemplates(); }

    // A gun standing on its own at the origin (nothing near its muzzle), following `tower`.
    TurretGun* Gun(float shotDelay, DefenseTower* tower = nullptr) {
        auto* root = engine::GameObject::Create("Gun");
        auto* muzzle = engine::GameObject::Create("Muzzle", root->transform());
        muzzle->transform()->SetLocalPosition({0, 1, 0});
        // The fields are filled in after the component is added; that is early enough because the
        // gun starts in its first frame, not here.
        auto* gun = root->AddComponent<TurretGun>();
        gun->bullet = content::defence::kTurretBulletTemplate;
        gun->shotPoint = muzzle->transform();
        gun->shotDelay = shotDelay;
        gun->defenseTower = tower;
        return gun;
    }

    // Each call searches the scene afresh, so a list taken before more frames run may miss new
    // bullets or hold removed ones.
    std::vector<TurretBullet*> Bullets() { return rt.FindObjectsOfType<TurretBullet>(); }
};

}  // namespace

TEST_F(GunScene, AGunMadeLateStartsItsClockAtItsOwnStartInsteadOfCatchingUp) {
    struct Case {
        const char* what;
        int framesBefore;  // how long the level has run when the gun is made
    } cases[] = {{"at the level's start", 0}, {"five seconds in", 300}};
    for (const auto& c : cases) {
        Frames(c.framesBefore);
        const double made = engine::Time::time;
        TurretGun* gun = Gun(0.51f);
        std::vector<int> shotFrames;
        for (int frame = 1; frame <= 60; ++frame) {
            const std::size_t before = Bullets().size();
            Frames(1);
            if (Bullets().size() > before) shotFrames.push_back(frame);
        }
        // It starts in its first frame; it fires in the next, then once a delay: never a burst.
        EXPECT_EQ(shotFrames, (std::vector<int>{2, 32})) << c.what;
        // Each shot moves the timer on by one delay from the start time, not from the frame that
        // fired, so two shots leave it at exactly start + 1.02 s.
        EXPECT_NEAR(gun->GetShotDelayTimer(), made + 1.0 / 60.0 + 2 * 0.51, 1e-3) << c.what;
        engine::Object::Destroy(gun->gameObject());
        for (TurretBullet* b : Bullets()) engine::Object::Destroy(b->gameObject());
        // Lets the removals take effect, so that old bullets leaving cannot hide a new one in the
        // next case's count.
        Frames(1);
    }
}

TEST_F(GunScene, BulletsFlyAlongTheTowersLastAimOrGetNoPushBeforeIt) {
    auto* towerObject = engine::GameObject::Create("Tower");
    towerObject->transform()->SetPosition({0, 0, -20});
    auto* tower = towerObject->AddComponent<DefenseTower>();
    tower->shootTimerMax = 100.0f;
    // With a delay of 10 s each gun fires just once here, in its second frame.
    Gun(10.0f, tower);
    Frames(2);
    ASSERT_EQ(Bullets().size(), 1u);
    engine::Rigidbody* still = Bullets()[0]->theRigidBody;
    // The tower has found no target yet, so there is no direction to push along.
    EXPECT_EQ(still->pendingForce(), glm::vec3(0.0f));
    Frames(3);
    EXPECT_NEAR(glm::length(still->velocity()), 3 * 0.0167f * 9.81f, 0.2f) << "it only falls";
    engine::Object::Destroy(still->gameObject());

    // Aimed at a zombie to the tower's right: the next bullet gets 4000 N along that aim, 80 m/s.
    Zombie("Target", {8, 0, -20});
    // The target is straight along +x from the tower but not from the gun at the origin, so the
    // expected force shows that the tower's aim is used.
    Frames(12);  // the tower's next search
    EXPECT_NEAR(glm::distance(tower->GetMoveDir(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    TurretGun* second = Gun(10.0f, tower);
    Frames(2);
    std::vector<TurretBullet*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->theRigidBody->pendingForce(), glm::vec3(4000, 0, 0));
    Frames(1);
    EXPECT_NEAR(bullets[0]->theRigidBody->velocity().x, 80.0f, 1.0f);
    (void)second;
}

TEST_F(GunScene, ABulletDamagesTheZombieItTouchesOnceAndGoesWhateverItTouched) {
    Floor();
    EnemyHealth* zombie = Zombie("Zombie", {0, 0, 10});
    // One bullet can touch both capsules, yet the zombie must lose 15, not 30.
    auto* second = zombie->gameObject()->AddComponent<engine::CapsuleCollider>();  // two colliders, one contact each
    second->SetCenter({0, 1, 0});
    second->SetRadius(0.6f);
    // At 80 m/s a bullet covers about 1.3 units a frame, far more than the wall's 0.05, so a check
    // of end positions alone could miss it.
    auto* wall = Wall("Wall", {10, 1, 0}, {0.05f, 2, 4});
    Frames(1);

    struct Case {
        const char* what;
        glm::vec3 direction;
        float damage;
    } cases[] = {{"zombie", {0, 0, 1}, 15}, {"thin wall", {1, 0, 0}, 0}};
    for (const auto& c : cases) {
        // The zombie keeps its damage between cases, so only the difference belongs to this shot.
        const float lostBefore = Lost(zombie);
        auto* shot =
            engine::Object::Instantiate(content::defence::kTurretBulletTemplate, {0, 1, 0}, glm::quat(1, 0, 0, 0));
        auto* bullet = shot->GetComponent<TurretBullet>();
        ASSERT_NE(bullet, nullptr);
        // The reference turns false once the object is removed, which a raw pointer could not
        // show.
        engine::Ref<engine::GameObject> alive = shot;
        bullet->SetAddForceAmount(c.direction, TurretGun::kBulletForce);
        Frames(30);
        EXPECT_FALSE(alive) << c.what << ": removed on contact";
        EXPECT_EQ(Lost(zombie) - lostBefore, c.damage) << c.what;
    }
    (void)wall;
}

TEST_F(GunScene, ABulletThatTouchesNothingExpires) {
    // No floor is made here, so the bullet falls freely until its time is up.
    auto* shot =
        engine::Object::Instantiate(content::defence::kTurretBulletTemplate, {0, 100, 0}, glm::quat(1, 0, 0, 0));
    engine::Ref<engine::GameObject> alive = shot;
    const float lifetime = shot->GetComponent<TurretBullet>()->lifetime;
    ASSERT_GT(lifetime, 0.0f);
    // Checks two frames either side of the lifetime: one of 2 s would be alive after 118 frames
    // and gone after 122.
    Frames(static_cast<int>(lifetime * 60.0f) - 2);
    EXPECT_TRUE(alive);
    Frames(4);
    EXPECT_FALSE(alive);
}

TEST_F(GunScene, ATemplateWithoutABulletIsReportedOnceAndItsCopiesRemoved) {
    engine::Template::Register("Test/NotABullet", [](engine::GameObject&) {});
    engine::LogCapture log;
    TurretGun* gun = Gun(0.1f);
    gun->bullet = "Test/NotABullet";
    // Half a second at a 0.1 s delay leaves room for several shots, so a message per shot would
    // show up in the count.
    Frames(30);
    EXPECT_EQ(log.Count("has no TurretBullet"), 1);
    int left = 0;
    for (auto* g : rt.FindObjectsOfType<engine::Transform>()) left += g->gameObject()->name() == "NotABullet";
    EXPECT_EQ(left, 0);
}

TEST_F(GunScene, TheLevelsTowersShootAZombieAndTheGunsBulletsHitIt) {
    Floor();
    content::defence::TowerPlacement placement;
    placement.towerA = {0, 0, 0};
    placement.towerB = {40, 0, 0};
    placement.turretGun = {0, 0, 1.5f};  // on tower A's line of sight to the zombie, in front of it
    const auto towers = content::defence::AddDefenceTowers(nullptr, placement);
    ASSERT_NE(towers.turretGun, nullptr);
    // One of the game's own zombies, standing still.
    content::RegisterZombieTemplates();
    engine::GameObject* body = engine::Object::Instantiate(
        content::enemies::ZombiePath(CodeBase::Enemy::ZombieType::zSoldier_03), {0, 0, 9}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(body, nullptr);
    EnemyHealth* zombie = body->GetComponent<EnemyHealth>();
    // Enough health to outlast two seconds of fire, so hits keep coming for the whole run.
    zombie->healthAmountMax = 100000.0f;
    std::vector<float> hits;
    // Stores the running total of health lost at each hit; the loop below takes differences to get
    // single hits.
    zombie->OnDamaged.Subscribe([&] { hits.push_back(Lost(zombie)); });
    Frames(120);
    EXPECT_EQ(HealthOf(towers.towerA->GetTarget()), zombie);
    EXPECT_EQ(HealthOf(towers.towerB->GetTarget()), nullptr) << "out of its reach";
    float fromTower = 0, fromBullets = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // A step equal to the tower's damage counts as the tower's, any other as a bullet's. This
        // needs the two damages to differ: if they were equal, nothing would be credited to the
        // bullets.
        const float step = hits[i] - (i ? hits[i - 1] : 0.0f);
        (step == content::defence::TowerTuning::damageAmount ? fromTower : fromBullets) += step;
    }
    EXPECT_GE(fromTower, 3 * content::defence::TowerTuning::damageAmount);
    EXPECT_GE(fromBullets, 2 * content::defence::TowerTuning::bulletDamage);
}
