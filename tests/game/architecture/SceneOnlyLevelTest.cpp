// The scene-only level: loaded headless through the level loader like any level, its parts
// running there, and loaded again with nothing of the first copy left listening.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

#include <cmath>
#include <string>

#include "GameHarness.h"
#include "PlayStart.h"
#include "content/sceneonly/SceneOnlyLevel.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/architecture/IStaticDataService.h"
#include "game/architecture/LoadLevelState.h"
#include "game/data/LevelStaticData.h"
#include "game/defence/GoldSystem.h"
#include "game/defence/ObjectiveService.h"
#include "game/defence/ObjectiveVisible.h"
#include "game/defence/PrefabSpawner.h"
#include "game/defence/Rotate.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/HeadBob.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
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
