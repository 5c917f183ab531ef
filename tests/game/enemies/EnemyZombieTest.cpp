// The zombie as its templates make it: target choice, the chase, the switch to the player, bus
// mode, the hit sphere and its cooldown, and the animation relay.
#include <glm/gtx/norm.hpp>

#include "EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyTest.h"
#include "game/enemies/EnemyZombieAnimator.h"

using namespace enemytest;
using CodeBase::Enemy::EnemyAI;
using CodeBase::Enemy::EnemyAttack;
using CodeBase::Enemy::EnemyZombieAnimator;
using CodeBase::Enemy::TargetId;

namespace {

class Zombie : public EnemyWorld {
protected:
    // Made, constructed and initialised as the wave manager does it, at the middle of its scales.
    EnemyZombie* Make(ZombieType type, const glm::vec3& at, float speed = 3.0f) {
        auto* g = engine::Object::Instantiate(engine::Template(content::enemies::ZombiePath(type)), at,
                                              glm::quat(1, 0, 0, 0));
        auto* z = g->GetComponent<EnemyZombie>();
        z->Construct(wallet, &staticData);
        z->Init(0.0f, 0.0f, speed, 0.7f);
        return z;
    }
    static engine::Animator* AnimatorOf(EnemyZombie* z) { return z->GetComponent<engine::Animator>(); }
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
    engine::RaycastHit HitOn(EnemyZombie* z) {
        engine::RaycastHit hit;
        hit.point = z->transform()->position() + glm::vec3(0, 1, 0);
        hit.collider = z->GetComponent<engine::Collider>();
        return hit;
    }
};

// A stand-in target of the attack layers: a small ball whose surface the test places exactly.
CodeBase::Player::PlayerHealth* Dummy(const glm::vec3& at, float radius, bool withHealth = true) {
    auto* g = engine::GameObject::Create("Dummy");
    g->SetLayer(CodeBase::Infrastructure::GameLayers::Player);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    if (!withHealth) return nullptr;
    auto* h = g->AddComponent<CodeBase::Player::PlayerHealth>();
    h->maxHealth = 100.0f;
    h->currentHealth = 100.0f;
    return h;
}

}  // namespace

TEST_F(Zombie, ItsPartsAreWiredAndItsSpeedAndSizeApplyBeforeItsFirstFrame) {
    RunContext();
    auto* z = Make(ZombieType::zSoldier_02, {0, 0, 0}, 2.75f);
    z->Init(0.0f, 0.0f, 2.75f, 0.65f);
    EXPECT_FLOAT_EQ(z->navMeshAgent->speed(), 2.75f);
    EXPECT_EQ(z->transform()->localScale(), glm::vec3(0.65f));
    EXPECT_EQ(z->EnemyHealth->gameObject(), z->gameObject());
    EXPECT_TRUE(z->gameObject()->CompareTag("Enemy"));
    EXPECT_EQ(z->gameObject()->layer(), CodeBase::Infrastructure::GameLayers::Enemy);
    EXPECT_NE(z->transform()->Find("Hips/Spine/Chest/Neck/Head"), nullptr);
    EXPECT_NE(z->transform()->Find("Hips/UpperLeg.R/LowerLeg.R/Foot.R"), nullptr);
    // Health and damage follow the enemy record of the type.
    Frames(1);
    EXPECT_FLOAT_EQ(z->EnemyHealth->GetHealthAmount(), 160.0f);
    EXPECT_FLOAT_EQ(z->EnemyAttack->_damageAmount, 16.0f);
}

TEST_F(Zombie, ChoosesThePlayerOrTheBusFromTheLevelsContainerWhenItStarts) {
    RunContext();
    struct Case {
        ZombieType type;
        TargetId expected;
    };
    for (const Case& c :
         {Case{ZombieType::zombieDef_01, TargetId::Player}, Case{ZombieType::fireman_02, TargetId::Bus}}) {
        SCOPED_TRACE(CodeBase::Data::NameOf(c.type));
        auto* z = Make(c.type, {5, 0, 0});
        EXPECT_EQ(z->EnemyAI->Target(), nullptr) << "chosen before the start";
        Frames(1);
        EXPECT_EQ(z->EnemyAI->TargetId, c.expected);
        EXPECT_EQ(z->EnemyAI->Target(), (c.expected == TargetId::Bus ? bus : player)->transform());
    }

    // A value that names neither leaves it without a target: it stands and does nothing.
    auto* lost = Make(ZombieType::zombieDef_01, {5, 0, 5});
    lost->EnemyAI->TargetId = static_cast<TargetId>(3);
    Frames(30);
    EXPECT_EQ(lost->EnemyAI->Target(), nullptr);
    EXPECT_FALSE(lost->EnemyAI->IsClose);
    EXPECT_FLOAT_EQ(Flat(lost->transform()->position(), {5, 0, 5}), 0.0f);
}

TEST_F(Zombie, WithoutALevelContainerItSaysSoAndStands) {
    engine::LogCapture log;
    auto* z = Make(ZombieType::zombieDef_01, {0, 0, 0});
    Frames(10);
    EXPECT_EQ(z->EnemyAI->Target(), nullptr);
    EXPECT_TRUE(log.ContainsError("the level's container has no PlayerMain"));
}

// Heads for the player from the first frame; the walk animation waits for the drawn delay; close
// enough, it stops, and the swing's hit lands on the player. Whatever size and speed were drawn.
TEST_F(Zombie, ChasesThePlayerThenStandsCloseAndHitsIt) {
    AddPlayer({0, 0, 0});
    RunContext();
    struct Case {
        float scale, speed;
        glm::vec3 from;
    };
    const Case cases[] = {
        {0.6f, 2.0f, {0, 0, 12}},  {0.6f, 3.5f, {9, 0, -6}}, {0.7f, 3.0f, {-8, 0, 8}},
        {0.8f, 2.0f, {0, 0, -12}}, {0.8f, 3.5f, {12, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + Number(c.scale) + ", speed " + Number(c.speed));
        playerHealth->currentHealth = 100.0f;
        auto* z = Make(ZombieType::zombieDef_01, c.from, c.speed);
        z->Init(0.0f, 0.0f, c.speed, c.scale);
        Frames(1);
        // Drawn at the start as a whole number of seconds; the first frame's chase took a frame off.
        const float delay = std::round(z->EnemyAI->GetChaseRandomTimer());
        EXPECT_TRUE(delay == 0.0f || delay == 1.0f || delay == 2.0f || delay == 3.0f) << delay;

        int walkFrame = -1, frame = 1;
        bool closed = false;
        for (; frame < 900 && !closed; ++frame) {
            Frames(1);
            if (walkFrame < 0 && AnimatorOf(z)->GetBool("IsMove")) walkFrame = frame;
            closed = z->EnemyAI->IsClose;
        }
        ASSERT_TRUE(closed) << "still " << Flat(z->transform()->position(), player->transform()->position()) << " away";
        // The walk starts once the delay is over, unless the zombie arrived before that.
        if (walkFrame >= 0) EXPECT_NEAR((walkFrame + 1) * kDt, delay, 2 * kDt);
        else EXPECT_LT(frame * kDt, delay);
        // Close is measured from where its arms reach, ahead of the body: it comes to rest within
        // its swing's reach of the player's capsule.
        Frames(60);
        EXPECT_LT(Flat(z->transform()->position(), player->transform()->position()), 1.9f);

        // It stays where it stopped, and the player takes the type's damage once a cooldown.
        Frames(240);
        EXPECT_TRUE(z->EnemyAI->IsClose);
        const float lost = 100.0f - playerHealth->currentHealth;
        EXPECT_GE(lost, 30.0f);
        EXPECT_FLOAT_EQ(std::fmod(lost, 10.0f), 0.0f);
        EXPECT_LE(lost / 10.0f, 5.0f / 1.5f + 1.0f);
        engine::Object::Destroy(z->gameObject());
        Frames(1);
    }
}

TEST_F(Zombie, CloseFromItsFirstFrameItNeverCountsDownNorWalks) {
    AddPlayer({0, 0, 0});
    RunContext();
    // Choose a seed whose delay is not 0, so that a count-down would show.
    auto* z = Make(ZombieType::zombieDef_01, {0, 0, 1.0f});
    for (int seed = 1; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 4) != 0) {
            engine::Random::InitState(seed);
            break;
        }
    }
    Frames(1);
    const float delay = z->EnemyAI->GetChaseRandomTimer();
    ASSERT_GT(delay, 0.0f);
    Frames(240);
    EXPECT_TRUE(z->EnemyAI->IsClose);
    EXPECT_FLOAT_EQ(z->EnemyAI->GetChaseRandomTimer(), delay);
    EXPECT_FALSE(AnimatorOf(z)->GetBool("IsMove"));
}

TEST_F(Zombie, AGunHitTurnsAnAggressiveZombieOntoThePlayerOnce) {
    RunContext();
    struct Case {
        const char* what;
        ZombieType type;
        int hitKind;  // 0 gun ray, 1 projectile, 2 blast
        bool switches;
    };
    const Case cases[] = {
        {"aggressive, a gun hit", ZombieType::zombieDef_02, 0, true},
        {"aggressive, a projectile", ZombieType::zombieDef_02, 1, false},
        {"aggressive, a blast", ZombieType::zombieDef_02, 2, false},
        {"not aggressive, a gun hit", ZombieType::zombieDef_03, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* z = Make(c.type, {3, 0, 20});
        Frames(1);
        ASSERT_EQ(z->EnemyAI->Target(), bus->transform());
        if (c.hitKind == 0) z->EnemyHealth->TakeDamageFromRaycast(1.0f, HitOn(z));
        else if (c.hitKind == 1) z->EnemyHealth->TakeDamageFromPhisycs(1.0f, z->transform());
        else z->EnemyHealth->TakeDamage(1.0f);
        EXPECT_EQ(z->EnemyAttack->IsAttackPlayer, c.switches);
        EXPECT_EQ(z->EnemyAI->Target(), (c.switches ? player : bus)->transform());
        EXPECT_EQ(z->EnemyAI->TargetId, TargetId::Bus) << "the switch changes the target, not TargetId";
        engine::Object::Destroy(z->gameObject());
    }
}

// Bus mode: a bus zombie that walks into the bus's zone stops, faces it and swings every cooldown.
TEST_F(Zombie, ABusZombieAtTheBusStopsFacesItAndSwingsAtAFixedRhythm) {
    RunContext();
    auto* z = Make(ZombieType::zombieDef_03, {0, 0, 18}, 3.5f);
    bool busMode = false;
    for (int i = 0; i < 600 && !busMode; ++i) {
        Frames(1);
        busMode = z->EnemyAttack->IsAttackBus;
    }
    ASSERT_TRUE(busMode);
    EXPECT_FALSE(z->EnemyAI->enabled());
    EXPECT_FALSE(z->navMeshAgent->enabled());
    const glm::vec3 facing = z->transform()->forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)), glm::vec3(0, 0, 1)), 0.9f);

    // Held in place; the bus loses the type's damage at every swing, one every 1.5 s.
    const glm::vec3 stood = z->transform()->position();
    const float before = busHealth->GetHealthAmount();
    Frames(60 * 6);
    EXPECT_FLOAT_EQ(glm::distance(z->transform()->position(), stood), 0.0f);
    const float swings = (before - busHealth->GetHealthAmount()) / 12.0f;
    EXPECT_GE(swings, 3.0f);
    EXPECT_LE(swings, 5.0f);

    // More contacts do not start more swinging routines.
    const int routines = rt.routineCount();
    auto* zone = bus->transform()->Find("Zone")->gameObject()->GetComponent<engine::Collider>();
    for (int i = 0; i < 3; ++i) z->EnemyAttack->OnTriggerEnter(zone);
    EXPECT_EQ(rt.routineCount(), routines);
    const float mark = busHealth->GetHealthAmount();
    Frames(60 * 6);
    EXPECT_LE((mark - busHealth->GetHealthAmount()) / 12.0f, 5.0f);
}

// Only the bus's own zone starts the siege: a bus zombie that walks into another trigger on its
// way (a turret round or a grenade hanging in its path) keeps going and sieges the bus itself.
TEST_F(Zombie, ABusZombieWalkingIntoAnotherTriggerKeepsGoingToTheBus) {
    RunContext();
    auto* z = Make(ZombieType::zombieDef_03, {0, 0, 10}, 3.5f);
    auto* round = engine::GameObject::Create("Round");
    round->SetLayer(CodeBase::Infrastructure::GameLayers::Projectile);
    round->transform()->SetPosition({0.0f, 1.0f, 16.0f});
    auto* sphere = round->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetTrigger(true);

    bool busMode = false;
    for (int i = 0; i < 600 && !busMode; ++i) {
        Frames(1);
        busMode = z->EnemyAttack->IsAttackBus;
    }
    ASSERT_TRUE(busMode) << "stopped at " << z->transform()->position().z;
    EXPECT_GT(z->transform()->position().z, 22.0f) << "the siege began away from the bus";

    // Told of such a contact directly, it stays on its way.
    auto* fresh = Make(ZombieType::zombieDef_02, {6, 0, 10});
    Frames(1);
    fresh->EnemyAttack->OnTriggerEnter(sphere);
    EXPECT_FALSE(fresh->EnemyAttack->IsAttackBus);
    EXPECT_TRUE(fresh->EnemyAI->enabled());
    EXPECT_TRUE(fresh->navMeshAgent->enabled());
}

TEST_F(Zombie, SwitchedFromBusModeItChasesThePlayerAndGoesBackToTheBusAtTheNextContact) {
    RunContext();
    auto* z = Make(ZombieType::zombieDef_02, {0, 0, 0});
    Frames(1);
    auto* zone = bus->transform()->Find("Zone")->gameObject()->GetComponent<engine::Collider>();
    z->EnemyAttack->OnTriggerEnter(zone);
    ASSERT_TRUE(z->EnemyAttack->IsAttackBus);

    z->EnemyHealth->TakeDamageFromRaycast(1.0f, HitOn(z));
    EXPECT_FALSE(z->EnemyAttack->IsAttackBus);
    EXPECT_TRUE(z->EnemyAI->enabled());
    EXPECT_TRUE(z->navMeshAgent->enabled());
    EXPECT_EQ(z->EnemyAI->Target(), player->transform());
    Frames(120);  // the swinging routine has seen bus mode end
    const int routines = rt.routineCount();

    z->EnemyAttack->OnTriggerEnter(zone);
    EXPECT_TRUE(z->EnemyAttack->IsAttackBus);
    EXPECT_FALSE(z->EnemyAI->enabled());
    EXPECT_EQ(rt.routineCount(), routines + 1);
    // A second gun hit changes nothing: the switch happens once.
    z->EnemyHealth->TakeDamageFromRaycast(1.0f, HitOn(z));
    EXPECT_TRUE(z->EnemyAttack->IsAttackBus);
}

TEST_F(Zombie, APlayerZombieIgnoresTriggerContacts) {
    RunContext();
    auto* z = Make(ZombieType::zBuilder_01, {0, 0, 0});
    Frames(1);
    z->EnemyAttack->OnTriggerEnter(bus->transform()->Find("Zone")->gameObject()->GetComponent<engine::Collider>());
    EXPECT_FALSE(z->EnemyAttack->IsAttackBus);
    EXPECT_TRUE(z->EnemyAI->enabled());
    EXPECT_TRUE(z->navMeshAgent->enabled());
}

// The hit sphere: 1 up and 0.8 ahead of the zombie, radius 0.6, one collider per swing.
TEST_F(Zombie, TheHitSphereFindsOneTargetOnTheAttackLayersAndRestartsTheCooldown) {
    RunContext();
    auto* z = Make(ZombieType::zombieDef_01, {0, 0, 0});
    Frames(1);
    z->EnemyAI->SetEnabled(false);
    z->navMeshAgent->SetEnabled(false);
    z->transform()->SetRotation(engine::Transform::FromEuler({0, 90, 0}));
    EnemyAttack* attack = z->EnemyAttack;
    const glm::vec3 centre = z->transform()->position() + glm::vec3(0, 1, 0) + z->transform()->forward() * 0.8f;
    EXPECT_LT(glm::distance(attack->HitCentre(), centre), 1e-5f);

    struct Case {
        const char* what;
        float gap;  // from the sphere's surface to the dummy's
        bool hit;
    };
    for (const Case& c : {Case{"just inside", -0.02f, true}, Case{"just outside", 0.02f, false}}) {
        SCOPED_TRACE(c.what);
        auto* dummy = Dummy(centre + z->transform()->forward() * (0.6f + 0.1f + c.gap), 0.1f);
        Frames(2);
        const float cooldown = attack->GetAttackCooldownCount();
        attack->Attack();
        EXPECT_EQ(dummy->currentHealth, c.hit ? 90.0f : 100.0f);
        EXPECT_FLOAT_EQ(attack->GetAttackCooldownCount(), c.hit ? 1.5f : cooldown);
        engine::Object::Destroy(dummy->gameObject());
        Frames(100);
    }

    // Two in reach: only the first found is hit.
    auto* first = Dummy(centre, 0.1f);
    auto* second = Dummy(centre + glm::vec3(0, 0.1f, 0), 0.1f);
    Frames(2);
    attack->Attack();
    EXPECT_EQ(first->currentHealth, 90.0f);
    EXPECT_EQ(second->currentHealth, 100.0f);
    engine::Object::Destroy(first->gameObject());
    engine::Object::Destroy(second->gameObject());
    Frames(100);

    // Something on the attack layers without health: an error, no damage anywhere, no crash.
    engine::LogCapture log;
    Dummy(centre, 0.2f, /*withHealth=*/false);
    Frames(2);
    attack->Attack();
    EXPECT_TRUE(log.ContainsError("\"Dummy\" lies on the attack layers but has no health"));
    EXPECT_FLOAT_EQ(attack->GetAttackCooldownCount(), 1.5f);
}

// The trigger "Attack" is set on every frame the target is close and the cooldown has run out.
TEST_F(Zombie, TheSwingStartsOnlyWhenCloseAndCooledDown) {
    RunContext();
    auto* z = Make(ZombieType::zombieDef_01, {0, 0, 0});
    // A controller that never spends the trigger, so the test sees each frame's setting.
    auto* animator = AnimatorOf(z);
    animator->controller =
        engine::AnimatorController::Builder("Probe").Bool("IsMove").Trigger("Attack").State("Stand", nullptr).Build();
    Frames(1);
    z->EnemyAI->SetEnabled(false);
    z->navMeshAgent->SetEnabled(false);
    auto setFrames = [&](int frames) {
        int set = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (animator->GetBool("Attack")) ++set;
            animator->ResetTrigger("Attack");
        }
        return set;
    };
    EXPECT_EQ(setFrames(30), 0) << "not close";
    z->EnemyAI->IsClose = true;
    EXPECT_EQ(setFrames(30), 30);

    Dummy(z->EnemyAttack->HitCentre(), 0.1f);
    Frames(1);
    animator->ResetTrigger("Attack");
    z->EnemyAttack->Attack();
    EXPECT_EQ(setFrames(85), 0) << "cooling down";
    EXPECT_GT(setFrames(10), 0) << "cooled down after 1.5 s";
}

TEST_F(Zombie, TheRelaySetsTheParametersAndPassesTheAttackClipsEventsOn) {
    RunContext();
    auto* z = Make(ZombieType::zombieDef_01, {0, 0, 0});
    Frames(1);
    z->EnemyAI->SetEnabled(false);
    z->navMeshAgent->SetEnabled(false);
    EnemyZombieAnimator* relay = z->enemyZombieAnimator;
    auto* animator = AnimatorOf(z);
    EXPECT_EQ(relay->animator, animator);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);

    relay->StartMove();
    EXPECT_TRUE(animator->GetBool("IsMove"));
    relay->StopMove();
    EXPECT_FALSE(animator->GetBool("IsMove"));

    Lines events;
    relay->OnAnimAttack.Subscribe([&] { events.push_back("hit@" + std::to_string(engine::Time::frameCount)); });
    relay->OnAnimAttackEnded.Subscribe([&] { events.push_back("end@" + std::to_string(engine::Time::frameCount)); });
    const int start = engine::Time::frameCount;
    relay->Attack();
    Frames(90);
    ASSERT_EQ(events.size(), 2u);
    // Half a second into the swing, then at its end.
    EXPECT_NEAR(std::stoi(events[0].substr(4)) - start, 33, 3);
    EXPECT_NEAR(std::stoi(events[1].substr(4)) - start, 63, 3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");

    // The families play at their own speed.
    auto* soldier = Make(ZombieType::zSoldier_01, {5, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(AnimatorOf(soldier)->speed, 1.15f);
}

TEST(EnemyTest, AnAttackEventOnAnObjectWithoutTheRelayLandsHarmlessly) {
    engine::Runtime rt;
    rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
    engine::LogCapture log;
    auto* g = engine::GameObject::Create("Dummy");
    g->AddComponent<CodeBase::Enemy::EnemyTest>();
    auto* animator = g->AddComponent<engine::Animator>();
    animator->controller =
        engine::AnimatorController::Builder("Swing")
            .State("Swing", engine::AnimationClip::Builder("Swing", 0.5f).Event(0.25f, "OnAttack").Build())
            .Build();
    EXPECT_TRUE(g->GetComponent<CodeBase::Enemy::EnemyTest>()->HasMethod("OnAttack"));
    rt.RunFrames(60, kDt);
    EXPECT_EQ(log.ErrorCount(), 0);
}
