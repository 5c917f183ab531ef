// The wave table as a level reads it: the reader cuts the text into cells, and the wave manager
// reads a wave from the cells at every wave start, its own countdowns starting the later ones. The
// zombies go to one spawn point through a factory that only counts what it is asked for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/nav/NavigationSystem.h"
#include "fuzz/FuzzScratch.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IGameFactory.h"
#include "game/enemies/CSVReader.h"
#include "game/enemies/EnemySpawnerManager.h"

namespace {

using CodeBase::Enemy::Spawners::EnemySpawnerManager;
using CodeBase::Infrastructure::IGameFactory;
using CodeBase::Infrastructure::IInitializable;
using CodeBase::Infrastructure::ISavedProgress;
using CodeBase::Infrastructure::ISavedProgressReader;

class CountingFactory : public IGameFactory {
public:
    int asked = 0;

    const std::vector<engine::Ref<ISavedProgressReader>>& ProgressReaders() const override { return _readers; }
    const std::vector<engine::Ref<ISavedProgress>>& ProgressWriters() const override { return _writers; }
    const std::vector<engine::Ref<IInitializable>>& Subscribers() const override { return _subscribers; }
    engine::GameObject* CreateZombie(CodeBase::Enemy::ZombieType, const glm::vec3&) override {
        ++asked;
        return nullptr;
    }
    engine::GameObject* CreatePlayer(engine::GameObject*) override { return nullptr; }
    engine::GameObject* CreateCanvas() override { return nullptr; }
    void CreateSpawner(const std::string&, const glm::vec3&, CodeBase::StaticData::MonsterTypeId) override {}
    void Cleanup() override {}

private:
    std::vector<engine::Ref<ISavedProgressReader>> _readers;
    std::vector<engine::Ref<ISavedProgress>> _writers;
    std::vector<engine::Ref<IInitializable>> _subscribers;
};

// The cells put back together with the separators between them are the text again.
void CheckCells(const std::string& text, const std::vector<std::string>& cells) {
    std::size_t length = cells.empty() ? 0 : cells.size() - 1;
    for (const auto& cell : cells) {
        if (cell.find_first_of(";\n") != std::string::npos) fuzz::Fail("a wave-table cell holds a separator");
        length += cell.size();
    }
    if (cells.empty() || length != text.size()) fuzz::Fail("the wave-table cells do not add up to the text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CodeBase::Infrastructure::GameStatics::Reset();
    engine::Runtime runtime;
    // The application always runs one; it bounds how many zombies a wave may place.
    auto* navigation = runtime.AddSystem(std::make_unique<engine::NavigationSystem>());
    const int room = navigation->settings().maxAgents;

    auto* level = engine::GameObject::Create("Level");
    auto* reader = level->AddComponent<CodeBase::Logic::CSVReader>();
    reader->textAssetData = text;
    CheckCells(text, reader->ReadCSV());

    engine::GameObject::Create("Spawn point")->SetTag("ZombieSpawner");
    CountingFactory factory;
    auto* manager = level->AddComponent<EnemySpawnerManager>();
    int waves = 0;
    manager->OnStartWave.Subscribe(manager, [&](const std::string&) {
        if (factory.asked > room) fuzz::Fail("a wave asked for more zombies than the crowd has room for");
        if (manager->GetZombieTypeDictionary().size() % 12 != 0) fuzz::Fail("a wave read part of its counts");
        factory.asked = 0;
        ++waves;
    });
    manager->Construct(&factory, nullptr, nullptr, reader, nullptr);
    manager->InitNSubscribes();
    manager->StartOnLoaded();
    // Long enough for a few countdowns between waves, each at least five seconds.
    for (int frame = 0; frame < 90 && waves < 6; ++frame) runtime.Frame(engine::Time::maximumDeltaTime);
    return 0;
}
