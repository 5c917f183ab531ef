/*
 * Declares the factory that makes level objects and remembers which of their components load, save
 * or subscribe. Creating the player or the canvas fills the lists as a side effect, so they grow
 * in creation order and are read after the objects are made.
 */
#pragma once
#include "game/architecture/IGameFactory.h"

namespace CodeBase::Infrastructure {

class IAssetProvider;

class GameFactory : public IGameFactory {
public:
    // Borrows the provider without owning it: it must not be null and must outlive the factory.
    explicit GameFactory(IAssetProvider* assets) : _assets(assets) {}

    // A reference to the live vector; creating another registered object while walking it can
    // invalidate the loop.
    const std::vector<engine::Ref<ISavedProgressReader>>& ProgressReaders() const override { return _progressReaders; }
    const std::vector<engine::Ref<ISavedProgress>>& ProgressWriters() const override { return _progressWriters; }
    const std::vector<engine::Ref<IInitializable>>& Subscribers() const override { return _subscribers; }

    engine::GameObject* CreateZombie(Enemy::ZombieType zombieType, const glm::vec3& position) override;
    engine::GameObject* CreatePlayer(engine::GameObject* at) override;
    engine::GameObject* CreateCanvas() override;
    void CreateSpawner(const std::string&, const glm::vec3&, StaticData::MonsterTypeId) override {}
    void Cleanup() override;

private:
    engine::GameObject* InstantiateRegistered(const std::string& path, const glm::vec3* at);
    // Files a writer as a reader too, so one call per component is enough.
    void Register(ISavedProgressReader* progressReader);

    IAssetProvider* _assets;
    std::vector<engine::Ref<ISavedProgressReader>> _progressReaders;
    std::vector<engine::Ref<ISavedProgress>> _progressWriters;
    std::vector<engine::Ref<IInitializable>> _subscribers;
};

}  // namespace CodeBase::Infrastructure
