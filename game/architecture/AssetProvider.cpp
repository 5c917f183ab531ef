/*
 * Collects the enemy records' prefabs by zombie type at construction, so the static data must be
 * loaded by then; objects are made from templates looked up by path on each call.
 */
#include "game/architecture/AssetProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/architecture/IStaticDataService.h"

namespace CodeBase::Infrastructure {

AssetProvider::AssetProvider(IStaticDataService* staticData) { CreateZombiePrefabs(staticData); }

void AssetProvider::CreateZombiePrefabs(IStaticDataService* staticData) {
    for (const auto& [type, record] : staticData->ForEnemyDictionary()) {
        // emplace leaves an existing entry alone, so the first prefab for a type stays.
        if (!_zombiePrefabs.emplace(type, record->Prefab).second)
            engine::Log::Error("AssetProvider: a second template for " + Data::NameOf(type));
    }
}

engine::GameObject* AssetProvider::Instantiate(const std::string& path, const glm::vec3& at) {
    // glm::quat takes w first, so this is no rotation.
    return engine::Object::Instantiate(engine::Template(path), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::GameObject* AssetProvider::Instantiate(const std::string& path) {
    return engine::Object::Instantiate(engine::Template(path));
}

}  // namespace CodeBase::Infrastructure
