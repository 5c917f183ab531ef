#include <cmath>
#include <vector>

#include "DefenceScene.h"
#include "engine/render/ParticleBurst.h"
#include "game/defence/DefenseTower.h"

using CodeBase::Enemy::EnemyHealth;
using CodeBase::Logic::Turrets::DefenseTower;
using defencetest::DefenceScene;

namespace {

// Marks the tracers a tower makes.
struct Tracer : engine::Component {};

// The tower's tracer template is looked up by name, so SetUp registers it before any frame can
// fire a shot.
class TowerScene : public DefenceScene {
protected:
    // The tower made by SetUp. A further MakeTower call does not replace it, so Forward() must not
    // be used once this one is destroyed.
    DefenseTower* tower = nullptr;
    // The flash of the tower made last: MakeTower overwrites it.
    engine::ParticleBurst* flash = nullptr;

    void SetUp() override {
        engine::Template::Register("Test/Tracer", [](engine::GameObject& root) { root.AddComponent<Tracer>(); });
        tower = MakeTower(0.55f);
    }

    DefenseTower* MakeTower(float shootTimerMax) {
        auto* root = engine::GameObject::Create("Tower");
        auto* muzzle = engine::GameObject::Create("Muzzle", root->transform());
        // The muzzle sits above and ahead of the root, so shots start away from the point that
        // distances and facing are checked against.
        muzzle->transform()->SetLocalPosition({0, 2, 0.5f});
        flash = muzzle->AddComponent<engine::ParticleBurst>();
        auto* t = root->AddComponent<DefenseTower>();
        t->shootTimerMax = shootTimerMax;
        t->attackRadius = 10.0f;
        t->damageAmount = 10.0f;
        t->bulletTrail = "Test/Tracer";
        t->shotPoint = muzzle->transform();
        t->muzzleFlash = flash;
        return t;
    }

    // Counts the live tracers of all towers together, so a test with several towers has to clear
    // one's tracers before it counts the next's.
    int Tracers() { return static_cast<int>(rt.FindObjectsOfType<Tracer>().size()); }
    glm::vec3 Forward() const { return tower->transform()->forward(); }
};

// A zero-length direction that gets normalised shows up as NaN in the rotation, and this catches
// it in any of the four parts.
bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

TEST_F(TowerScene, SearchesFiveTimesASecondForTheNearestZombie) {
    // The farther zombie is made first, so taking the first one found would pick the wrong target.
    Zombie("Far", {0, 0, 6});
    EnemyHealth* near = Zombie("Near", {0, 0, 4});
    Frames(1);  // both timers start at 0: a search and a shot in the first frame
    EXPECT_EQ(HealthOf(tower->GetTarget()), near);
    EXPECT_EQ(Lost(near), 10.0f);

    EnemyHealth* closer = Zombie("Closer", {0, 0, 2});
    int frames = 0;
    // The limit of 30 frames ends the loop if the target never changes; the upper bound below then
    // fails instead of the test hanging. At 60 frames a second, 0.2 s is 12 frames, with one
    // either way for rounding.
    while (HealthOf(tower->GetTarget()) != closer && frames < 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 11) << "not before the next search, 0.2 s after the first";
    EXPECT_LE(frames, 13);
}

TEST_F(TowerScene, OnlyZombiesAreTargetsAndOneWithoutHealthIsShotAtButReportedOnce) {
    // Nearer than the zombie and with a health, but without EnemyZombie: it would be the target if
    // a health alone were enough.
    auto* crate = engine::GameObject::Create("Crate with health");
    crate->transform()->SetPosition({0, 0, 2});
    crate->AddComponent<engine::CapsuleCollider>();
    EnemyHealth* crateHealth = crate->AddComponent<EnemyHealth>();
    auto* hollow = engine::GameObject::Create("Hollow");
    hollow->transform()->SetPosition({0, 0, 4});
    hollow->AddComponent<engine::CapsuleCollider>();
    auto* zombie = hollow->AddComponent<CodeBase::Enemy::EnemyZombie>();
    engine::LogCapture log;
    tower->shootTimerMax = 0.0f;
    // Five frames are about 0.083 s, less than a tracer lives, so all five shots can still be
    // counted.
    Frames(5);
    // Compared with the zombie itself, because HealthOf gives null both for no target and for a
    // zombie without a health.
    EXPECT_EQ(tower->GetTarget(), zombie);
    EXPECT_EQ(Lost(crateHealth), 0.0f);
    EXPECT_EQ(Tracers(), 5) << "still shot at";
    EXPECT_EQ(log.Count("has no EnemyHealth"), 1);
}

TEST_F(TowerScene, OnlyAStrictlyNearerZombieTakesTheTarget) {
    EnemyHealth* first = Zombie("First", {3, 0, 0});
    EnemyHealth* second = Zombie("Second", {-3, 0, 0});
    Frames(1);
    EXPECT_EQ(HealthOf(tower->GetTarget()), first) << "a tie keeps the one found first";
    // Half a second covers at least two more searches, so the tie is also decided with a target
    // already held.
    Frames(30);
    EXPECT_EQ(HealthOf(tower->GetTarget()), first);
    // Now 5 away against 3. The distance of the held target has to be measured afresh at the next
    // search for the other one to win.
    first->transform()->SetPosition({5, 0, 0});
    Frames(13);
    EXPECT_EQ(HealthOf(tower->GetTarget()), second);
}

TEST_F(TowerScene, AZombieReachingInWithItsPositionOutsideIsTargetedButNeitherShotNorFaced) {
    // The search goes by the collider and the shot by the position: 9.8 is within the radius of
    // 10, 10.3 is not.
    EnemyHealth* edge = Zombie("Edge", {0, 0, 10.3f});  // its capsule reaches 9.8
    Frames(60);
    EXPECT_EQ(HealthOf(tower->GetTarget()), edge);
    EXPECT_EQ(Lost(edge), 0.0f);
    EXPECT_EQ(Tracers(), 0);
    EXPECT_EQ(tower->GetMoveDir(), glm::vec3(0.0f));
    // Exact equality holds because the rotation is never written, not even with the same heading.
    EXPECT_EQ(tower->transform()->rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TowerScene, ATargetThatWalksAwayIsKeptAndShotAgainWhenItComesBack) {
    EnemyHealth* zombie = Zombie("Walker", {4, 0, 0});
    Frames(1);
    EXPECT_EQ(Lost(zombie), 10.0f);
    const glm::vec3 facing = Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f);

    zombie->transform()->SetPosition({0, 0, -30});
    // 1.5 s spans several searches and two shooting periods, so neither an empty search drops the
    // target nor a due shot goes off.
    Frames(90);
    EXPECT_EQ(HealthOf(tower->GetTarget()), zombie);
    EXPECT_EQ(Lost(zombie), 10.0f) << "no shot out of range";
    EXPECT_NEAR(glm::distance(Forward(), facing), 0.0f, 1e-5f) << "no turn out of range";

    zombie->transform()->SetPosition({0, 0, -4});
    // 40 frames are 0.67 s, longer than the period of 0.55 s, so a shot falls due wherever the
    // timer stands.
    Frames(40);
    EXPECT_GT(Lost(zombie), 10.0f);
    EXPECT_NEAR(Forward().z, -1.0f, 1e-5f);
}

// 0.31 s is 18.6 frames. The gaps between the listed shots are 18, 19 and 18 frames, since the
// time left over from one shot counts towards the next.
TEST_F(TowerScene, ShootsOnItsTimerAndAtMostOncePerFrame) {
    struct Case {
        float shootTimerMax;
        int frames, shots;
    } cases[] = {
        {0.55f, 60, 2},    // frames 1 and 33
        {0.31f, 60, 4},    // frames 1, 19, 38 and 56
        {0.0f, 10, 10},    // no period: every frame
        {0.004f, 10, 10},  // shorter than a frame: still one a frame
    };
    // The tower from SetUp would shoot the same zombies and spoil the counts, so it goes first;
    // the frame after it completes the removal.
    engine::Object::Destroy(tower->gameObject());
    Frames(1);
    for (const auto& c : cases) {
        DefenseTower* fresh = MakeTower(c.shootTimerMax);
        EnemyHealth* zombie = Zombie("Target", {0, 0, 5});
        Frames(c.frames);
        EXPECT_EQ(Lost(zombie), 10.0f * c.shots) << c.shootTimerMax;
        EXPECT_GE(flash->particleCount(), 1) << "the muzzle flashes";
        engine::Object::Destroy(fresh->gameObject());
        engine::Object::Destroy(zombie->gameObject());
        Frames(1);
        // In the last three cases the latest tracer is too young to have expired by itself, so
        // only the removal of the tower can have ended it.
        EXPECT_EQ(Tracers(), 0) << "the tower took its tracers in flight with it";
    }
}

TEST_F(TowerScene, TheTracerRunsToOneUnitFromTheZombiesChestAndGoesAway) {
    // The direction is random, so the bounds are checked over many draws instead of one exact
    // value.
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 d = DefenseTower::GetSpreadDirection();
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
        EXPECT_LT(d.z, -0.4f) << "mostly towards -z";
    }
    EnemyHealth* zombie = Zombie("Target", {3, 0, 4});
    // One shot, and the next is 0.55 s off, so the ten frames of this test see a single tracer.
    Frames(1);
    auto tracers = rt.FindObjectsOfType<Tracer>();
    ASSERT_EQ(tracers.size(), 1u);
    engine::Transform* tracer = tracers[0]->transform();
    EXPECT_EQ(tracer->rotation(), glm::quat(1, 0, 0, 0));
    const glm::vec3 chest = zombie->transform()->position() + glm::vec3(0, 1.2f, 0);
    Frames(4);  // 0.06 s of travel
    EXPECT_NEAR(glm::distance(tracer->position(), chest), 1.0f, 1e-4f);
    Frames(5);  // and 0.06 s at the end
    EXPECT_EQ(Tracers(), 0);
}

TEST_F(TowerScene, TheTowerTurnsUprightAndKeepsAValidRotationForATargetStraightAboveOrBelow) {
    tower->shootTimerMax = 0.0f;
    EnemyHealth* ahead = Zombie("Ahead", {3, 0, 4});
    Frames(1);
    // From the origin to (3, 0, 4) is 5 units, so the heading is (3/5, 0, 4/5), reached within one
    // frame.
    EXPECT_NEAR(glm::distance(Forward(), glm::vec3(0.6f, 0, 0.8f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(tower->transform()->up(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(tower->GetMoveDir(), glm::vec3(0.6f, 0, 0.8f)), 0.0f, 1e-5f);
    const glm::quat facing = tower->transform()->rotation();
    engine::Object::Destroy(ahead->gameObject());
    // Removes the first zombie before the cases begin, so each has to be found by a new search.
    // The heading it left behind is the one the cases must keep.
    Frames(1);

    struct Case {
        const char* what;
        glm::vec3 feet, moveDir;
    } cases[] = {
        {"above", {0, 6, 0}, {0, 1, 0}},
        {"below", {0, -4, 0}, {0, -1, 0}},
        {"on the spot", {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EnemyHealth* zombie = Zombie(c.what, c.feet);
        // 13 frames cover a search wherever its timer stands, and with no shooting period a shot
        // follows.
        Frames(13);
        ASSERT_EQ(HealthOf(tower->GetTarget()), zombie) << c.what;
        EXPECT_GT(Lost(zombie), 0.0f) << c.what;
        EXPECT_TRUE(Finite(tower->transform()->rotation())) << c.what;
        // A dot product of 1 between unit quaternions means the same rotation: a direction with no
        // horizontal part gives no heading to turn to.
        EXPECT_NEAR(glm::dot(tower->transform()->rotation(), facing), 1.0f, 1e-5f) << c.what << ": heading kept";
        EXPECT_NEAR(glm::distance(tower->GetMoveDir(), c.moveDir), 0.0f, 1e-5f) << c.what;
        engine::Object::Destroy(zombie->gameObject());
        Frames(1);
    }
}

TEST_F(TowerScene, AKilledTargetStillGetsItsTracerAndTheNextSearchFindsAnother) {
    // Ten hit points against 10 damage: the first shot kills. The pointer must not be read after
    // that frame, since the zombie is removed at its end.
    EnemyHealth* weak = Zombie("Weak", {0, 0, 3}, 10.0f);
    EnemyHealth* other = Zombie("Other", {0, 0, 6});
    Frames(1);
    EXPECT_EQ(Tracers(), 1);
    EXPECT_EQ(HealthOf(tower->GetTarget()), nullptr) << "removed at the end of its frame";
    // Twelve frames are the 0.2 s to the next search; until then the tower has no target although
    // another zombie is in range.
    Frames(12);
    EXPECT_EQ(HealthOf(tower->GetTarget()), other);
    (void)weak;
}

TEST_F(TowerScene, NothingAdvancesWhilePaused) {
    // With no period and both timers at 0, a tower that ignored the pause would shoot in the very
    // first frame.
    tower->shootTimerMax = 0.0f;
    EnemyHealth* zombie = Zombie("Target", {0, 0, 5});
    engine::Time::timeScale = 0.0f;
    Frames(10);
    EXPECT_EQ(Lost(zombie), 0.0f);
    EXPECT_EQ(Tracers(), 0);
    engine::Time::timeScale = 1.0f;
    // One frame is enough after the pause, as search and shot are both still due.
    Frames(1);
    EXPECT_EQ(Lost(zombie), 10.0f);
}
