// The two streets: each loads headless to the game loop with its spawn points, its wave table,
// its obstacles and its zones; a wave table that cannot be used is logged and the level still
// loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/WaveTableText.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/SaveTrigger.h"
#include "game/defence/AmmoShop.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/CSVReader.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/player/PlayerMain.h"

using namespace CodeBase;
using Infrastructure::GameLayers;
namespace fs = std::filesystem;

namespace {

bool EnterLevel(harness::Game& game, const std::string& scene) {
    if (!game.BootToGameLoop()) return false;
    if (engine::SceneManager::activeSceneName() != scene)
        game.machine()->Enter<Infrastructure::LoadLevelState, std::string>(scene);
    return game.RunUntil([&] { return game.InGameLoop() && engine::SceneManager::activeSceneName() == scene; });
}

glm::vec3 Flat(glm::vec3 p) {
    return {p.x, 0.0f, p.z};
}

// Whether the mesh has a polygon right at `p` (the search gives the nearest point of any polygon
// whose bounds reach the box, which may lie well away from it).
bool Walkable(const engine::NavigationSystem& nav, const glm::vec3& p) {
    glm::vec3 n;
    return nav.navMesh()->SamplePosition(p, {0.3f, 0.5f, 0.3f}, &n) && glm::length(Flat(n - p)) < 0.3f &&
           std::fabs(n.y - p.y) < 0.5f;
}

struct StreetCase {
    const char* scene;
    int spawnPoints;
    int firstWave;  // zombies in "Wave: 1" of the level's table
    // Where the towers and the turret gun stand on the ground, behind the bus's tail.
    glm::vec3 towerA, towerB, turretGun;
};
const StreetCase kStreets[] = {
    {"Level 1", 4, 3, {-3.0f, 0.0f, -5.0f}, {3.5f, 0.0f, -4.0f}, {-2.15f, 0.0f, -4.15f}},
    // The bus turned by 30 degrees turns them with it.
    {"Level 2", 6, 6, {-8.0981f, 0.0f, -1.5622f}, {-1.9689f, 0.0f, -3.9462f}, {-6.9370f, 0.0f, -1.2511f}},
};

}  // namespace

TEST(LevelStreet, EachStreetLoadsWithItsSpawnPointsBusZonesAndCrowd) {
    for (const auto& c : kStreets) {
        SCOPED_TRACE(c.scene);
        engine::LogCapture log;
        harness::Game game(std::string("street-") + c.scene);
        ASSERT_TRUE(EnterLevel(game, c.scene));
        for (const auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;

        auto* nav = game.rt->GetSystem<engine::NavigationSystem>();
        ASSERT_NE(nav->navMesh(), nullptr);
        EXPECT_EQ(nav->crowdCapacity(), 512);
        auto* bus = game.Find<Logic::SurvivorBus::SurvivorBusMain>();
        auto* player = game.Find<Player::PlayerMain>();
        ASSERT_NE(bus, nullptr);
        ASSERT_NE(player, nullptr);
        const glm::vec3 busAt = bus->transform()->position();
        EXPECT_LT(glm::length(Flat(player->transform()->position() - busAt)), 20.0f) << "the player starts by the bus";
        // Beside the bus, on the side away from its zombies' way in.
        const glm::vec3 besideBus = busAt + bus->transform()->rotation() * glm::vec3(-3.0f, 0.0f, 0.0f);

        const auto spawners = game.rt->FindGameObjectsWithTag("ZombieSpawner");
        EXPECT_EQ(static_cast<int>(spawners.size()), c.spawnPoints);
        for (auto* s : spawners) {
            const glm::vec3 p = s->transform()->position();
            SCOPED_TRACE(::testing::Message() << "spawn point " << p.x << " " << p.z);
            EXPECT_TRUE(s->components().empty()) << "an empty object";
            EXPECT_GT(glm::length(Flat(p - busAt)), 35.0f) << "at the street's edge";
            glm::vec3 onMesh;
            ASSERT_TRUE(nav->navMesh()->SamplePosition(p, {0.5f, 1.0f, 0.5f}, &onMesh));
            std::vector<glm::vec3> corners;
            EXPECT_EQ(nav->navMesh()->CalculatePath(onMesh, Flat(player->transform()->position()), corners),
                      engine::NavMeshPathStatus::Complete);
            EXPECT_EQ(nav->navMesh()->CalculatePath(onMesh, besideBus, corners), engine::NavMeshPathStatus::Complete);
            // A random offset of the wave manager's width around the point stays on the mesh.
            for (glm::vec3 d : {glm::vec3(2, 0, 2), glm::vec3(-2, 0, 2), glm::vec3(2, 0, -2), glm::vec3(-2, 0, -2)})
                EXPECT_TRUE(Walkable(*nav, p + d)) << d.x << " " << d.z;
        }

        // The shop's zone beside the bus, on the zone layer; the shop was handed the level's gold.
        auto* shop = bus->AmmoShop;
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->gameObject()->layer(), GameLayers::PlayerZone);
        EXPECT_TRUE(shop->GetComponent<engine::BoxCollider>()->isTrigger());
        EXPECT_LT(glm::length(Flat(shop->transform()->position() - busAt)), 5.0f);
        EXPECT_TRUE(shop->IsStarted());
        EXPECT_EQ(shop->GetGoldResource(), game.Find<Logic::ResourcesLoot::ResourcesService>()->GetGoldResource());
        EXPECT_EQ(shop->GetInventory(), player->GetInventory());
        EXPECT_EQ(game.Find<SaveTrigger>()->gameObject()->layer(), GameLayers::PlayerZone);
        EXPECT_EQ(bus->HealthSystem->gameObject()->layer(), GameLayers::Bus);
        EXPECT_TRUE(bus->HealthSystem->IsFullHealth());

        for (auto [name, at] : {std::pair{"DefenseTowerA", c.towerA}, std::pair{"DefenseTowerB", c.towerB},
                                std::pair{"TurretGun", c.turretGun}}) {
            SCOPED_TRACE(name);
            auto* placed = game.rt->FindGameObject(name);
            ASSERT_NE(placed, nullptr);
            EXPECT_LT(glm::distance(placed->transform()->position(), at), 1e-3f);
        }

        // The table was read into the reader before the phases, and the first wave is out.
        const content::LevelLayout layout =
            std::string(c.scene) == "Level 1" ? content::Level1Layout() : content::Level2Layout();
        auto* hub = game.Find<Infrastructure::LevelServices>();
        const auto& cells = hub->CsvReader->GetCSVData();
        EXPECT_NE(std::find(cells.begin(), cells.end(), "Wave: 1"), cells.end());
        EXPECT_NE(std::find(cells.begin(), cells.end(), "Wave: 5"), cells.end());
        auto* waves = hub->EnemySpawnerManager;
        EXPECT_EQ(waves->GetWaveName(), "Wave: 1");
        EXPECT_EQ(waves->GetEnemyAmount(), c.firstWave);
        EXPECT_EQ(nav->agentCount(), c.firstWave) << "every zombie of the wave on the mesh";
        EXPECT_EQ(waves->randomSpawnX, layout.randomSpawnX);
        EXPECT_EQ(waves->randomSpawnZ, layout.randomSpawnZ);
        EXPECT_EQ(waves->endAllWaveTimeCounter, layout.endAllWaveTimeCounter);
        EXPECT_EQ(waves->nextWaveBecameTime, layout.nextWaveBecameTime);
    }
}

// Buildings and wrecks are solid for the guns' rays and cut out of the mesh, roofs included.
TEST(LevelStreet, BuildingsAndWrecksStopShotsAndAreNotWalkedOn) {
    for (const auto& c : kStreets) {
        SCOPED_TRACE(c.scene);
        harness::Game game(std::string("solid-") + c.scene);
        ASSERT_TRUE(EnterLevel(game, c.scene));
        auto* nav = game.rt->GetSystem<engine::NavigationSystem>();
        int buildings = 0, wrecks = 0;
        for (auto* box : game.rt->FindObjectsOfType<engine::BoxCollider>()) {
            const std::string& name = box->gameObject()->name();
            // A wreck's highest part is its cabin.
            if (name != "Building" && name != "Cabin") continue;
            (name == "Building" ? buildings : wrecks) += 1;
            SCOPED_TRACE(name);
            EXPECT_EQ(box->gameObject()->layer(), GameLayers::Obstacle);
            const glm::vec3 center = box->transform()->position();
            const float top = center.y + box->transform()->lossyScale().y / 2;
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(center + glm::vec3(0, top + 5.0f, 0), {0, -1, 0}, hit, 100.0f,
                                                 engine::LayerMask::Of(GameLayers::Obstacle)));
            EXPECT_NEAR(hit.point.y, top, 0.05f);
            EXPECT_FALSE(Walkable(*nav, {center.x, top, center.z})) << "a roof to walk on";
            EXPECT_FALSE(Walkable(*nav, {center.x, 0.0f, center.z})) << "a floor inside";
        }
        EXPECT_GE(buildings, 8);
        EXPECT_GE(wrecks, 4);
    }
}

// The zones answer the player's layer only: a zombie's body walking through the save zone saves
// nothing; the player's does.
TEST(LevelStreet, OnlyThePlayerReachesTheZones) {
    harness::Game game("zones");
    ASSERT_TRUE(EnterLevel(game, "Level 1"));
    auto* zone = game.Find<SaveTrigger>();
    ASSERT_NE(zone, nullptr);
    engine::Ref<SaveTrigger> zoneRef = zone;
    auto body = [&](const char* name, int layer) {
        auto* g = engine::GameObject::Create(name);
        g->SetLayer(layer);
        g->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        g->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        g->transform()->SetPosition(zone->transform()->position());
        return g;
    };
    for (int layer : {GameLayers::Enemy, GameLayers::Ground, GameLayers::Bus, GameLayers::Obstacle, 0}) {
        SCOPED_TRACE(layer);
        engine::Object::Destroy(body("Intruder", layer));
        game.rt->RunFrames(3);
        EXPECT_TRUE(zoneRef);
        EXPECT_TRUE(engine::PlayerPrefs::GetString("Progress").empty());
    }
    body("Player", GameLayers::Player);
    game.rt->RunFrames(3);
    EXPECT_FALSE(zoneRef);
    EXPECT_FALSE(engine::PlayerPrefs::GetString("Progress").empty());
}

namespace {

// The counts of every wave of a table, in wave order, read the way the game reads them.
std::vector<std::vector<int>> Waves(const std::string& text) {
    std::vector<std::string> cells;
    std::string cell;
    for (char ch : text + "\n") {
        if (ch == ';' || ch == '\n') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += ch;
        }
    }
    std::vector<std::vector<int>> waves;
    for (int n = 1;; ++n) {
        auto it = std::find(cells.begin(), cells.end(), "Wave: " + std::to_string(n));
        if (it == cells.end()) return waves;
        std::vector<int> counts;
        for (int t = 1; t <= 12; ++t) counts.push_back(std::stoi(*(it + t)));
        waves.push_back(counts);
    }
}

int Sum(const std::vector<int>& v) {
    int s = 0;
    for (int x : v) s += x;
    return s;
}

}  // namespace

// Level 1 grows from plain zombies to firemen over at least five waves; Level 2 is harder.
TEST(LevelStreet, TheWaveTablesGrowAndTheSecondIsHarder) {
    engine::Resources::SetRoot(SB_ASSET_DIR);
    engine::LogCapture log;
    const auto one = Waves(content::LoadWaveTable(content::Level1Layout().waveTable));
    const auto two = Waves(content::LoadWaveTable(content::Level2Layout().waveTable));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(log.Count("Wave table"), 0);
    ASSERT_GE(one.size(), 5u);
    ASSERT_GT(two.size(), one.size());
    // Wave 1: plain zombies only (the first three types); the last wave has firemen (the last three).
    for (int t = 3; t < 12; ++t) EXPECT_EQ(one.front()[t], 0) << t;
    EXPECT_GT(one.back()[9] + one.back()[10] + one.back()[11], 0);
    for (std::size_t w = 1; w < one.size(); ++w) EXPECT_GT(Sum(one[w]), Sum(one[w - 1])) << "wave " << w + 1;
    for (std::size_t w = 1; w < two.size(); ++w) EXPECT_GT(Sum(two[w]), Sum(two[w - 1])) << "wave " << w + 1;
    for (std::size_t w = 0; w < one.size(); ++w) EXPECT_GT(Sum(two[w]), Sum(one[w])) << "wave " << w + 1;
    EXPECT_EQ(content::Level1Layout().waveTable, "Waves/Level1.csv");
    EXPECT_EQ(content::Level2Layout().waveTable, "Waves/Level2.csv");
    engine::Resources::ResetRoot();
}

namespace {

struct TableCase {
    const char* what;
    std::string text;
    bool handedOn;                      // the text reaches the reader as it is
    std::vector<std::string> messages;  // in the log, each naming the file
};

}  // namespace

TEST(LevelStreet, AWaveTableThatCannotBeUsedIsLoggedNeverAStop) {
    const std::string counts = ";1;0;0;0;0;0;0;0;0;0;0;0";
    const TableCase cases[] = {
        {"a good table with carriage returns",
         "Wave;a\r\nWave: 1" + counts + "\r\nWave: 2" + counts + "\r\n",
         true,
         {}},
        {"no first wave", "Wave: 2" + counts, true, {"no \"Wave: 1\": the level has no waves"}},
        {"a short wave", "Wave: 1;1;2;3", true, {"wave 1 has fewer than 12 counts"}},
        {"a count that is not a number",
         "Wave: 1;1;x;0;0;0;0;0;0;0;0;0;0",
         true,
         {"wave 1: count 2 \"x\" is not an integer"}},
        {"a count beyond any crowd",
         "Wave: 1;5000;0;0;0;0;0;0;0;0;0;0;0",
         true,
         {"wave 1: count 1 is 5000, more than 1000"}},
        {"a wave after a gap",
         "Wave: 1" + counts + "\nWave: 3" + counts,
         true,
         {"wave 3 comes after the gap behind wave 1 and is never played"}},
        {"not text", std::string("Wave: 1;\0\0\0", 11), false, {"is not text: the level has no waves"}},
        {"far too large", std::string(300 * 1024, ';'), false, {"is larger than 262144 bytes"}},
    };
    auto root = harness::FreshDir("tables");
    engine::Resources::SetRoot(root);
    fs::create_directories(root / "Waves");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(root / "Waves" / "Test.csv", std::ios::binary) << c.text;
        engine::LogCapture log;
        const std::string text = content::LoadWaveTable("Waves/Test.csv");
        EXPECT_EQ(text, c.handedOn ? c.text : std::string());
        for (const auto& m : c.messages) EXPECT_TRUE(log.Contains("Wave table Waves/Test.csv") && log.Contains(m)) << m;
        if (c.messages.empty()) {
            EXPECT_EQ(log.Entries().size(), 0u);
        }
    }
    {
        SCOPED_TRACE("missing");
        engine::LogCapture log;
        EXPECT_EQ(content::LoadWaveTable("Waves/Nothing.csv"), "");
        EXPECT_TRUE(log.ContainsError("Wave table Waves/Nothing.csv could not be read"));
    }
    engine::Resources::ResetRoot();
    fs::remove_all(root);
}

// The level's content reads its table as the level is built: a file gone or broken is an error
// in the log, and the level is played without it.
TEST(LevelStreet, ALevelWhoseTableIsGoneOrBrokenStillLoads) {
    const struct {
        const char* what;
        bool remove;
        const char* text;
        const char* message;
    } cases[] = {
        {"gone", true, "", "Wave table Waves/Level1.csv could not be read"},
        {"broken", false, "Wave: 1;lots", "Wave table Waves/Level1.csv: wave 1 has fewer than 12 counts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = harness::FreshDir("assets");
        fs::copy(SB_ASSET_DIR, root, fs::copy_options::recursive);
        if (c.remove) fs::remove(root / "Waves" / "Level1.csv");
        else std::ofstream(root / "Waves" / "Level1.csv", std::ios::binary) << c.text;
        engine::LogCapture log;
        {
            harness::Game game(std::string("table-") + c.what, [&] { engine::Resources::SetRoot(root); });
            ASSERT_TRUE(EnterLevel(game, "Level 1"));
            EXPECT_TRUE(log.ContainsError(c.message));
            EXPECT_EQ(game.Find<Infrastructure::LevelServices>()->EnemySpawnerManager->GetEnemyAmount(), 0);
            game.rt->RunFrames(90);  // the curtain's fade
            EXPECT_TRUE(game.InGameLoop());
            EXPECT_FALSE(game.Find<Infrastructure::LoadingCurtain>()->gameObject()->activeSelf());
        }
        fs::remove_all(root);
    }
}
