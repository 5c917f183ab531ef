// A zombie's hit points, its death announcements and its health bar.
#include <cmath>
#include <limits>

#include "EnemyWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Slider.h"
#include "game/enemies/EnemyHPBarUI.h"

using namespace enemytest;
using CodeBase::Enemy::EnemyHPBarUI;

namespace {

// Fixture for tests that build one soldier with Make, run a frame so its health starts, then hit
// it and compare results. Watch turns the events into lines of the inherited trace, so one
// comparison checks both their order and the hit points at each moment. Splats, Shown and Fill
// read the visible effects from the scene and the bar. Code that reuses the fixture within a test
// must empty the trace and let old splats expire first.
class Health : public EnemyWorld {
protected:
    Health() { RunContext(); }

    // A soldier: 160 hit points, so an unstarted health (100) would differ from its maximum.
    EnemyZombie* Make(const glm::vec3& at = {0, 0, 0}) {
        auto* g = engine::Object::Instantiate(engine::Template(content::enemies::ZombiePath(ZombieType::zSoldier_02)),
                                              at, glm::quat(1, 0, 0, 0));
        auto* z = g->GetComponent<EnemyZombie>();
        z->Construct(wallet, &staticData);
        z->Init(0.0f, 0.0f, 3.0f, 0.7f);
        return z;
    }
    // Skips splats already marked for destruction, which can still be among the scene's roots
    // until the frame ends.
    std::vector<engine::GameObject*> Splats() const {
        std::vector<engine::GameObject*> out;
        for (auto* root : rt.activeScene()->GetRootGameObjects())
            if (root->name() == "BloodSplat" && !root->destroyPending()) out.push_back(root);
        return out;
    }
    // The health and the events it raises, as lines.
    void Watch(EnemyHealth* h) {
        h->OnRaycastDamage.Subscribe([this, h] { trace.push_back("raycast " + Number(h->GetHealthAmount())); });
        h->OnDamaged.Subscribe([this, h] { trace.push_back("damaged " + Number(h->GetHealthAmount())); });
        h->OnInstanceDead.Subscribe([this] { trace.push_back("instance dead"); });
    }
    static bool Shown(EnemyZombie* z) { return z->EnemyHpBarUI->gameObject()->activeSelf(); }
    static float Fill(EnemyZombie* z) { return z->EnemyHpBarUI->Slider->value(); }
};

}  // namespace

TEST_F(Health, EveryEntryPointHitsTheSameWayAndTheGunHitSpeaksFirst) {
    auto* z = Make();
    Frames(1);
    EnemyHealth* h = z->EnemyHealth;
    ASSERT_FLOAT_EQ(h->GetHealthAmount(), 160.0f);
    Watch(h);

    engine::RaycastHit hit;
    hit.point = {0.2f, 1.4f, 0.1f};
    hit.collider = z->GetComponent<engine::Collider>();
    // A turn other than the identity lets the rotation checks below tell the zombie's own rotation
    // from a default one.
    z->transform()->SetRotation(engine::Transform::FromEuler({0, 40, 0}));
    h->TakeDamageFromRaycast(10.0f, hit);
    auto* projectile = engine::GameObject::Create("Shell");
    projectile->transform()->SetPositionAndRotation({1, 2, 3}, engine::Transform::FromEuler({10, 20, 0}));
    h->TakeDamageFromPhisycs(20.0f, projectile->transform());
    h->TakeDamage(30.0f);
    // The raycast event fires before the subtraction and so reads 160; the damage event fires
    // after it: 160 - 10 = 150, then 130, then 100. Only the raycast entry point raises the first
    // event.
    EXPECT_EQ(trace, (Lines{"raycast 160", "damaged 150", "damaged 130", "damaged 100"}));

    // Where the splats stand: the hit point, the projectile, a metre above the zombie.
    const auto splats = Splats();
    ASSERT_EQ(splats.size(), 3u);
    const struct {
        glm::vec3 position;
        glm::quat rotation;
    } expected[] = {
        {hit.point, z->transform()->rotation()},
        {{1, 2, 3}, projectile->transform()->rotation()},
        {z->transform()->position() + glm::vec3(0, 1, 0), z->transform()->rotation()},
    };
    // Pairing by index relies on the scene listing its roots in the order the hits created them.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(glm::distance(splats[i]->transform()->position(), expected[i].position), 1e-5f) << i;
        // The absolute value is needed because a quaternion and its negation are the same
        // rotation.
        EXPECT_GT(std::fabs(glm::dot(splats[i]->transform()->rotation(), expected[i].rotation)), 0.9999f) << i;
    }
    Frames(61);
    EXPECT_TRUE(Splats().empty()) << "a splat lasts one second";
}

TEST_F(Health, DamageThatIsNotAFiniteNumberIsIgnored) {
    auto* z = Make();
    Frames(1);
    EnemyHealth* h = z->EnemyHealth;
    Watch(h);
    engine::RaycastHit hit;
    hit.collider = z->GetComponent<engine::Collider>();
    engine::LogCapture log;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        h->TakeDamageFromRaycast(bad, hit);
        h->TakeDamageFromPhisycs(bad, z->transform());
        h->TakeDamage(bad);
    }
    EXPECT_TRUE(trace.empty());
    EXPECT_FLOAT_EQ(h->GetHealthAmount(), 160.0f);
    EXPECT_TRUE(Splats().empty());
    // Three bad values through three entry points, one error for each call.
    EXPECT_EQ(log.ErrorCount(), 9);
    EXPECT_FALSE(Shown(z));
}

TEST_F(Health, DeathComesAtZeroAndIsAnnouncedOnTheSharedEventThenOnItsOwn) {
    struct Case {
        const char* what;
        std::vector<float> hits;  // in one frame
        bool sharedListener;
        Lines expected;
    };
    // Hit points are not clamped at zero: 160 - 200 gives -40. Hits after the death still count
    // and announce it again, so 170, 5 and 5 leave -10, -15 and -20 with both death events raised
    // each time.
    const Case cases[] = {
        {"exactly the hit points", {160.0f}, true, {"damaged 0", "dead gold 8", "instance dead"}},
        {"one short of them", {159.0f}, true, {"damaged 1"}},
        {"nobody on the shared event", {200.0f}, false, {"damaged -40", "instance dead"}},
        {"three hits in the frame of the death",
         {170.0f, 5.0f, 5.0f},
         true,
         {"damaged -10", "dead gold 8", "instance dead", "damaged -15", "dead gold 8", "instance dead", "damaged -20",
          "dead gold 8", "instance dead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        auto* z = Make();
        Frames(1);
        // Turns false once the zombie is destroyed, where a plain pointer would dangle.
        engine::Ref<engine::GameObject> object = z->gameObject();
        Watch(z->EnemyHealth);
        // The event is static and outlives each case; without this, the previous case's listener
        // would still run with its old zombie.
        EnemyHealth::OnDead.Clear();
        if (c.sharedListener)
            EnemyHealth::OnDead.Subscribe([this, z](EnemyHealth* sender, const EnemyHealth::OnDeadEventArgs& args) {
                EXPECT_EQ(sender, z->EnemyHealth);
                trace.push_back("dead gold " + std::to_string(args.goldAmount));
            });
        for (float damage : c.hits) z->EnemyHealth->TakeDamage(damage);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(Splats().size(), c.hits.size());
        Frames(1);
        const bool died = c.expected.back() == "instance dead";
        EXPECT_EQ(static_cast<bool>(object), !died) << "removed at the end of the frame of its death";
        if (object) engine::Object::Destroy(object.get());
        // Outlasts the one-second splats, so the next case counts only its own.
        Frames(61);
    }
    // The last listener captures this fixture, which is gone after the test.
    EnemyHealth::OnDead.Clear();
}

TEST_F(Health, SetEnemyHealthChangesTheHitPointsSilently) {
    auto* z = Make();
    Frames(1);
    Watch(z->EnemyHealth);
    z->EnemyHealth->SetEnemyHealth(80.0f);
    EXPECT_TRUE(trace.empty());
    EXPECT_FLOAT_EQ(z->EnemyHealth->GetHealthAmountNormalized(), 0.5f);
    EXPECT_FALSE(z->EnemyHealth->IsFullHealth());
    EXPECT_FALSE(Shown(z)) << "the bar learns of it only at the next hit";
    // A hit of 0 still raises the damage event, and at 80 of 160 the zombie is no longer full, so
    // the bar appears at 0.5.
    z->EnemyHealth->TakeDamage(0.0f);
    EXPECT_TRUE(Shown(z));
    EXPECT_FLOAT_EQ(Fill(z), 0.5f);
}

// Hidden while unhurt (from its first frame), shown by a hit, hidden delayForHide after the hit
// that showed it whatever follows, shown again by the next hit after that.
TEST_F(Health, TheBarShowsAfterAHitAndHidesOnTheFirstHitsDelay) {
    auto* z = Make();
    Frames(1);
    EXPECT_FALSE(Shown(z));
    EXPECT_FLOAT_EQ(Fill(z), 1.0f);

    z->EnemyHealth->TakeDamage(0.0f);
    EXPECT_FALSE(Shown(z)) << "a hit of 0 leaves it unhurt";
    EXPECT_EQ(Splats().size(), 1u);

    z->EnemyHealth->TakeDamage(40.0f);
    EXPECT_TRUE(Shown(z));
    EXPECT_FLOAT_EQ(Fill(z), 0.75f);
    Frames(120);
    z->EnemyHealth->TakeDamage(40.0f);  // updates the fill, does not postpone the hiding
    EXPECT_FLOAT_EQ(Fill(z), 0.5f);
    // 120 + 59 = 179 frames since the first hit, one short of three seconds at 60 frames a second;
    // two more pass the limit. Had the second hit restarted the delay, the bar would still be
    // showing then.
    Frames(59);
    EXPECT_TRUE(Shown(z));
    Frames(2);
    EXPECT_FALSE(Shown(z)) << "three seconds after the hit that showed it";

    // 80 - 16 = 64, and 64 / 160 = 0.4. With the bar hidden, this hit starts a full new delay.
    z->EnemyHealth->TakeDamage(16.0f);
    EXPECT_TRUE(Shown(z));
    EXPECT_FLOAT_EQ(Fill(z), 0.4f);
    Frames(179);
    EXPECT_TRUE(Shown(z));
    Frames(2);
    EXPECT_FALSE(Shown(z));

    // A negative hit heals past the maximum: hurt or not, it is not full, so the bar shows.
    z->EnemyHealth->TakeDamage(-200.0f);
    EXPECT_TRUE(Shown(z));
    EXPECT_FLOAT_EQ(z->EnemyHealth->GetHealthAmount(), 264.0f);
    // 64 + 200 = 264 is 1.65 times the maximum, but the slider reads no more than 1.
    EXPECT_FLOAT_EQ(Fill(z), 1.0f);
}
