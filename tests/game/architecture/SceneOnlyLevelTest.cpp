// The scene-only level: loaded headless through the level loader like any level, its parts
// running there, and loaded again with nothing of the first copy left listening.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

#include <cmath>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "PlayStart.h"
#include "content/sceneonly/SceneOnlyLevel.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/architecture/IStaticDataService.h"
#include "game/architecture/LoadLevelState.h"
#include "game/data/LevelStaticData.h"
#include "game/defence/GoldSystem.h"
#include "game/defence/ObjectiveService.h"
#include "game/defence/ObjectiveVisible.h"
#include "game/defence/PrefabSpawner.h"
#include "game/defence/Rotate.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerInsideCollider.h"
#include "game/enemies/EnemySpawnerScript.h"
#include "game/enemies/EnemyZombie.h"
#include "game/enemies/SpawnMarker.h"
#include "game/enemies/ZombieFactory.h"
#include "game/player/HeadBob.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/CanvasMain.h"
#include "game/weapons/Gun.h"

using namespace CodeBase;
using content::SceneOnlyLevel;
using engine::GameObject;

namespace {

constexpr const char* kLevel = SceneOnlyLevel::SceneName;

class SceneOnly : public ::testing::Test {
protected:
    void EnterLevel() {
        // As the screens' restart and next level do: time running again (the tutorial of the
        // level before may have stopped it), then the load.
        engine::Time::timeScale = 1.0f;
        game.machine()->Enter<Infrastructure::LoadLevelState, std::string>(kLevel);
        ASSERT_TRUE(
            game.RunUntil([&] { return game.InGameLoop() && engine::SceneManager::activeSceneName() == kLevel; }));
        // Space takes away the level's tutorial, which would stop the game once the curtain has gone.
        harness::DismissTutorial(*game.rt, 1.0f / 60.0f);
    }
    void SetUp() override {
        ASSERT_TRUE(game.BootToGameLoop());
        EnterLevel();
    }
    void Seconds(float s) { game.rt->RunFrames(static_cast<int>(std::lround(s * 60.0f)), 1.0f / 60.0f); }

    GameObject* Named(const std::string& name) const {
        for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    }
    engine::Text* HudLine(const char* name) const {
        engine::Transform* line = Named("SceneOnlyHud")->transform()->Find(name);
        return line ? line->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    int Sparks() const {
        int n = 0;
        for (auto* r : game.rt->FindObjectsOfType<engine::MeshRenderer>())
            if (r->gameObject()->name() == "Spark") ++n;
        return n;
    }

    // The stragglers the two older spawners have made, by the spawner they stand at.
    std::vector<GameObject*> StragglersAt(const glm::vec3& at) const {
        std::vector<GameObject*> found;
        for (GameObject* g : game.rt->FindGameObjectsWithTag("Enemy"))
            if (g->name() == "Straggler" && glm::distance(g->transform()->position(), at) < 0.01f) found.push_back(g);
        return found;
    }

    harness::Game game{"scene-only"};
    engine::LogCapture log;
};

TEST_F(SceneOnly, LoadsThroughTheLevelLoaderWithItsOwnRecordAndNoFailedStep) {
    EXPECT_EQ(log.Count("OnLoadedScene Only"), 1);
    EXPECT_FALSE(log.ContainsError("LoadLevelState"));
    EXPECT_FALSE(log.ContainsError("Scene Only"));
    auto* staticData =
        Infrastructure::DIService::dIContainer().Container->Resolve<Infrastructure::IStaticDataService>();
    const StaticData::LevelStaticData* record = staticData->ForLevel(kLevel);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(engine::SceneManager::HasScene(record->WinScreenLevelKey)) << record->WinScreenLevelKey;
    EXPECT_NE(record->WinScreenLevelKey, kLevel);
}

// The older gun stands in the player's hands and takes the player from the level's container,
// which the level load runs; it works from its first frame on.
TEST_F(SceneOnly, TheOlderGunGetsTheLevelsPlayerAndRunsEveryFrame) {
    auto* player = game.Find<Player::PlayerMain>();
    auto* gun = game.Find<Weapons::Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->transform()->IsChildOf(player->transform()));
    EXPECT_EQ(gun->GetPlayerMovement(), player->playerMovement);
    log.Clear();
    Seconds(0.5f);
    EXPECT_EQ(log.Count("Else,false"), 30);
}

TEST_F(SceneOnly, TheObjectiveShowsThePlayersDistanceAndGivesWayToTheNoticeOutOfView) {
    auto* service = game.Find<Logic::ResourcesLoot::ObjectiveService>();
    ASSERT_NE(service, nullptr);
    GameObject* label = service->objectiveText.get()->gameObject();
    GameObject* notice = HudLine("ObjectiveOffScreen")->gameObject();
    GameObject* player = game.Find<Player::PlayerMain>()->gameObject();
    Seconds(0.2f);
    const float d = glm::distance(player->transform()->position(), label->transform()->position());
    EXPECT_EQ(service->objectiveText.get()->text, std::to_string(static_cast<int>(d / 3.0f)) + " m");
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(notice->activeSelf());

    player->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    Seconds(0.2f);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(notice->activeSelf());
    player->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
    Seconds(0.2f);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(SceneOnly, TheTurntableTheBobbingSignTheSpawnerAndTheLookPostRun) {
    auto* rotate = game.Find<Rotate>();
    auto* bob = game.Find<Player::HeadBob>();
    ASSERT_NE(rotate, nullptr);
    ASSERT_NE(bob, nullptr);
    ASSERT_NE(game.Find<PrefabSpawner>(), nullptr);
    const glm::vec3 forward = rotate->transform()->forward();
    GameObject* board = bob->joint.get();
    const glm::vec3 rest = board->transform()->localPosition();
    const int sparks = Sparks();
    Seconds(1.5f);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(forward, rotate->transform()->forward()))), 30.0f, 0.5f);
    EXPECT_NE(board->transform()->localPosition(), rest);
    // One a second: one or two more in a second and a half, by where in its second the loop is.
    EXPECT_GE(Sparks(), sparks + 1);
    EXPECT_LE(Sparks(), sparks + 2);
    Seconds(12.0f);
    EXPECT_GE(Sparks(), 10);
    EXPECT_LE(Sparks(), 11);
    // Without a touch screen the stand-alone look turns nothing.
    auto* look = game.Find<Player::MouseLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->GetPitch(), 0.0f);
}

// A target dummy's death feeds the older counter and its line on the level's HUD.
TEST_F(SceneOnly, ADummysDeathShowsOnTheOlderGoldCounter) {
    auto* gold = game.Find<Logic::z_Old::GoldSystem>();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(HudLine("OldGold")->text, "Old gold: 0");
    Enemy::EnemyHealth* dummy = game.Find<Enemy::EnemyHealth>();
    ASSERT_NE(dummy, nullptr);
    const int worth = dummy->goldAmount;
    dummy->TakeDamage(1000.0f);
    dummy->TakeDamage(1000.0f);
    Seconds(0.1f);
    EXPECT_EQ(gold->GetGoldAmount(), worth);
    EXPECT_EQ(HudLine("OldGold")->text, "Old gold: " + std::to_string(worth));
}

// Loading the level again replaces every part: the old counter no longer hears deaths, and the new
// gun has the new player.
TEST_F(SceneOnly, LoadedAgainItStartsAfreshWithNothingOfTheOldCopyListening) {
    const int listeners = Enemy::EnemyHealth::OnDead.SubscriberCount();
    EnterLevel();
    EXPECT_EQ(Enemy::EnemyHealth::OnDead.SubscriberCount(), listeners);
    auto* player = game.Find<Player::PlayerMain>();
    EXPECT_EQ(game.Find<Weapons::Gun>()->GetPlayerMovement(), player->playerMovement);
    Enemy::EnemyHealth* dummy = game.Find<Enemy::EnemyHealth>();
    const int worth = dummy->goldAmount;
    dummy->TakeDamage(1000.0f);
    Seconds(0.1f);
    EXPECT_EQ(game.Find<Logic::z_Old::GoldSystem>()->GetGoldAmount(), worth);
    EXPECT_FALSE(log.ContainsError("LoadLevelState"));
}

}  // namespace

namespace {

// The counter's label counts what carries the tag; each interval spawner makes a straggler at its
// own place once per its interval, and each straggler leaves after its lifetime, so a long run
// holds a bounded few.
TEST_F(SceneOnly, TheOlderSpawnersMakeStragglersThatTheCounterCountsAndThatLeaveAgain) {
    auto* counter = game.Find<PellinCode::EnemyCounter>();
    auto* script = game.Find<PellinCode::EnemySpawnerScript>();
    auto* inside = game.Find<PellinCode::EnemySpawnerInsideCollider>();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(script, nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(counter->enemyCountText.get(), HudLine("EnemyCount"));
    EXPECT_NE(inside->GetComponent<engine::BoxCollider>(), nullptr) << "the spawner stands inside its collider";
    const glm::vec3 open = script->transform()->position();
    const glm::vec3 pen = inside->transform()->position();
    EXPECT_GT(glm::distance(open, pen), 2.0f);

    const auto counted = [&] { return "Enemies : " + std::to_string(game.rt->FindGameObjectsWithTag("Enemy").size()); };
    // Both started with the level; times from the open spawner's first straggler, 3.5 s in (the
    // tutorial holds time for a while at the start, so the level's own clock is not the test's).
    ASSERT_TRUE(game.RunUntil([&] { return !StragglersAt(open).empty(); }, 300));
    EXPECT_EQ(StragglersAt(pen).size(), 0u);
    const struct {
        float after;
        std::size_t open, pen;
    } checks[] = {
        {1.4f, 1, 0},
        {1.6f, 1, 1},
        {3.4f, 1, 1},
        {3.6f, 2, 1},
        {6.9f, 2, 2},
        {7.1f, 3, 2},
        // The first one leaves 8 s after it came.
        {7.9f, 3, 2},
        {8.1f, 2, 2},
    };
    float now = 0.0f;
    for (const auto& c : checks) {
        SCOPED_TRACE(c.after);
        Seconds(c.after - now);
        now = c.after;
        EXPECT_EQ(StragglersAt(open).size(), c.open);
        EXPECT_EQ(StragglersAt(pen).size(), c.pen);
        EXPECT_EQ(HudLine("EnemyCount")->text, counted());
    }
    std::size_t most = 0;
    for (int i = 0; i < 60; ++i) {
        Seconds(1.0f);
        most = std::max(most, StragglersAt(open).size() + StragglersAt(pen).size());
    }
    EXPECT_LE(most, 5u) << "8 s lifetimes at 3.5 s and 5 s intervals";
    EXPECT_GE(StragglersAt(open).size(), 2u) << "still making them";
}

// The HUD's button is bound to the factory's CreateZombie: a click makes a plain zombie on the
// spawn marker, which stands idle and is counted.
TEST_F(SceneOnly, TheFactorysButtonMakesAZombieOnTheSpawnMarker) {
    auto* factory = game.Find<Enemy::Spawners::ZombieFactory>();
    auto* marker = game.Find<Logic::EnemySpawners::SpawnMarker>();
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_GT(marker->Size, 0.0f);
    GameObject* button = Named("SceneOnlyHud")->transform()->Find(SceneOnlyLevel::FactoryButton)->gameObject();
    ASSERT_NE(button, nullptr);
    const auto zombies = [&] { return game.rt->FindObjectsOfType<Enemy::EnemyZombie>().size(); };
    Seconds(0.2f);
    const std::size_t before = zombies();
    log.Clear();
    for (int click = 1; click <= 2; ++click) {
        button->GetComponent<engine::Button>()->Press();
        Seconds(0.5f);
        EXPECT_EQ(zombies(), before + click);
    }
    EXPECT_EQ(log.Count("stands idle"), 2);
    EXPECT_EQ(factory->zombiePrefab.path(), factory->zombieDefPrefab_01.path());
    int onMarker = 0;
    for (auto* z : game.rt->FindObjectsOfType<Enemy::EnemyZombie>())
        if (glm::distance(z->transform()->position(), marker->transform()->position()) < 0.3f) ++onMarker;
    EXPECT_EQ(onMarker, 2) << "made at the factory, which stands on the marker";
    EXPECT_EQ(HudLine("EnemyCount")->text,
              "Enemies : " + std::to_string(game.rt->FindGameObjectsWithTag("Enemy").size()));
}

// No line or button of the level's own HUD overlaps another, nor any piece of the level's HUD
// (the bus's bar and its caption, the wave panel and banner, the counters, the pause button); it
// draws under the level canvas, so the tutorial and every other screen cover it.
TEST_F(SceneOnly, TheLevelsOwnHudOverlapsNothing) {
    Seconds(0.1f);
    const engine::Canvas* levelCanvas = nullptr;
    for (auto* canvas : game.rt->FindObjectsOfType<engine::Canvas>())
        if (canvas->GetComponent<CodeBase::UI::CanvasMain>()) levelCanvas = canvas;
    ASSERT_NE(levelCanvas, nullptr);
    EXPECT_LT(Named("SceneOnlyHud")->GetComponent<engine::Canvas>()->sortOrder, levelCanvas->sortOrder);
    const auto overlap = [](const engine::UIRect& a, const engine::UIRect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    };
    struct Piece {
        std::string name;
        engine::UIRect rect;
    };
    std::vector<Piece> own, level;
    engine::Transform* hud = Named("SceneOnlyHud")->transform();
    for (int i = 0; i < hud->childCount(); ++i)
        own.push_back({hud->GetChild(i)->gameObject()->name(),
                       hud->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>()->canvasRect()});
    ASSERT_GE(own.size(), 4u);
    for (const char* name : {"BusHPBar", "Caption", "WaveInfoPanel", "WaveNotification", "GoldPanel", "SparePartsPanel",
                             "PauseButton", "StartWaveButton", "AmmoPanel", "PlayerHealth"}) {
        for (auto* rect : game.rt->FindObjectsOfType<engine::RectTransform>(true)) {
            const std::string path = rect->transform()->parent() ? rect->transform()->parent()->gameObject()->name() +
                                                                       "/" + rect->gameObject()->name()
                                                                 : rect->gameObject()->name();
            if (rect->gameObject()->name() == name || path == name) level.push_back({name, rect->canvasRect()});
        }
    }
    EXPECT_GE(level.size(), 8u);
    for (std::size_t i = 0; i < own.size(); ++i) {
        for (std::size_t j = i + 1; j < own.size(); ++j)
            EXPECT_FALSE(overlap(own[i].rect, own[j].rect)) << own[i].name << " on " << own[j].name;
        for (const auto& l : level) EXPECT_FALSE(overlap(own[i].rect, l.rect)) << own[i].name << " on " << l.name;
    }
}

}  // namespace
