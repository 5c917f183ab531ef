#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/architecture/IService.h"
#include "game/data/EnemyStaticData.h"
#include "game/data/GameGlobalData.h"
#include "game/data/LevelStaticData.h"
#include "game/data/ResourcesStaticData.h"
#include "game/data/WeaponStaticData.h"

namespace CodeBase::Infrastructure {

// Read-only designer data, loaded once. Lookups give null for a key that is not present.
class IStaticDataService : public IService {
public:
    using EnemyDictionary = std::map<Enemy::ZombieType, std::shared_ptr<const StaticData::EnemyStaticData>>;

    virtual void Load() = 0;
    virtual const Logic::ResourcesLoot::ResourcesStaticData* ForResource(Logic::ResourcesLoot::ResourcesId typeId) const = 0;
    virtual const StaticData::LevelStaticData* ForLevel(const std::string& sceneKey) const = 0;
    virtual const StaticData::GameGlobalData* ForGameGlobalData() const = 0;
    virtual const Weapons::WeaponStaticData* ForWeapon(Weapons::WeaponEnum weaponTypeId) const = 0;
    // The map itself, not a copy.
    virtual EnemyDictionary& ForEnemyDictionary() = 0;
};

}  // namespace CodeBase::Infrastructure
