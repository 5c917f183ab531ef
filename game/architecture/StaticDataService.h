#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/architecture/IStaticDataService.h"

namespace CodeBase::Infrastructure {

class StaticDataService : public IStaticDataService {
public:
    static constexpr const char* ResourcesPath = "StaticData/ResourcesStaticData";
    static constexpr const char* LevelsPath = "StaticData/Levels";
    static constexpr const char* GameGlobalDataPath = "StaticData/Game/GameGlobalData";
    static constexpr const char* WeaponPath = "StaticData/Weapon";
    static constexpr const char* EnemyPath = "StaticData/Enemy";

    // A repeated key is reported as a start-up error naming the kind and the key.
    void Load() override;

    const Logic::ResourcesLoot::ResourcesStaticData* ForResource(Logic::ResourcesLoot::ResourcesId typeId) const override;
    const StaticData::LevelStaticData* ForLevel(const std::string& sceneKey) const override;
    const StaticData::GameGlobalData* ForGameGlobalData() const override { return _gameGlobalData.get(); }
    const Weapons::WeaponStaticData* ForWeapon(Weapons::WeaponEnum weaponTypeId) const override;
    EnemyDictionary& ForEnemyDictionary() override { return _zombies; }

    // Reports what start-up needs and the data lacks: the global record, the rifle and shotgun
    // records, the first level's record and a registered template for every zombie type.
    bool CheckStartupData(const std::string& firstLevel) const;

private:
    std::map<std::string, std::shared_ptr<const StaticData::LevelStaticData>> _levels;
    std::map<Logic::ResourcesLoot::ResourcesId, std::shared_ptr<const Logic::ResourcesLoot::ResourcesStaticData>> _resources;
    std::map<Weapons::WeaponEnum, std::shared_ptr<const Weapons::WeaponStaticData>> _weapons;
    EnemyDictionary _zombies;
    std::shared_ptr<const StaticData::GameGlobalData> _gameGlobalData;
};

}  // namespace CodeBase::Infrastructure
