// The scene-only makers: the interval spawners, the enemy counter label and the older zombie
// factory, each in a small scene of the test's own.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EnemyWorld.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyHPBarUI.h"
#include "game/enemies/EnemyRagdoll.h"
#include "game/enemies/EnemySpawnerInsideCollider.h"
#include "game/enemies/EnemySpawnerScript.h"
#include "game/enemies/ZombieFactory.h"

using namespace enemytest;
using CodeBase::Enemy::Spawners::ZombieFactory;
using CodeBase::PellinCode::EnemyCounter;
using CodeBase::PellinCode::EnemySpawnerInsideCollider;
using CodeBase::PellinCode::EnemySpawnerScript;
using engine::GameObject;

namespace {

constexpr float kStep = 0.25f;  // a frame length that adds up exactly

// Two plain templates to spawn, told apart by their tags.
void RegisterCrates() {
    engine::Template::Register("Test/Crate", [](GameObject& root) {
        root.SetName("Crate");
        root.SetTag("Crate");
    });
    engine::Template::Register("Test/Barrel", [](GameObject& root) {
        root.SetName("Barrel");
        root.SetTag("Barrel");
    });
}

// The two spawners behave alike; each case runs with both.
struct Spawner {
    const char* kind;
    engine::Component* component;
    engine::Template* prefab;
    float* interval;
};
Spawner AddSpawner(GameObject* g, bool insideCollider) {
    if (insideCollider) {
        auto* s = g->AddComponent<EnemySpawnerInsideCollider>();
        return {"EnemySpawnerInsideCollider", s, &s->spawnPrefab, &s->spawnerInterval};
    }
    auto* s = g->AddComponent<EnemySpawnerScript>();
    return {"EnemySpawnerScript", s, &s->spawnPrefab, &s->spawnerInterval};
}

class OlderSpawners : public EnemyWorld {
protected:
    OlderSpawners() { RegisterCrates(); }

    int Count(const std::string& tag) const { return static_cast<int>(rt.FindGameObjectsWithTag(tag).size()); }
    // Seconds of game time after the spawner's first frame at which each new "Crate" appeared;
    // `afterStart` runs once it has started.
    std::vector<float> Appearances(float seconds, const std::function<void()>& afterStart = {}) {
        std::vector<float> at;
        rt.Frame(kStep);  // the spawner starts
        if (afterStart) afterStart();
        const double start = engine::Time::time;
        int seen = Count("Crate");
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            rt.Frame(kStep);
            for (int n = Count("Crate"); seen < n; ++seen) at.push_back(static_cast<float>(engine::Time::time - start));
        }
        return at;
    }
};

}  // namespace

// With the default interval, one instance at 3.5, 7 and 10.5 s after the start, at the spawner's
// place of the moment and unturned; the chain is one routine however long it runs, and a time
// scale of 0 holds it.
TEST_F(OlderSpawners, MakeOneInstancePerIntervalFromAnIntervalAfterTheirStart) {
    for (bool insideCollider : {false, true}) {
        auto* g = GameObject::Create("Spawner");
        g->transform()->SetPositionAndRotation({4, 0, -2}, engine::Transform::FromEuler({0, 70, 0}));
        Spawner s = AddSpawner(g, insideCollider);
        EXPECT_FLOAT_EQ(*s.interval, 3.5f) << s.kind;
        *s.prefab = "Test/Crate";
        const int routinesBefore = rt.routineCount();

        EXPECT_EQ(Appearances(11.0f), (std::vector<float>{3.5f, 7.0f, 10.5f})) << s.kind;
        for (GameObject* crate : rt.FindGameObjectsWithTag("Crate")) {
            EXPECT_EQ(crate->transform()->position(), glm::vec3(4, 0, -2)) << s.kind;
            EXPECT_EQ(crate->transform()->rotation(), glm::quat(1, 0, 0, 0)) << s.kind;
        }

        g->transform()->SetPosition({-1, 2, 5});
        engine::Time::timeScale = 0.0f;
        rt.RunFrames(40, kStep);
        EXPECT_EQ(Count("Crate"), 3) << s.kind << ": held while the time stands still";
        engine::Time::timeScale = 1.0f;
        rt.RunFrames(11, kStep);
        EXPECT_EQ(Count("Crate"), 3) << s.kind;
        rt.Frame(kStep);
        EXPECT_EQ(Count("Crate"), 4) << s.kind << ": 14 s of game time, the wait going on where it stopped";
        EXPECT_EQ(rt.FindGameObjectsWithTag("Crate").back()->transform()->position(), glm::vec3(-1, 2, 5)) << s.kind;

        rt.RunFrames(14 * 20, kStep);
        EXPECT_EQ(Count("Crate"), 24) << s.kind;
        EXPECT_EQ(rt.routineCount() - routinesBefore, 1) << s.kind << ": the links never pile up";

        engine::Object::Destroy(g);
        for (GameObject* crate : rt.FindGameObjectsWithTag("Crate")) engine::Object::Destroy(crate);
        rt.RunFrames(20, kStep);
        EXPECT_EQ(Count("Crate"), 0) << s.kind << ": a destroyed spawner makes no more";
        EXPECT_EQ(rt.routineCount(), routinesBefore) << s.kind;
    }
}

// The interval and the template are taken once, when the spawner starts.
TEST_F(OlderSpawners, KeepTheIntervalAndTemplateTheyStartedWith) {
    for (bool insideCollider : {false, true}) {
        Spawner s = AddSpawner(GameObject::Create("Spawner"), insideCollider);
        *s.prefab = "Test/Crate";
        *s.interval = 2.0f;
        const auto at = Appearances(6.0f, [&s] {
            *s.prefab = "Test/Barrel";
            *s.interval = 0.5f;
        });
        EXPECT_EQ(at, (std::vector<float>{2.0f, 4.0f, 6.0f})) << s.kind;
        EXPECT_EQ(Count("Barrel"), 0) << s.kind;
        engine::Object::Destroy(s.component->gameObject());
        for (GameObject* crate : rt.FindGameObjectsWithTag("Crate")) engine::Object::Destroy(crate);
        rt.Frame(kStep);
    }
}

// An interval of no length would make instances without end in one frame: it is refused, with one
// error, and so is a template that cannot be made.
TEST_F(OlderSpawners, RefuseAnIntervalOfZeroOrLessAndATemplateThatIsNotThere) {
    struct Case {
        const char* what;
        float interval;
        const char* prefab;
    } cases[] = {
        {"zero", 0.0f, "Test/Crate"},
        {"negative", -3.5f, "Test/Crate"},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "Test/Crate"},
        {"endless", std::numeric_limits<float>::infinity(), "Test/Crate"},
        {"no template", 3.5f, ""},
        {"an unregistered template", 3.5f, "Test/Nothing"},
    };
    for (bool insideCollider : {false, true}) {
        for (const auto& c : cases) {
            Spawner s = AddSpawner(GameObject::Create("Spawner"), insideCollider);
            *s.prefab = c.prefab;
            *s.interval = c.interval;
            const int routinesBefore = rt.routineCount();
            engine::LogCapture log;
            rt.RunFrames(80, kStep);
            EXPECT_EQ(log.ErrorCount(), 1) << s.kind << ", " << c.what;
            EXPECT_EQ(Count("Crate"), 0) << s.kind << ", " << c.what;
            EXPECT_EQ(rt.routineCount(), routinesBefore) << s.kind << ", " << c.what;
            engine::Object::Destroy(s.component->gameObject());
            rt.Frame(kStep);
        }
    }
}

// The label counts the active objects tagged "Enemy" every frame.
TEST_F(OlderSpawners, TheCounterShowsTheActiveEnemiesEveryFrame) {
    auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();
    auto* counter = GameObject::Create("Counter")->AddComponent<EnemyCounter>();
    counter->enemyCountText = label;
    Frames(1);
    EXPECT_EQ(label->text, "Enemies : 0");

    std::vector<GameObject*> enemies;
    for (int i = 0; i < 3; ++i) {
        enemies.push_back(GameObject::Create("Enemy " + std::to_string(i)));
        enemies.back()->SetTag("Enemy");
    }
    auto* child = GameObject::Create("Rider", enemies[0]->transform());
    child->SetTag("Enemy");
    GameObject::Create("Bystander");
    Frames(1);
    EXPECT_EQ(label->text, "Enemies : 4");
    EXPECT_EQ(counter->Enemies().size(), 4u);

    enemies[1]->SetActive(false);
    engine::Object::Destroy(enemies[2]);
    Frames(1);
    Frames(1);
    EXPECT_EQ(label->text, "Enemies : 2");
    for (const auto& e : counter->Enemies()) EXPECT_TRUE(e);

    // A label that goes is reported once; the count goes on.
    engine::LogCapture log;
    engine::Object::Destroy(label->gameObject());
    Frames(10);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(counter->Enemies().size(), 2u);
}

namespace {

class OldFactory : public OlderSpawners {
protected:
    OldFactory() {
        RunContext();
        auto* g = GameObject::Create("Factory");
        g->transform()->SetPositionAndRotation({3, 0, 4}, engine::Transform::FromEuler({0, 90, 0}));
        zombieFactory = g->AddComponent<ZombieFactory>();
        engine::Template* fields[] = {
            &zombieFactory->zombieDefPrefab_01, &zombieFactory->zombieDefPrefab_02, &zombieFactory->zombieDefPrefab_03,
            &zombieFactory->zSoldier_01,        &zombieFactory->zSoldier_02,        &zombieFactory->zSoldier_03,
            &zombieFactory->zBuilder_01,        &zombieFactory->zBuilder_02,        &zombieFactory->zBuilder_03,
            &zombieFactory->fireman_01,         &zombieFactory->fireman_02,         &zombieFactory->fireman_03,
        };
        for (int t = 0; t < 12; ++t) *fields[t] = content::enemies::ZombiePath(static_cast<ZombieType>(t));
    }
    ZombieFactory* zombieFactory = nullptr;
};

}  // namespace

// Each type makes its own template's zombie at the factory's place, unturned however the factory
// stands, and becomes the chosen template.
TEST_F(OldFactory, MakesEachTypesZombieAtItsPlace) {
    for (const auto& [type, name] : CodeBase::Data::EnumNames<ZombieType>::entries) {
        EnemyZombie* z = zombieFactory->CreateZombie(type);
        ASSERT_NE(z, nullptr) << name;
        EXPECT_EQ(z->gameObject()->name(), name);
        EXPECT_EQ(zombieFactory->zombiePrefab.path(), content::enemies::ZombiePath(type));
        EXPECT_EQ(z->transform()->position(), glm::vec3(3, 0, 4)) << name;
        EXPECT_EQ(z->transform()->rotation(), glm::quat(1, 0, 0, 0)) << name;
    }
}

// A value outside the twelve types repeats the last known one, with its log line; before any known
// one there is nothing to repeat, and it is refused with an error instead of making nothing.
TEST_F(OldFactory, AnUnknownTypeRepeatsTheLastKnownOneOrIsRefused) {
    const auto unknown = static_cast<ZombieType>(12);
    {
        engine::LogCapture log;
        EXPECT_EQ(zombieFactory->CreateZombie(unknown), nullptr);
        EXPECT_EQ(log.Count("Not found this ZombieType"), 1);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(Count("Enemy"), 0);
    }
    ASSERT_NE(zombieFactory->CreateZombie(ZombieType::fireman_02), nullptr);
    engine::LogCapture log;
    EnemyZombie* again = zombieFactory->CreateZombie(static_cast<ZombieType>(-1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name(), "fireman_02");
    EXPECT_EQ(log.Count("Not found this ZombieType"), 1);
    Frames(1);
    EXPECT_EQ(Count("Enemy"), 2);

    // A type whose template was never set has nothing to make either.
    zombieFactory->zSoldier_01 = engine::Template();
    EXPECT_EQ(zombieFactory->CreateZombie(ZombieType::zSoldier_01), nullptr);
    EXPECT_EQ(zombieFactory->CreateZombie(unknown), nullptr) << "the empty choice holds";
}

// Nothing constructs the factory's zombies: each says so once and stands where it was made, with
// the player in reach, instead of failing frame after frame; it still dies as a zombie does.
TEST_F(OldFactory, ItsUnconstructedZombieIdlesWithOneError) {
    playerHealth->currentHealth = 100.0f;
    player->transform()->SetPosition({3.5f, 1.0f, 4.5f});
    engine::LogCapture log;
    EnemyZombie* z = zombieFactory->CreateZombie(ZombieType::zombieDef_01);  // a player chaser
    ASSERT_NE(z, nullptr);
    Frames(240);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Entries().at(0).text.find("zombieDef_01") != std::string::npos) << log.Entries().at(0).text;
    EXPECT_EQ(z->transform()->position(), glm::vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(playerHealth->currentHealth, 100.0f);
    EXPECT_FALSE(z->EnemyHpBarUI->gameObject()->activeSelf());

    Kill(z);
    EXPECT_EQ(rt.FindObjectsOfType<CodeBase::Enemy::EnemyRagdoll>().size(), 1u);
    Frames(1);
    EXPECT_EQ(log.ErrorCount(), 1);
}
