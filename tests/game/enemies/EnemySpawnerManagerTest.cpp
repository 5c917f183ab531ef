// The wave manager over bare zombies: placement, the countdowns, the order of the wave events,
// early starts, and what it does with tables and levels it cannot fully use.
#include "EnemyWorld.h"
#include "game/defence/ResourceLoot.h"

using namespace enemytest;

namespace {

class Waves : public EnemyWorld {};

// Room for five zombies in the navigation crowd.
class SmallCrowd : public EnemyWorld {
protected:
    SmallCrowd() : EnemyWorld(5) {}
};

float Draw(float lo, float hi) {
    return engine::Random::Range(lo, hi);
}

}  // namespace

TEST_F(Waves, EachTypeStartsOverAtTheFirstPointAndCyclesThroughThemWithTheDrawsInOrder) {
    Manager(Row(1, {5, 1}), {{0, 0, 0}, {10, 0, 0}});
    manager->randomSpawnX = 2.0f;
    manager->randomSpawnZ = 4.0f;
    engine::Random::InitState(5);
    Start();

    // Speed, scale, then the two offsets, per zombie: replayed from the same seed.
    engine::Random::InitState(5);
    const glm::vec3 points[] = {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ASSERT_EQ(factory.made.size(), 6u);
    const auto zombies = Living();
    ASSERT_EQ(zombies.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Draw(2.0f, 3.5f);
        const float scale = Draw(0.6f, 0.8f);
        const float dx = Draw(-1.0f, 1.0f);
        const float dz = Draw(-2.0f, 2.0f);
        EXPECT_EQ(factory.made[i].type, i < 5 ? ZombieType::zombieDef_01 : ZombieType::zombieDef_02);
        EXPECT_EQ(factory.made[i].position, points[i] + glm::vec3(dx, 0.0f, dz));
        EXPECT_EQ(zombies[i]->transform()->localScale(), glm::vec3(scale));
    }
    EXPECT_EQ(trace, (Lines{"amount 6", "start Wave: 1", "analytics Start: Wave: 1"}));
    EXPECT_EQ(manager->GetEnemyAmount(), 6);
}

TEST_F(Waves, WithoutOffsetsEveryZombieStandsOnItsPoint) {
    Manager(Row(1, {2, 0, 0, 3}), {{1, 0, 2}, {-4, 0.5f, 7}});
    Start();
    const glm::vec3 expected[] = {{1, 0, 2}, {-4, 0.5f, 7}, {1, 0, 2}, {-4, 0.5f, 7}, {1, 0, 2}};
    ASSERT_EQ(factory.made.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(factory.made[i].position, expected[i]) << i;
}

// The last death, the end of the wave, the countdown, the next wave: one trace, in order.
TEST_F(Waves, AClearedWaveCountsDownFiveSecondsToTheNextInTheOrderOfItsEvents) {
    Manager(Row(1, {1}) + Row(2, {2}), {{0, 0, 0}});
    Start();
    trace.clear();
    Kill(Living()[0]);
    EXPECT_EQ(trace, (Lines{"amount 0", "log 1111", "end wave", "analytics End: Wave: 1", "next 5"}));

    // One second of game time between ticks; the next wave a second after the tick 1.
    EXPECT_EQ(FramesUntil("next 4"), 60);
    EXPECT_EQ(FramesUntil("next 3"), 60);
    EXPECT_EQ(FramesUntil("next 2"), 60);
    EXPECT_EQ(FramesUntil("next 1"), 60);
    EXPECT_EQ(FramesUntil("start Wave: 2"), 60);
    EXPECT_EQ(trace, (Lines{"amount 0", "log 1111", "end wave", "analytics End: Wave: 1", "next 5", "next 4", "next 3",
                            "next 2", "next 1", "amount 2", "start Wave: 2", "analytics Start: Wave: 2"}));
    EXPECT_EQ(manager->GetEnemyAmount(), 2);
}

TEST_F(Waves, TheLastClearedWaveCountsDownTenSecondsToTheWinWithoutAnEndOfWave) {
    Manager(Row(1, {1}), {{0, 0, 0}});
    Start();
    trace.clear();
    Kill(Living()[0]);
    EXPECT_EQ(trace, (Lines{"amount 0", "win 10"}));
    EXPECT_EQ(FramesUntil("end all 10"), 600);
    Lines expected = {"amount 0"};
    for (int t = 10; t >= 1; --t) expected.push_back("win " + std::to_string(t));
    expected.push_back("end all 10");
    EXPECT_EQ(trace, expected);
}

// A gap in the numbering ends the waves: after wave 2 comes the win.
TEST_F(Waves, AGapInTheNumberingEndsTheLevelsWaves) {
    Manager(Row(1, {1}) + Row(2, {1}) + Row(4, {1}), {{0, 0, 0}});
    Start();
    Kill(Living()[0]);
    ASSERT_GE(FramesUntil("start Wave: 2"), 0);
    trace.clear();
    Kill(Living()[0]);
    EXPECT_EQ(trace, (Lines{"amount 0", "win 10"}));
}

TEST_F(Waves, CountdownsTickDownTheirLengthAndHoldWhilePaused) {
    struct Case {
        const char* what;
        float seconds;
        Lines ticks;
        int framesToEnd;
        bool pauseMidway;
    };
    const Case cases[] = {
        {"the default", 5.0f, {"next 5", "next 4", "next 3", "next 2", "next 1"}, 300, false},
        {"a fractional length", 2.5f, {"next 2.5", "next 1.5", "next 0.5"}, 180, false},
        {"no length: at once and without a tick", 0.0f, {}, 0, false},
        {"a negative length", -1.0f, {}, 0, false},
        {"paused for two seconds", 3.0f, {"next 3", "next 2", "next 1"}, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        Manager(Row(1, {1}) + Row(2, {1}), {{0, 0, 0}});
        manager->nextWaveBecameTime = c.seconds;
        Start();
        Kill(Living()[0]);
        int frames = 0;
        if (c.pauseMidway) {
            Frames(30);
            engine::Time::timeScale = 0.0f;
            Frames(120);
            engine::Time::timeScale = 1.0f;
            frames = 150;
        }
        frames += FramesUntil("start Wave: 2", 1000);
        EXPECT_EQ(frames, c.framesToEnd);
        Lines ticks;
        for (const auto& line : trace)
            if (line.starts_with("next ")) ticks.push_back(line);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(manager->GetCounter(), c.seconds > 0.0f ? c.seconds - static_cast<float>(c.ticks.size()) : c.seconds);
        engine::Runtime::Current().DestroyImmediate(manager->gameObject());
        for (auto* p : rt.FindGameObjectsWithTag("ZombieSpawner")) engine::Runtime::Current().DestroyImmediate(p);
        for (auto* z : rt.FindObjectsOfType<EnemyZombie>())
            engine::Runtime::Current().DestroyImmediate(z->gameObject());
    }
}

// The start-wave button: the countdown stops at its pending wait and the next wave starts now.
TEST_F(Waves, AnEarlyStartCancelsTheRunningCountdown) {
    Manager(Row(1, {1}) + Row(2, {1}) + Row(3, {1}), {{0, 0, 0}});
    Start();
    Kill(Living()[0]);
    Frames(90);  // ticks 5 and 4 have come
    trace.clear();
    manager->StartWave();
    EXPECT_EQ(trace, (Lines{"amount 1", "start Wave: 2", "analytics Start: Wave: 2"}));
    Frames(600);
    EXPECT_EQ(trace.size(), 3u) << "the cancelled countdown went on";
    EXPECT_EQ(manager->GetWaveNumber(), 3);
    EXPECT_EQ(rt.pendingDelayCount(), 0);

    // The countdown after it runs as usual.
    Kill(Living()[0]);
    EXPECT_EQ(FramesUntil("start Wave: 3"), 300);
}

// A death reported twice in the frame of the death (two pellets) counts once.
TEST_F(Waves, ARepeatedDeathOfTheLastZombieEndsTheWaveOnce) {
    Manager(Row(1, {1}) + Row(2, {1}), {{0, 0, 0}});
    Start();
    trace.clear();
    EnemyZombie* last = Living()[0];
    last->EnemyHealth->TakeDamage(500.0f);
    last->EnemyHealth->TakeDamage(500.0f);
    EXPECT_EQ(trace, (Lines{"amount 0", "log 1111", "end wave", "analytics End: Wave: 1", "next 5"}));
    Frames(400);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "next 4"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "start Wave: 2"), 1);
}

TEST_F(Waves, TheDeathOfAZombieItDidNotSpawnChangesNothing) {
    Manager(Row(1, {1}) + Row(2, {1}), {{0, 0, 0}});
    Start();
    auto* stranger = engine::GameObject::Create("Stranger");
    auto* zombie = stranger->AddComponent<EnemyZombie>();
    zombie->EnemyHealth = stranger->AddComponent<EnemyHealth>();
    auto* bare = engine::GameObject::Create("NoRoot")->AddComponent<EnemyHealth>();
    trace.clear();
    Kill(zombie);
    bare->TakeDamage(1000.0f);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(manager->GetEnemyAmount(), 1);
}

// A wave that spawns nothing is over as soon as it starts: counts of 0, or nowhere to put them.
TEST_F(Waves, AWaveThatSpawnsNothingEndsAtOnce) {
    struct Case {
        const char* what;
        std::string table;
        bool points;
        Lines expected;
        const char* error;
    };
    const Case cases[] = {
        {"all counts 0, a wave follows",
         Row(1, {}) + Row(2, {1}),
         true,
         {"amount 0", "start Wave: 1", "analytics Start: Wave: 1", "log 1111", "end wave", "analytics End: Wave: 1",
          "next 5"},
         nullptr},
        {"no wave cell, none follows",
         "",
         true,
         {"amount 0", "start Wave: 1", "analytics Start: Wave: 1", "win 10"},
         nullptr},
        {"no spawn points",
         Row(1, {3}) + Row(2, {1}),
         false,
         {"amount 0", "start Wave: 1", "analytics Start: Wave: 1", "log 1111", "end wave", "analytics End: Wave: 1",
          "next 5"},
         "\"Wave: 1\" has 3 zombie(s) to place but the level has no spawn point tagged \"ZombieSpawner\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        trace.clear();
        factory.made.clear();
        Manager(c.table, c.points ? std::vector<glm::vec3>{{0, 0, 0}} : std::vector<glm::vec3>{});
        Start();
        EXPECT_EQ(trace, c.expected);
        EXPECT_TRUE(factory.made.empty());
        EXPECT_EQ(log.ErrorCount(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(log.ContainsError(c.error));
        }
        engine::Runtime::Current().DestroyImmediate(manager->gameObject());
        for (auto* p : rt.FindGameObjectsWithTag("ZombieSpawner")) engine::Runtime::Current().DestroyImmediate(p);
    }

    // And the level goes on: the next wave comes after its countdown.
    trace.clear();
    Manager(Row(1, {}) + Row(2, {1}), {{0, 0, 0}});
    Start();
    EXPECT_EQ(FramesUntil("start Wave: 2"), 300);
    EXPECT_EQ(manager->GetEnemyAmount(), 1);
}

// The early start during a countdown begun at the level's start still cancels that countdown.
TEST_F(Waves, AnEmptyFirstWavesCountdownIsTheOneAnEarlyStartCancels) {
    Manager(Row(1, {}) + Row(2, {1}) + Row(3, {1}), {{0, 0, 0}});
    Start();
    Frames(30);
    manager->StartWave();
    trace.clear();
    Frames(600);
    EXPECT_TRUE(trace.empty()) << trace.front();
}

TEST_F(SmallCrowd, AWaveIsCappedAtTheNavigationCrowdsRoom) {
    engine::LogCapture log;
    Manager(Row(1, {4, 3}), {{0, 0, 0}});
    Start();
    ASSERT_EQ(factory.made.size(), 5u);
    EXPECT_EQ(std::count_if(factory.made.begin(), factory.made.end(),
                            [](const Spawned& s) { return s.type == ZombieType::zombieDef_01; }),
              4);
    EXPECT_EQ(factory.made.back().type, ZombieType::zombieDef_02);
    EXPECT_TRUE(
        log.ContainsError("\"Wave: 1\" asks for 7 zombies; the navigation crowd has room for 5, so 2 are not spawned"));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(trace.front(), "amount 5");
}

// Restarting the level during a countdown: nothing runs on the destroyed manager.
TEST_F(Waves, ADestroyedManagersCountdownNeverActs) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "win countdown" : "next-wave countdown");
        trace.clear();
        Manager(win ? Row(1, {1}) : Row(1, {1}) + Row(2, {1}), {{0, 0, 0}});
        Start();
        Kill(Living()[0]);
        Frames(70);
        engine::Object::Destroy(manager->gameObject());
        Frames(1);
        const std::size_t seen = trace.size();
        const std::size_t made = factory.made.size();
        Frames(900);
        EXPECT_EQ(trace.size(), seen);
        EXPECT_EQ(factory.made.size(), made);
        EXPECT_EQ(rt.pendingDelayCount(), 0);
        // The shared death event no longer reaches it.
        EXPECT_EQ(EnemyHealth::OnDead.SubscriberCount(), 0);
        for (auto* p : rt.FindGameObjectsWithTag("ZombieSpawner")) engine::Runtime::Current().DestroyImmediate(p);
    }
}

// Real zombies, hit three times in the frame of their death: each listener acts once, the loot
// drop, the count of the living and the wave's end.
TEST_F(Waves, ARealZombieDyingUnderSeveralHitsDropsOnceAndCountsOnce) {
    RunContext();
    factory.realTemplates = true;
    Manager(Row(1, {0, 0, 0, 1, 0, 0, 0, 0, 0, 1}) + Row(2, {1}), {{0, 0, 0}, {6, 0, 0}});
    Start();
    Frames(1);
    ASSERT_EQ(manager->GetEnemyAmount(), 2);
    auto zombies = Living();
    EXPECT_EQ(zombies[0]->gameObject()->name(), "zSoldier_01");
    EXPECT_EQ(zombies[1]->gameObject()->name(), "fireman_01");
    for (auto* z : zombies) EXPECT_GE(z->transform()->localScale().x, 0.6f);

    // Drop chances of 100 in the records, so each kill drops one of each.
    auto& gold = const_cast<CodeBase::Logic::ResourcesLoot::ResourcesStaticData&>(
        *staticData.ForResource(CodeBase::Logic::ResourcesLoot::ResourcesId::Gold));
    auto& spare = const_cast<CodeBase::Logic::ResourcesLoot::ResourcesStaticData&>(
        *staticData.ForResource(CodeBase::Logic::ResourcesLoot::ResourcesId::SpareParts));
    gold.DropChance = 100;
    spare.DropChance = 100;
    trace.clear();
    for (auto* z : zombies)
        for (int i = 0; i < 3; ++i) z->EnemyHealth->TakeDamage(300.0f);
    EXPECT_EQ(trace, (Lines{"amount 1", "amount 0", "log 1111", "end wave", "analytics End: Wave: 1", "next 5"}));
    EXPECT_EQ(rt.FindObjectsOfType<CodeBase::Logic::ResourcesLoot::ResourceLoot>().size(), 4u);
    for (auto* loot : rt.FindObjectsOfType<CodeBase::Logic::ResourcesLoot::ResourceLoot>())
        EXPECT_EQ(loot->resourcesService(), wallet);
    Frames(1);
    EXPECT_TRUE(rt.FindGameObjectsWithTag("Enemy").empty());
}
