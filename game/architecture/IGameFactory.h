/*
 * Interface for making a level's objects at run time. Creating the player or the canvas also lists
 * their progress and subscribe components, which callers then read from the three accessors.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/ISavedProgress.h"
#include "game/architecture/IService.h"
#include "game/data/MonsterTypeId.h"
#include "game/data/ZombieType.h"

namespace engine {
class GameObject;
}

namespace CodeBase::Infrastructure {

class IGameFactory : public IService {
public:
    virtual const std::vector<engine::Ref<ISavedProgressReader>>& ProgressReaders() const = 0;
    // In GameFactory these components also appear in ProgressReaders, so loading needs to walk
    // that list alone.
    virtual const std::vector<engine::Ref<ISavedProgress>>& ProgressWriters() const = 0;
    virtual const std::vector<engine::Ref<IInitializable>>& Subscribers() const = 0;
    // At `position` with no rotation; registers nothing.
    virtual engine::GameObject* CreateZombie(Enemy::ZombieType zombieType, const glm::vec3& position) = 0;
    // Takes a scene object as the marker for the spot; GameFactory reads its position only. Null
    // if the asset could not be made.
    virtual engine::GameObject* CreatePlayer(engine::GameObject* at) = 0;
    virtual engine::GameObject* CreateCanvas() = 0;
    virtual void CreateSpawner(const std::string& spawnerId, const glm::vec3& at,
                               StaticData::MonsterTypeId monsterTypeId) = 0;
    // Empties the reader and writer lists.
    virtual void Cleanup() = 0;
};

}  // namespace CodeBase::Infrastructure
