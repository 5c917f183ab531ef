// Loot: the drop a killed zombie rolls, and the pickups that credit the wallet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "content/enemies/EnemyContent.h"
#include "engine/core/Core.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IStaticDataService.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/defence/ItemRotator.h"
#include "game/defence/ResourceLoot.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/ResourcesSpawner.h"
#include "game/enemies/EnemyHealth.h"
#include "tests/game/architecture/GameHarness.h"

using namespace CodeBase::Logic::ResourcesLoot;
using CodeBase::Enemy::EnemyHealth;
using CodeBase::Infrastructure::GameLayers;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Resource records the test sets; the rest of the static data is not asked for.
class Records : public CodeBase::Infrastructure::IStaticDataService {
public:
    // ForResource hands out pointers into this map. Setting another kind leaves them valid and
    // setting the same kind changes the record in place, but clearing the map ends them.
    std::map<ResourcesId, ResourcesStaticData> resources;

    void Load() override {}
    // Null for a kind that was never set, which is how a test produces the missing record.
    const ResourcesStaticData* ForResource(ResourcesId id) const override {
        auto it = resources.find(id);
        return it == resources.end() ? nullptr : &it->second;
    }
    const CodeBase::StaticData::LevelStaticData* ForLevel(const std::string&) const override { return nullptr; }
    const CodeBase::StaticData::GameGlobalData* ForGameGlobalData() const override { return nullptr; }
    const CodeBase::Weapons::WeaponStaticData* ForWeapon(CodeBase::Weapons::WeaponEnum) const override {
        return nullptr;
    }
    EnemyDictionary& ForEnemyDictionary() override { return _enemies; }

    // Replaces the whole record of that kind. The amount follows the kind, 15 for gold and 1 for
    // anything else, so tests choose only the chance and the template.
    void Set(ResourcesId id, int chance, const char* prefab) {
        ResourcesStaticData r;
        r.resourcesID = id;
        r.DropChance = chance;
        r.Amount = id == ResourcesId::Gold ? 15 : 1;
        r.ResourcePrefab = prefab;
        resources[id] = r;
    }

private:
    // Stays empty; it is here because ForEnemyDictionary has to return a reference to something
    // that outlives the call.
    EnemyDictionary _enemies;
};

// A copy of a pickup's name and place, still readable after the pickup itself is destroyed.
struct Drop {
    std::string name;
    glm::vec3 position;
};

class Loot : public ::testing::Test {
protected:
    // The runtime member already exists when this body runs. The pickup templates are registered
    // before any test instantiates one, and the wallet is initialised before a spawner or pickup
    // is given it.
    Loot() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(SB_ASSET_DIR);
        rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
        GameLayers::Register();
        content::enemies::RegisterLootTemplates();
        wallet = engine::GameObject::Create("Wallet")->AddComponent<ResourcesService>();
        wallet->ResourcesServiceInit();
    }
    // Root, console and game statics are process-wide, so they are put back here for whichever
    // test runs next. The runtime is still alive at this point, as members are destroyed after
    // this body.
    ~Loot() override {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Resources::ResetRoot();
        engine::Log::SetConsoleEnabled(true);
    }

    // A zombie reduced to what the drop needs: its health and its loot spawner, constructed.
    EnemyHealth* Zombie(std::vector<ResourcesId> kinds, const glm::vec3& at = {3, 0.25f, -2}) {
        auto* g = engine::GameObject::Create("Zombie");
        g->transform()->SetPosition(at);
        auto* health = g->AddComponent<EnemyHealth>();
        spawner = g->AddComponent<ResourcesSpawner>();
        // The order of this list is the order of the rolls, and so of the drops.
        spawner->_resourceList = std::move(kinds);
        spawner->Construct(wallet, &records, health);
        rt.Frame(kDt);  // started: the spawner listens
        return health;
    }
    // Skips pickups already marked for destruction, since they remain findable until a frame
    // removes them. Callers compare the result by index with the order of dropping.
    std::vector<Drop> Drops() const {
        std::vector<Drop> out;
        for (auto* loot : rt.FindObjectsOfType<ResourceLoot>())
            if (!loot->gameObject()->destroyPending())
                out.push_back({loot->gameObject()->name(), loot->transform()->position()});
        return out;
    }
    // Kinematic, so it stays where a test puts it: gravity does not pull it down and two movers
    // may overlap without pushing each other apart.
    engine::GameObject* Mover(const glm::vec3& at, int layer) {
        auto* g = engine::GameObject::Create("Mover");
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        g->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        g->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        return g;
    }

    engine::Runtime rt;
    Records records;
    ResourcesService* wallet = nullptr;
    // The spawner of the latest zombie; each call of Zombie overwrites it.
    ResourcesSpawner* spawner = nullptr;
};

}  // namespace

// Per kind, in list order: the roll, then x and z only when it drops.
TEST_F(Loot, EachKindRollsAgainstItsChanceAndDropsBesideTheBody) {
    struct Case {
        const char* what;
        int gold, spare;
        std::uint32_t seed;
    };
    // The roll runs from 1 to 100 and drops when it is not above the chance. So 100 and 250 always
    // drop, while 0 and -5 never do, because even a roll of 1 is above them.
    const Case cases[] = {
        {"gold always, spare parts never", 100, 0, 1},
        {"never", 0, 0, 2},
        {"both always", 100, 100, 3},
        {"even odds, one seed", 50, 50, 4},
        {"even odds, another", 50, 50, 9},
        {"above 100 always", 250, -5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records.Set(ResourcesId::Gold, c.gold, content::enemies::kGoldPickup);
        records.Set(ResourcesId::SpareParts, c.spare, content::enemies::kSparePartsPickup);
        const glm::vec3 at{3, 0.25f, -2};
        EnemyHealth* health = Zombie({ResourcesId::Gold, ResourcesId::SpareParts}, at);
        // Seeded after the zombie's first frame, so the roll for its first kind is the first
        // number drawn from this seed.
        engine::Random::InitState(c.seed);
        health->TakeDamage(1000.0f);

        std::vector<Drop> expected;
        // The same seed again, to replay by hand the draws the spawner has just made. This works
        // because the drop happens inside TakeDamage, before this line.
        engine::Random::InitState(c.seed);
        for (auto [chance, name] : {std::pair{c.gold, "Gold"}, std::pair{c.spare, "SpareParts"}}) {
            // A failed roll draws no position, which shifts everything after it: with gold at 0
            // the spare parts roll is the second number drawn, with gold at 100 it is the fourth.
            if (engine::Random::Range(1, 101) > chance) continue;
            // For the body at x 3 and z -2, x falls between 3 and 4.5 and z between -2 and -0.5;
            // the height stays the body's own.
            const float x = engine::Random::Range(at.x, at.x + 1.5f);
            const float z = engine::Random::Range(at.z, at.z + 1.5f);
            expected.push_back({name, {x, at.y, z}});
        }
        const auto drops = Drops();
        // Stops here on a mismatch, because the loop below indexes both lists by the same number.
        ASSERT_EQ(drops.size(), expected.size());
        for (std::size_t i = 0; i < drops.size(); ++i) {
            EXPECT_EQ(drops[i].name, expected[i].name);
            EXPECT_EQ(drops[i].position, expected[i].position);
            EXPECT_GE(drops[i].position.x, at.x);
            EXPECT_LE(drops[i].position.z, at.z + 1.5f);
        }
        // These two checks do not lean on the replay, so a mistake shared by the spawner and the
        // replay would still show.
        if (c.gold >= 100) {
            ASSERT_FALSE(drops.empty());
            EXPECT_EQ(drops[0].name, "Gold");
        }
        // Spare parts come last in the list, so a last drop named Gold means that none fell.
        if (c.spare <= 0) {
            EXPECT_TRUE(drops.empty() || drops.back().name == "Gold");
        }
        for (auto* loot : rt.FindObjectsOfType<ResourceLoot>()) {
            EXPECT_EQ(loot->transform()->rotation(), glm::quat(1, 0, 0, 0));
            EXPECT_EQ(loot->resourcesService(), wallet) << "a dropped pickup gets the spawner's wallet";
            engine::Object::Destroy(loot->gameObject());
        }
        // Carries out the destruction, so that the next case does not count these pickups among
        // its own.
        rt.Frame(kDt);
    }
}

TEST_F(Loot, AnEmptyListDropsNothingAndDrawsNothing) {
    EnemyHealth* health = Zombie({});
    engine::Random::InitState(11);
    health->TakeDamage(1000.0f);
    // If the death had drawn even one number, this would be the second of the seed and differ from
    // the first one drawn below.
    const float next = engine::Random::value();
    engine::Random::InitState(11);
    EXPECT_EQ(next, engine::Random::value());
    EXPECT_TRUE(Drops().empty());
}

// Hit again in the frame of its death, the zombie announces it again: the drop happens once.
TEST_F(Loot, OneDropPerZombieHoweverOftenItsDeathIsAnnounced) {
    // At a chance of 100 a second announcement would be certain to drop again, so a count of one
    // is not luck.
    records.Set(ResourcesId::Gold, 100, content::enemies::kGoldPickup);
    EnemyHealth* health = Zombie({ResourcesId::Gold});
    for (int i = 0; i < 3; ++i) health->TakeDamage(1000.0f);
    EXPECT_EQ(Drops().size(), 1u);
    EXPECT_TRUE(spawner->IsSpawned());
}

TEST_F(Loot, AMissingRecordOrAPickupWithoutItsComponentIsSkippedWithAnError) {
    engine::Template::Register("Loot/Plain", [](engine::GameObject& root) { root.SetName("Plain"); });
    struct Case {
        const char* what;
        bool goldRecord;
        const char* goldPrefab;
        const char* error;
        std::size_t drops;  // spare parts still drop
    };
    const Case cases[] = {
        {"no record", false, nullptr, "ResourcesSpawner: no resource record for Gold; nothing drops", 1},
        {"a template without ResourceLoot", true, "Loot/Plain",
         "ResourcesSpawner: the pickup template \"Loot/Plain\" has no ResourceLoot; the drop is removed", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case set; otherwise its gold record would still be found.
        records.resources.clear();
        if (c.goldRecord) records.Set(ResourcesId::Gold, 100, c.goldPrefab);
        records.Set(ResourcesId::SpareParts, 100, content::enemies::kSparePartsPickup);
        engine::LogCapture log;
        Zombie({ResourcesId::Gold, ResourcesId::SpareParts})->TakeDamage(1000.0f);
        EXPECT_TRUE(log.ContainsError(c.error));
        // Exactly one error: the gold is reported once and the spare parts after it drop without
        // complaint.
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(Drops().size(), c.drops);
        // The plain object is made before it is found to lack the component, and is gone only once
        // this frame has run.
        rt.Frame(kDt);
        EXPECT_EQ(rt.FindGameObject("Plain"), nullptr);
        for (auto* loot : rt.FindObjectsOfType<ResourceLoot>()) engine::Object::Destroy(loot->gameObject());
        rt.Frame(kDt);
    }
}

// Two bodies walking into a pickup in the same step credit it once; only the player's layer counts.
TEST_F(Loot, APickupCreditsTheWalletOnceAndOnlyForThePlayersLayer) {
    auto* gold =
        engine::Object::Instantiate(engine::Template(content::enemies::kGoldPickup), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Turns false once the pickup is destroyed, where the raw pointer would be left dangling.
    engine::Ref<engine::GameObject> pickup = gold;
    gold->GetComponent<ResourceLoot>()->Construct(wallet);
    int raised = 0;
    wallet->GetGoldResource()->OnIncrease.Subscribe([&](int, int added) {
        ++raised;
        EXPECT_EQ(added, 15);
    });

    // All three start five units away, so nothing touches the pickup until a test step moves it
    // there.
    auto* zombie = Mover({5, 0.6f, 0}, GameLayers::Enemy);
    auto* a = Mover({-5, 0.6f, 0}, GameLayers::Player);
    auto* b = Mover({0, 0.6f, 5}, GameLayers::Player);
    rt.RunFrames(3, kDt);
    zombie->transform()->SetPosition({0, 0.6f, 0});
    rt.RunFrames(3, kDt);
    EXPECT_EQ(wallet->GetResourceAmount(ResourcesId::Gold), 0) << "a zombie touched it";
    ASSERT_TRUE(pickup);

    // Both players are moved before the next step, so both reach the trigger in it. Crediting each
    // would give 30 and two raises instead of 15 and one.
    a->transform()->SetPosition({0.2f, 0.6f, 0});
    b->transform()->SetPosition({0, 0.6f, 0.2f});
    rt.RunFrames(3, kDt);
    EXPECT_EQ(wallet->GetResourceAmount(ResourcesId::Gold), 15);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(pickup);
}

TEST_F(Loot, APickupPlacedInTheLevelGetsTheLevelsWalletFromItsContainer) {
    auto* gold =
        engine::Object::Instantiate(engine::Template(content::enemies::kGoldPickup), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* context = engine::GameObject::Create("SceneContext");
    auto* sc = context->AddComponent<engine::di::SceneContext>();
    // Only the wallet is there to bind; the installer's other lookups find nothing.
    engine::LogCapture quiet;
    // The installer has to be added before Run, which is what passes the wallet to the pickup;
    // Construct is not called by hand here.
    sc->AddInstaller(context->AddComponent<CodeBase::Infrastructure::LocalDiContainer>());
    ASSERT_TRUE(sc->Run());
    auto* loot = gold->GetComponent<ResourceLoot>();
    EXPECT_EQ(loot->resourcesService(), wallet);
    loot->PickUp();
    // The second call must change nothing: the wallet holds 15, not 30.
    loot->PickUp();
    EXPECT_EQ(wallet->GetResourceAmount(ResourcesId::Gold), 15);
    EXPECT_TRUE(loot->IsPickUp());
}

TEST_F(Loot, APickupWithoutAWalletSaysSoAndStays) {
    auto* spare = engine::Object::Instantiate(engine::Template(content::enemies::kSparePartsPickup), {0, 0, 0},
                                              glm::quat(1, 0, 0, 0));
    engine::LogCapture log;
    spare->GetComponent<ResourceLoot>()->PickUp();
    rt.Frame(kDt);
    EXPECT_TRUE(log.ContainsError("ResourceLoot: \"SpareParts\" has no wallet"));
    EXPECT_TRUE(spare->IsAlive());
    // The failed attempt does not mark the pickup as taken.
    EXPECT_FALSE(spare->GetComponent<ResourceLoot>()->IsPickUp());
}

// The pickups' records are the static data's own: gold gives 15, spare parts 1.
TEST_F(Loot, ThePickupTemplatesGiveTheirOwnRecordsKindAndAmount) {
    for (auto [path, id, amount] : {std::tuple{content::enemies::kGoldPickup, ResourcesId::Gold, 15},
                                    std::tuple{content::enemies::kSparePartsPickup, ResourcesId::SpareParts, 1}}) {
        SCOPED_TRACE(path);
        auto* made = engine::Object::Instantiate(engine::Template(path), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        auto* loot = made->GetComponent<ResourceLoot>();
        ASSERT_TRUE(loot->_resourceType);
        EXPECT_EQ(loot->_resourceType->resourcesID, id);
        EXPECT_EQ(loot->_resourceType->Amount, amount);
        EXPECT_EQ(made->layer(), GameLayers::Pickup);
        auto* trigger = made->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        loot->Construct(wallet);
        loot->PickUp();
        // Each kind is picked up once into a wallet that starts at nothing, so the total equals
        // the record's amount.
        EXPECT_EQ(wallet->GetResourceAmount(id), amount);
    }
}

TEST_F(Loot, TheRotatorTurnsAboutItsOwnZAxisWhichOnAPickupIsTheVertical) {
    auto* g = engine::GameObject::Create("Spin");
    // Tilted so that its own z axis matches no world axis; a turn about a world axis would then
    // move it and fail the first check.
    g->transform()->SetEulerAngles({30, 0, 0});
    auto* rotator = g->AddComponent<ItemRotator>();
    rotator->rotateSpeed = 90.0f;
    const glm::vec3 axis = g->transform()->forward();
    const glm::vec3 up = g->transform()->up();
    // 60 frames of 1/60 second at 90 degrees a second make 90 degrees, so the new up is
    // perpendicular to the old and their dot product is 0.
    rt.RunFrames(60, kDt);
    EXPECT_LT(glm::distance(g->transform()->forward(), axis), 1e-4f) << "the z axis stays put";
    EXPECT_NEAR(glm::dot(g->transform()->up(), up), 0.0f, 1e-3f) << "a quarter turn in a second";

    auto* gold =
        engine::Object::Instantiate(engine::Template(content::enemies::kGoldPickup), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* spinner = gold->GetComponentInChildren<ItemRotator>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_GT(spinner->rotateSpeed, 0.0f);
    // A dot product above 0.999 allows a lean of about 2.5 degrees from the vertical.
    EXPECT_GT(glm::dot(spinner->transform()->forward(), glm::vec3(0, 1, 0)), 0.999f);
}

// The pickups' records belong to the run that read them: a second game in the same process reads
// its own files, edited or gone, and inherits nothing of the first.
TEST(LootRuns, EachRunOfTheGameReadsThePickupRecordsAnew) {
    namespace fs = std::filesystem;
    const fs::path root = harness::FreshDir("loot-runs");
    // The cases edit and delete a record, so they work on a copy and leave the real assets alone.
    fs::copy(SB_ASSET_DIR, root, fs::copy_options::recursive);
    const fs::path gold = root / "StaticData" / "ResourcesStaticData" / "Gold.json";
    const std::string edited =
        R"({"ResourceName": "Gold", "ResourcePrefab": "Loot/Gold", "Amount": 40, "DropChance": 70,
            "resourcesID": "Gold"})";
    struct Case {
        const char* what;
        const char* text;  // written over the record before the run; "" leaves it, null removes it
        int amount;        // 0: the pickup has no record
    };
    // The order matters, as all cases share one folder: the stock record must be read before it is
    // overwritten, and the removal comes last.
    const Case cases[] = {
        {"the stock record", "", 15},
        {"the record edited between runs", edited.c_str(), 40},
        {"the record removed between runs", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Null is tested before the text is looked at. The stream is a temporary that closes at
        // the end of its statement, so the file is complete before the game starts.
        if (!c.text) fs::remove(gold);
        else if (*c.text) std::ofstream(gold, std::ios::binary) << c.text;
        engine::LogCapture log;
        // Made and destroyed within each pass, so every case is a run of its own, with its root
        // set to the copy.
        harness::Game game(std::string("loot-") + std::to_string(c.amount), [&] { engine::Resources::SetRoot(root); });
        // Twice in one run: the second pickup is made from what the first read.
        for (int i = 0; i < 2; ++i) {
            auto* made = engine::Object::Instantiate(engine::Template(content::enemies::kGoldPickup), {0, 0, 0},
                                                     glm::quat(1, 0, 0, 0));
            const auto& record = made->GetComponent<ResourceLoot>()->_resourceType;
            if (c.amount == 0) {
                EXPECT_EQ(record, nullptr);
            } else {
                ASSERT_NE(record, nullptr);
                EXPECT_EQ(record->Amount, c.amount);
            }
        }
        // Two pickups give two errors, so a failed read is not remembered silently for the second.
        EXPECT_EQ(log.ErrorCount(), c.amount == 0 ? 2 : 0) << "a missing record is reported at each pickup";
        if (c.amount == 0) {
            EXPECT_TRUE(log.ContainsError("Could not load"));
            EXPECT_TRUE(log.Contains(gold.string()));
        }
    }
    fs::remove_all(root);
}
