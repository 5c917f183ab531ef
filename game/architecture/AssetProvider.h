#pragma once
#include "game/architecture/IAssetProvider.h"

namespace CodeBase::Infrastructure {

class IStaticDataService;

// Holds the zombie templates named by the static data and makes objects from templates by path.
class AssetProvider : public IAssetProvider {
public:
    explicit AssetProvider(IStaticDataService* staticData);

    const PrefabMap& ZombiePrefabs() const override { return _zombiePrefabs; }
    void SetZombiePrefabs(PrefabMap prefabs) override { _zombiePrefabs = std::move(prefabs); }
    engine::GameObject* Instantiate(const std::string& path, const glm::vec3& at) override;
    engine::GameObject* Instantiate(const std::string& path) override;

private:
    void CreateZombiePrefabs(IStaticDataService* staticData);

    PrefabMap _zombiePrefabs;
};

}  // namespace CodeBase::Infrastructure
