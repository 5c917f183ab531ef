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

    // Each problem is reported as a start-up error naming the file: a file that cannot be read, a
    // repeated key, or a value outside the range the game works with (with the field's name).
    void Load() override;

    const Logic::ResourcesLoot::ResourcesStaticData* ForResource(
        Logic::ResourcesLoot::ResourcesId typeId) const override;
    const StaticData::LevelStaticData* ForLevel(const std::string& sceneKey) const override;
    const StaticData::GameGlobalData* ForGameGlobalData() const override { return _gameGlobalData.get(); }
    const Weapons::WeaponStaticData* ForWeapon(Weapons::WeaponEnum weaponTypeId) const override;
    EnemyDictionary& ForEnemyDictionary() override { return _zombies; }

    // Reports what the game reads and the data lacks: the global record and a price for every
    // kind the shop sells, the rifle and shotgun records, a record for every currency and every
    // zombie type (with a registered template), and a record for the first level and for every
    // level a registered level's win screen leads to, which must be a registered scene.
    bool CheckStartupData(const std::string& firstLevel) const;

private:
    template <class Record, class Map, class KeyOf, class Check>
    void LoadFolder(Map& map, const char* folder, const char* kind, KeyOf keyOf, Check check);
    // The file a loaded record was read from, for messages.
    std::string FileOf(const void* record) const;

    std::map<std::string, std::shared_ptr<const StaticData::LevelStaticData>> _levels;
    std::map<Logic::ResourcesLoot::ResourcesId,
             std::shared_ptr<const Logic::ResourcesLoot::ResourcesStaticData>>
        _resources;
    std::map<Weapons::WeaponEnum, std::shared_ptr<const Weapons::WeaponStaticData>> _weapons;
    EnemyDictionary _zombies;
    std::shared_ptr<const StaticData::GameGlobalData> _gameGlobalData;
    std::map<const void*, std::string> _files;
};

}  // namespace CodeBase::Infrastructure
