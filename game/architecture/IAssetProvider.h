/*
 * Interface for making objects from templates: zombie templates are looked up by type in a map,
 * while other objects are created by asset path.
 */
#pragma once
#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Template.h"
#include "game/architecture/IService.h"
#include "game/data/ZombieType.h"

namespace engine {
class GameObject;
}

namespace CodeBase::Infrastructure {

class IAssetProvider : public IService {
public:
    using PrefabMap = std::map<Enemy::ZombieType, engine::Template>;

    // GameFactory::CreateZombie compares an iterator from one call with end() from another, so an
    // implementation must return the same map both times.
    virtual const PrefabMap& ZombiePrefabs() const = 0;
    virtual void SetZombiePrefabs(PrefabMap prefabs) = 0;
    // At `at` with no rotation.
    virtual engine::GameObject* Instantiate(const std::string& path, const glm::vec3& at) = 0;
    // Placed as the template is.
    virtual engine::GameObject* Instantiate(const std::string& path) = 0;
};

}  // namespace CodeBase::Infrastructure
