// GameFactory::CreateZombie: the template the static data names, exactly where asked, unturned,
// and nothing registered for the lifecycle phases.
#include <gtest/gtest.h>

#include "content/templates/Templates.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/resources/Resources.h"
#include "game/architecture/AssetProvider.h"
#include "game/architecture/GameFactory.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IStartable.h"
#include "game/architecture/StaticDataService.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyZombie.h"

using namespace CodeBase;
using Enemy::ZombieType;

namespace {

// Takes part in every phase, so a registration would show.
class Phased : public engine::Component,
               public Infrastructure::IInitializable,
               public Infrastructure::IStartable,
               public Infrastructure::ISavedProgress {
public:
    void InitNSubscribes() override {}
    void StartOnLoaded() override {}
    void LoadProgress(Data::PlayerProgress&) override {}
    void UpdateProgress(Data::PlayerProgress&) override {}
};

class ZombieFactory : public ::testing::Test {
protected:
    // The order matters: the asset root is set before the static data is loaded from it, and the
    // templates are registered and the data loaded before the provider is built on them. The
    // factory comes last because it takes a pointer to the provider.
    ZombieFactory() {
        Infrastructure::GameStatics::Reset();
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(SB_ASSET_DIR);
        engine::Application::InstallSystems(rt, true);
        Infrastructure::GameLayers::Register();
        content::RegisterZombieTemplates();
        staticData.Load();
        assets = std::make_unique<Infrastructure::AssetProvider>(&staticData);
        factory = std::make_unique<Infrastructure::GameFactory>(assets.get());
    }
    ~ZombieFactory() override {
        // Undone in reverse: the factory holds a raw pointer to the provider and so goes first.
        // The runtime is declared first among the members and is therefore destroyed last.
        factory.reset();
        assets.reset();
        engine::Resources::ResetRoot();
        engine::Log::SetConsoleEnabled(true);
        Infrastructure::GameStatics::Reset();
    }

    engine::Runtime rt;
    Infrastructure::StaticDataService staticData;
    std::unique_ptr<Infrastructure::AssetProvider> assets;
    std::unique_ptr<Infrastructure::GameFactory> factory;
};

}  // namespace

TEST_F(ZombieFactory, MakesEachTypesTemplateExactlyAtThePosition) {
    ASSERT_EQ(assets->ZombiePrefabs().size(), 12u);
    // These coordinates are exact in binary floating point, so the position can be compared
    // without a tolerance.
    const glm::vec3 at{3.25f, 0.5f, -7.125f};
    for (const auto& [type, name] : Data::EnumNames<ZombieType>::entries) {
        SCOPED_TRACE(std::string(name));
        engine::GameObject* made = factory->CreateZombie(type, at);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), std::string(name));
        EXPECT_EQ(made->transform()->position(), at);
        // glm::quat takes w first, so this is the identity rotation.
        EXPECT_EQ(made->transform()->rotation(), glm::quat(1, 0, 0, 0));
        // Built from its template: its parts are there, and not yet constructed by anyone.
        auto* zombie = made->GetComponent<Enemy::EnemyZombie>();
        ASSERT_NE(zombie, nullptr);
        // The reference must lead to the component on this very object, not to one belonging to
        // the template or to another zombie.
        EXPECT_EQ(zombie->EnemyHealth, made->GetComponent<Enemy::EnemyHealth>());
        EXPECT_NE(zombie->EnemyAI, nullptr);
        EXPECT_NE(zombie->EnemyAttack, nullptr);
        EXPECT_NE(zombie->EnemyHpBarUI, nullptr);
        EXPECT_NE(zombie->ResourcesSpawner, nullptr);
        // Removed at once, so the zombies of earlier types do not pile up at the same point.
        engine::Runtime::Current().DestroyImmediate(made);
    }
}

TEST_F(ZombieFactory, ATurnedTemplateComesOutUnturnedAndNothingIsRegistered) {
    engine::Template::Register("Test/TurnedZombie", [](engine::GameObject& root) {
        // The turn makes a factory that keeps the template's rotation fail. The child takes part
        // in the phases as well, so registration that searches the hierarchy would show too.
        root.transform()->SetLocalEulerAngles({10.0f, 135.0f, 0.0f});
        root.AddComponent<Phased>();
        engine::GameObject::Create("Child", root.transform())->AddComponent<Phased>();
    });
    // This is a copy, so the change takes effect only once it is handed back through
    // SetZombiePrefabs.
    auto prefabs = assets->ZombiePrefabs();
    prefabs[ZombieType::fireman_02] = engine::Template("Test/TurnedZombie");
    assets->SetZombiePrefabs(prefabs);

    engine::GameObject* made = factory->CreateZombie(ZombieType::fireman_02, {1, 2, 3});
    ASSERT_NE(made, nullptr);
    // Proves that the replaced template was used; without a Phased component on the object the
    // empty lists below would show nothing.
    ASSERT_NE(made->GetComponent<Phased>(), nullptr);
    EXPECT_EQ(made->transform()->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(made->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(factory->ProgressReaders().empty());
    EXPECT_TRUE(factory->ProgressWriters().empty());
    EXPECT_TRUE(factory->Subscribers().empty());
}

TEST_F(ZombieFactory, ATypeWithoutATemplateGivesNothingAndSaysSo) {
    auto prefabs = assets->ZombiePrefabs();
    prefabs.erase(ZombieType::zBuilder_03);
    assets->SetZombiePrefabs(prefabs);
    // Starts after the setup, so the error found below comes from the CreateZombie call.
    engine::LogCapture log;
    EXPECT_EQ(factory->CreateZombie(ZombieType::zBuilder_03, {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.ContainsError("zBuilder_03"));
}
