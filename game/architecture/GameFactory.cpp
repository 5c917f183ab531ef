/*
 * Makes the player, the canvas and zombies from templates. Player and canvas go through
 * InstantiateRegistered, which creates the object by asset path and lists its progress and
 * subscribe components. Zombies are made straight from their template and listed nowhere.
 */
#include "game/architecture/GameFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/architecture/AssetPath.h"
#include "game/architecture/IAssetProvider.h"

namespace CodeBase::Infrastructure {

engine::GameObject* GameFactory::CreateZombie(Enemy::ZombieType zombieType, const glm::vec3& position) {
    auto it = _assets->ZombiePrefabs().find(zombieType);
    if (it == _assets->ZombiePrefabs().end()) {
        engine::Log::Error("CreateZombie: no template for " + Data::NameOf(zombieType));
        return nullptr;
    }
    // The glm quaternion constructor takes w first, so 1, 0, 0, 0 means no rotation.
    return engine::Object::Instantiate(it->second, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Uses only the position of the given object, which must not be null; its rotation is ignored.
engine::GameObject* GameFactory::CreatePlayer(engine::GameObject* at) {
    glm::vec3 position = at->transform()->position();
    return InstantiateRegistered(AssetPath::HeroPath, &position);
}

engine::GameObject* GameFactory::CreateCanvas() { return InstantiateRegistered(AssetPath::CanvasPath, nullptr); }

void GameFactory::Cleanup() {
    _progressReaders.clear();
    _progressWriters.clear();
}

// A null position keeps the template's own placement. A failed creation returns null before
// anything is listed.
engine::GameObject* GameFactory::InstantiateRegistered(const std::string& path, const glm::vec3* at) {
    engine::GameObject* made = at ? _assets->Instantiate(path, *at) : _assets->Instantiate(path);
    if (!made) return nullptr;
    for (auto* reader : made->GetComponentsInChildren<ISavedProgressReader>()) Register(reader);
    for (auto* s : made->GetComponentsInChildren<IInitializable>()) _subscribers.emplace_back(s);
    return made;
}

void GameFactory::Register(ISavedProgressReader* progressReader) {
    // Null for a component that only reads progress, which then skips the writer list.
    if (auto* writer = dynamic_cast<ISavedProgress*>(progressReader)) _progressWriters.emplace_back(writer);
    _progressReaders.emplace_back(progressReader);
}

}  // namespace CodeBase::Infrastructure
