// Level loading: the phase order over the main objects, restarts, saving at a zone, refused loads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/player/PlayerContent.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/IFinderService.h"
#include "game/architecture/IPersistentProgressService.h"
#include "game/architecture/ISaveLoadService.h"
#include "game/architecture/LevelPresenters.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/SaveTrigger.h"
#include "game/architecture/SceneLoader.h"
#include "game/data/PlayerProgress.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/LoseGameManager.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/CSVReader.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/player/PlayerMain.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/NotificationPanel.h"
#include "game/ui/UIActive.h"
#include "game/weapons/ActionPanel.h"
#include "GameHarness.h"
#include "tests/support/FileSizeLimit.h"

using namespace CodeBase;
using Infrastructure::DIService;
using Infrastructure::LoadLevelState;
using Logic::ResourcesLoot::ResourcesId;
using Logic::ResourcesLoot::ResourcesService;

namespace {

// Writes every phase it gets, with its tag and its instance, into one trace.
class Recorder : public engine::Component,
                 public Infrastructure::IInitializable,
                 public Infrastructure::ISavedProgress,
                 public Infrastructure::IStartable {
public:
    std::string tag;
    // One list shared by the recorders of all scenes. It outlives the objects that write to it, so
    // a test can still read it after a restart has destroyed them. It also keeps entries from
    // earlier tests in the process, which is why a test clears it just before the load it
    // measures.
    static std::vector<std::string>& Trace() {
        static std::vector<std::string> trace;
        return trace;
    }
    void InitNSubscribes() override { Trace().push_back("init " + tag); }
    void LoadProgress(Data::PlayerProgress&) override { Trace().push_back("read " + tag); }
    // No expected trace holds a "write" entry, so a save that ran during a level load would show
    // up as a mismatch.
    void UpdateProgress(Data::PlayerProgress&) override { Trace().push_back("write " + tag); }
    void StartOnLoaded() override { Trace().push_back("start " + tag); }
};

constexpr const char* kProbe = "Probe Level";

// The tag is set after the component is attached, so it would still be empty in anything that ran
// during AddComponent. The phases come later, once the scene is built.
Recorder* Record(engine::GameObject* on, const std::string& tag) {
    auto* r = on->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}

// The five main objects with a recorder on each; the overlay root lies inside the canvas, and
// one recorder sits on an inactive object.
void BuildProbe(engine::Scene&) {
    using engine::GameObject;
    auto* player = content::player::AddPlayer(nullptr, {0.0f, 1.0f, 0.0f});
    Record(player, "player");
    // The recorder is attached first and the object switched off afterwards. If a phase ever
    // reached inactive objects, "hidden" would turn up in the trace.
    auto* hidden = GameObject::Create("Hidden", player->transform());
    Record(hidden, "hidden");
    hidden->SetActive(false);

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::CanvasMain>();
    Record(canvas, "canvas");
    // As a child of the canvas and a main object itself, the overlay is reached on two walks: once
    // below the canvas and once as its own root.
    auto* overlay = GameObject::Create("Overlay", canvas->transform());
    overlay->AddComponent<UI::UIActive>();
    Record(overlay, "overlay");

    auto* hubObject = GameObject::Create("LevelServices");
    auto* hub = hubObject->AddComponent<Infrastructure::LevelServices>();
    Record(hubObject, "hub");
    // The level's services hang below the hub object but carry no recorder, so the hub adds a
    // single entry per phase to the trace.
    auto child = [&](const char* name) { return GameObject::Create(name, hubObject->transform()); };
    hub->ResourcesService = child("Wallet")->AddComponent<ResourcesService>();
    hub->LoseGameManager = child("Lose")->AddComponent<Logic::LoseGameManager>();
    hub->ActionPanel = child("ActionPanel")->AddComponent<Weapons::ActionPanel>();
    hub->NotificationPanel = child("Notes")->AddComponent<UI::NotificationPanel>();
    hub->CsvReader = child("Csv")->AddComponent<Logic::CSVReader>();
    hub->EnemySpawnerManager = child("Waves")->AddComponent<Enemy::Spawners::EnemySpawnerManager>();
    hub->DamageIndicator = child("Damage")->AddComponent<UI::DamageIndicator>();

    auto* bus = GameObject::Create("Bus");
    bus->AddComponent<Logic::SurvivorBus::SurvivorBusMain>();
    Record(bus, "bus");

    // The installer has to be handed to the scene context as well as attached; the tests then
    // expect LocalDiContainer::Instance to be set and its container to resolve the scene's wallet.
    auto* context = GameObject::Create("Context");
    auto* sc = context->AddComponent<engine::di::SceneContext>();
    sc->AddInstaller(context->AddComponent<Infrastructure::LocalDiContainer>());
}

// Puts the phase in front of each tag and keeps the order: "init" with {"player", "bus"} gives
// {"init player", "init bus"}, the same form the recorders write.
std::vector<std::string> Phase(const std::string& phase, const std::vector<std::string>& tags) {
    std::vector<std::string> out;
    for (const auto& t : tags) out.push_back(phase + " " + t);
    return out;
}

Data::PlayerProgress* Progress() {
    return DIService::dIContainer().Container->Resolve<Infrastructure::IPersistentProgressService>()->Progress();
}

// Returns void because ASSERT_TRUE needs it. A failed wait therefore ends this helper and marks
// the test failed, but the calling test carries on. When the level entered is already the active
// one, the name matches from the start and the wait rests on InGameLoop alone, which must be false
// once Enter returns.
void EnterLevel(harness::Game& game, const std::string& scene) {
    game.machine()->Enter<LoadLevelState, std::string>(scene);
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameLoop() && engine::SceneManager::activeSceneName() == scene; }));
}

}  // namespace

TEST(LevelLoad, PhasesRunInOrderOverTheMainObjectsAndNestedMainsTwice) {
    harness::Game game("phases");
    // Registered before the level is entered, since a scene name the build does not know is
    // refused.
    engine::SceneManager::RegisterScene(kProbe, BuildProbe);
    ASSERT_TRUE(game.BootToGameLoop());
    Recorder::Trace().clear();
    EnterLevel(game, kProbe);

    // By main object (player, canvas, hub, bus, overlay root); the overlay's recorder lies under
    // the canvas too, so it is there twice; the inactive one is nowhere.
    const std::vector<std::string> order = {"player", "canvas", "overlay", "hub", "bus", "overlay"};
    // The phase is the outer loop: all six inits, then all six reads, then all six starts, 18
    // entries. A load that finished one object before beginning the next would hold the same
    // entries in another order and fail.
    std::vector<std::string> expected = Phase("init", order);
    for (auto phase : {"read", "start"})
        for (auto& e : Phase(phase, order)) expected.push_back(e);
    EXPECT_EQ(Recorder::Trace(), expected);

    // A writer stands in the writer list before it stands in the reader list; the inactive is absent.
    auto* finder = DIService::dIContainer().Container->Resolve<Infrastructure::IFinderService>();
    // The cast picks the recorders out from the writers that the level's own components add. Six
    // is five distinct recorders plus the overlay a second time; the list is not freed of
    // duplicates.
    int recorderWriters = 0;
    for (auto& w : finder->ProgressWriters())
        if (dynamic_cast<Recorder*>(w.get())) ++recorderWriters;
    EXPECT_EQ(recorderWriters, 6);

    // The level's container answers with the scene's own wallet, not the global one.
    ASSERT_TRUE(Infrastructure::LocalDiContainer::Instance);
    auto* levelContainer = Infrastructure::LocalDiContainer::Instance->GetContainer();
    ASSERT_NE(levelContainer, nullptr);
    EXPECT_EQ(levelContainer->Resolve<Logic::ResourcesLoot::IResourcesService>(),
              static_cast<Logic::ResourcesLoot::IResourcesService*>(game.Find<ResourcesService>()));
    EXPECT_NE(DIService::dIContainer().Container->Resolve<Logic::ResourcesLoot::IResourcesService>(),
              levelContainer->Resolve<Logic::ResourcesLoot::IResourcesService>());
}

TEST(LevelLoad, RestartRunsEveryPhaseAgainOnTheNewSceneOnly) {
    harness::Game game("restart");
    engine::SceneManager::RegisterScene(kProbe, BuildProbe);
    ASSERT_TRUE(game.BootToGameLoop());
    EnterLevel(game, kProbe);
    // Refs turn false when their object is destroyed, where plain pointers would dangle after the
    // restart.
    std::vector<engine::Ref<Recorder>> old;
    for (auto* r : game.rt->FindObjectsOfType<Recorder>(true)) old.emplace_back(r);
    engine::Ref<Infrastructure::LocalDiContainer> oldInstaller = Infrastructure::LocalDiContainer::Instance;
    std::string tags;
    for (auto& r : old) tags += r->tag + " ";
    // This six is reckoned differently from the six registrations: the search includes inactive
    // objects and finds each component once, so "hidden" counts and the overlay is not doubled.
    ASSERT_EQ(old.size(), 6u) << tags;

    // Trace and log both start after the first entry, so what they hold comes from the restart
    // alone.
    Recorder::Trace().clear();
    engine::LogCapture log;
    game.Find<Infrastructure::GameBootstrapper>()->game()->sceneLoader->RestartScene();
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameLoop(); }));

    for (auto& r : old) EXPECT_FALSE(r) << "an object of the old level outlived the restart";
    EXPECT_FALSE(oldInstaller);
    EXPECT_TRUE(Infrastructure::LocalDiContainer::Instance);
    EXPECT_EQ(Recorder::Trace().size(), 18u);  // three phases over six registrations, once each
    EXPECT_EQ(log.Count("Inject"), 0);         // the probe carries no injection target
    EXPECT_TRUE(log.Contains("OnLoaded" + std::string(kProbe)));
    // The presenters of a level live on its hub and went with the old one.
    EXPECT_EQ(game.Find<Infrastructure::LevelPresenters>()->count(), 5);
}

// Money earned after the last save is lost on restart; a save keeps it for the next load.
TEST(LevelLoad, TouchingTheSaveZoneStoresTheRecordAndRestartsReadIt) {
    harness::Game game("save");
    ASSERT_TRUE(game.BootToGameLoop());
    game.Find<ResourcesService>()->IncreaseResource(ResourcesId::Gold, 25);
    EnterLevel(game, "Level 1");
    // The data directory is fresh and nothing has been saved, so the reload reads a record without
    // the 25 gold.
    EXPECT_EQ(game.Find<ResourcesService>()->GetResourceAmount(ResourcesId::Gold), 0);

    game.Find<ResourcesService>()->IncreaseResource(ResourcesId::Gold, 30);
    game.Find<ResourcesService>()->IncreaseResource(ResourcesId::SpareParts, 2);
    auto* zone = game.Find<SaveTrigger>();
    ASSERT_NE(zone, nullptr);
    // Taken before any frame runs, because the plain pointer must not be used once the zone has
    // removed itself.
    engine::Ref<SaveTrigger> zoneRef = zone;

    // Something with a body walks into the zone, on the player's layer: nothing else reaches it.
    engine::LogCapture log;
    auto* walker = engine::GameObject::Create("Walker");
    walker->SetLayer(Infrastructure::GameLayers::Player);
    walker->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    // A kinematic body is not moved by gravity or contacts, so the walker stays inside the zone
    // while the physics steps.
    walker->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    walker->transform()->SetPosition(zone->transform()->position());
    game.rt->RunFrames(3);

    EXPECT_FALSE(zoneRef) << "the zone saves once and removes itself";
    const std::string stored = engine::PlayerPrefs::GetString("Progress");
    // Must stop the test here: parsing an empty text would throw.
    ASSERT_FALSE(stored.empty());
    // A second save of the same record would log the same text again and make this 2.
    EXPECT_EQ(log.Count(stored), 1);  // the stored text is what the save logs

    // Member by member, in declaration order.
    auto j = nlohmann::ordered_json::parse(stored);
    auto keys = [](const nlohmann::ordered_json& o) {
        std::vector<std::string> k;
        for (auto it = o.begin(); it != o.end(); ++it) k.push_back(it.key());
        return k;
    };
    using V = std::vector<std::string>;
    // Names, spelling and order are all compared, so renaming, adding, dropping or moving a member
    // of the stored record fails here.
    EXPECT_EQ(keys(j), (V{"HeroState", "WorldData", "HeroStats", "KillData", "ActionPanelData", "LootData", "AmmoData",
                          "AmmunitionData"}));
    EXPECT_EQ(keys(j["HeroState"]), (V{"CurrentHP", "MaxHP"}));
    EXPECT_EQ(keys(j["WorldData"]), (V{"PositionOnLevel", "lootData1"}));
    EXPECT_EQ(keys(j["WorldData"]["PositionOnLevel"]), (V{"Level", "Position"}));
    EXPECT_EQ(keys(j["WorldData"]["PositionOnLevel"]["Position"]), (V{"X", "Y", "Z"}));
    EXPECT_EQ(keys(j["WorldData"]["lootData1"]), (V{"Collected", "LootPiecesOnScene"}));
    // The dictionary is stored as an object with two members, one for its keys and one for its
    // values, not as one member per entry.
    EXPECT_EQ(keys(j["WorldData"]["lootData1"]["LootPiecesOnScene"]), (V{"_keys", "_values"}));
    EXPECT_EQ(keys(j["HeroStats"]), (V{"Damage", "DamageRadius"}));
    EXPECT_EQ(keys(j["KillData"]), (V{"ClearedSpawners"}));
    EXPECT_EQ(keys(j["ActionPanelData"]), (V{"slot1", "slot2", "slot3"}));
    EXPECT_EQ(keys(j["LootData"]), (V{"GoldAmount", "SparePartsAmount"}));
    EXPECT_EQ(keys(j["AmmoData"]), (V{"PistolAmmo", "PistolMagazineAmmo", "RifleAmmo", "RifleMagazineAmmo", "ShotgunAmmo",
                                      "ShotgunMagazineAmmo", "GrenadeLauncherAmmo", "GrenadeLauncherMagazineAmmo"}));
    EXPECT_EQ(keys(j["AmmunitionData"]), (V{"Grenades", "HealhPacks"}));
    EXPECT_EQ(j["WorldData"]["PositionOnLevel"]["Level"], "Level 1");
    EXPECT_EQ(j["LootData"]["GoldAmount"], 30);
    EXPECT_EQ(j["LootData"]["SparePartsAmount"], 2);
    // The record is stored compact: one line, with no space after the colons.
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    EXPECT_EQ(stored.find(": "), std::string::npos);

    EnterLevel(game, "Level 1");
    // The counterpart of the check for 0 above: this time the zone has saved, so the 30 gold comes
    // back in both the new scene's wallet and the progress record.
    EXPECT_EQ(game.Find<ResourcesService>()->GetResourceAmount(ResourcesId::Gold), 30);
    EXPECT_EQ(Progress()->LootData.GoldAmount, 30);
}

// A save the store cannot put on disk is an error and is never reported as done.
TEST(LevelLoad, ASaveTheStoreCannotWriteIsReportedFailed) {
    harness::Game game("save-fails");
    ASSERT_TRUE(game.BootToGameLoop());
    // A directory standing where the store's file goes makes the final rename fail.
    std::filesystem::remove(game.dataDir / "prefs.json");
    // The plain file has to be removed first, as a directory cannot be created over it. The inner
    // directory keeps the outer one from being empty, so it cannot simply be replaced.
    std::filesystem::create_directories(game.dataDir / "prefs.json" / "inner");

    engine::LogCapture log;
    auto* saver = DIService::dIContainer().Container->Resolve<Infrastructure::ISaveLoadService>();
    EXPECT_FALSE(saver->SaveProgress());
    EXPECT_TRUE(log.ContainsError("SaveProgress: the progress could not be written"));
}

// A zone whose save fails stays where it is, so the player can try again; it goes with the first
// save that reaches the disk.
TEST(LevelLoad, AZoneWhoseSaveFailsStaysAndTriesAgainAtTheNextEntry) {
    harness::Game game("save-retry");
    ASSERT_TRUE(game.BootToGameLoop());
    auto* zone = game.Find<SaveTrigger>();
    ASSERT_NE(zone, nullptr);
    engine::Ref<SaveTrigger> zoneRef = zone;
    const glm::vec3 inside = zone->transform()->position();
    game.Find<ResourcesService>()->IncreaseResource(ResourcesId::Gold, 30);

    auto* walker = engine::GameObject::Create("Walker");
    walker->SetLayer(Infrastructure::GameLayers::Player);
    walker->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    walker->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    walker->transform()->SetPosition(inside + glm::vec3(0.0f, 50.0f, 0.0f));
    game.rt->RunFrames(2);
    auto enter = [&] {
        walker->transform()->SetPosition(inside);
        game.rt->RunFrames(3);
    };
    auto leave = [&] {
        walker->transform()->SetPosition(inside + glm::vec3(0.0f, 50.0f, 0.0f));
        game.rt->RunFrames(3);
    };

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        engine::LogCapture log;
        {
            testsupport::FileSizeLimit fullDisk(64);  // far short of a progress text
            ASSERT_TRUE(fullDisk.ok());
            enter();
        }
        EXPECT_EQ(log.Count("SaveProgress: the progress could not be written"), 1);
        EXPECT_TRUE(zoneRef) << "a failed save keeps its zone";
        // Staying inside is no new entry.
        game.rt->RunFrames(5);
        EXPECT_EQ(log.Count("SaveProgress: the progress could not be written"), 1);
        leave();
    }

    engine::LogCapture log;
    enter();
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_FALSE(zoneRef) << "the zone goes with the save that succeeded";
    // On disk, not only in the store's memory.
    const std::string onDisk = engine::PreferenceStore(game.dataDir).GetString("Progress");
    EXPECT_EQ(onDisk, engine::PlayerPrefs::GetString("Progress"));
    EXPECT_EQ(nlohmann::json::parse(onDisk)["LootData"]["GoldAmount"], 30);
}

TEST(LevelLoad, AnUnknownSceneIsRefusedBeforeTheCurtainShows) {
    harness::Game game("unknown");
    ASSERT_TRUE(game.BootToGameLoop());
    game.rt->RunFrames(90);  // curtain faded away
    auto* curtain = game.Find<Infrastructure::LoadingCurtain>();
    // A precondition: with the curtain still fading from the boot, the last checks could not tell
    // a refused load from one that had shown it.
    ASSERT_FALSE(curtain->gameObject()->activeSelf());

    engine::LogCapture log;
    game.machine()->Enter<LoadLevelState, std::string>("Level 9");
    // Gives a load that was wrongly started a few frames to show itself in the state, the curtain
    // or the active scene.
    game.rt->RunFrames(5);
    EXPECT_TRUE(log.ContainsError("\"Level 9\" is not in the build"));
    EXPECT_TRUE(game.InGameLoop());
    EXPECT_FALSE(curtain->gameObject()->activeSelf());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level 1");
}

TEST(LevelLoad, EnteringAgainWhileALoadRunsIsIgnored) {
    harness::Game game("twice");
    ASSERT_TRUE(game.BootToGameLoop());
    engine::LogCapture log;
    game.machine()->Enter<LoadLevelState, std::string>("Level 1");
    // No frame runs between the two calls, so the second arrives while the first load is still
    // under way. The first one wins; the second is dropped, not queued.
    game.machine()->Enter<LoadLevelState, std::string>("Level 2");
    EXPECT_TRUE(log.Contains("a level load is in progress; \"Level 2\" is ignored"));
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameLoop(); }));
    // Extra frames in which a load of Level 2 that had been put off would begin.
    game.rt->RunFrames(10);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level 1");
    // The capture began after the boot, so the boot's own load of Level 1 is not counted.
    EXPECT_EQ(log.Count("OnLoadedLevel 1"), 1);
    EXPECT_EQ(log.Count("Inject"), 1);
}

// The bus's hit points reach the overlay bar and the lose screen through the level's presenters.
TEST(LevelLoad, PresentersBindTheBusToItsViews) {
    harness::Game game("presenters");
    ASSERT_TRUE(game.BootToGameLoop());
    auto* bus = game.Find<Logic::SurvivorBus::SurvivorBusMain>();
    auto* bar = game.Find<UI::BusActiveHPBarUI>();
    auto* lose = game.Find<UI::LoseScreenUI>();
    if (!bar->HpSlider) {  // a scene whose overlay bar has no slider of its own yet
        auto* slider = engine::GameObject::Create("HpSlider", bar->transform());
        slider->AddComponent<engine::RectTransform>();
        bar->HpSlider = slider->AddComponent<engine::Slider>();
        // Starts hidden, the state the bar has at full health.
        slider->SetActive(false);
    }
    EXPECT_FALSE(bar->HpSlider->gameObject()->activeSelf());  // full health hides it
    // One hit for the full maximum takes the health to zero. No frame runs before the checks, so
    // the bar and the lose screen must have been told within this call.
    bus->HealthSystem->TakeDamage(bus->HealthSystem->GetHealthAmountMax(), nullptr);
    EXPECT_TRUE(bar->HpSlider->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->HpSlider->value(), 0.0f);
    EXPECT_EQ(lose->busDestroyedCount(), 1);
}
