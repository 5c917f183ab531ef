#include "game/architecture/StaticDataService.h"

#include <type_traits>

#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "game/architecture/StartupError.h"

namespace CodeBase::Infrastructure {

namespace {

template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>) return Data::NameOf(key);
    else return key;
}

// Every record under `folder`, keyed by `keyOf`; a second record with a key already present is
// reported with the kind and the key, and the first one is kept.
template <class Record, class Map, class KeyOf>
void LoadInto(Map& map, const char* folder, const char* kind, KeyOf keyOf) {
    map.clear();
    for (auto& record : engine::Resources::LoadAll<Record>(folder)) {
        auto key = keyOf(*record);
        if (!map.emplace(key, record).second)
            StartupError::Report(std::string("two ") + kind + " records under \"" + folder + "\" have the key \"" +
                                 KeyText(key) + "\"");
    }
}

}  // namespace

void StaticDataService::Load() {
    using Logic::ResourcesLoot::ResourcesStaticData;
    LoadInto<ResourcesStaticData>(_resources, ResourcesPath, "ResourcesStaticData",
                                  [](const ResourcesStaticData& r) { return r.resourcesID; });
    LoadInto<StaticData::LevelStaticData>(_levels, LevelsPath, "LevelStaticData",
                                          [](const StaticData::LevelStaticData& r) { return r.LevelKey; });
    _gameGlobalData = engine::Resources::Load<StaticData::GameGlobalData>(GameGlobalDataPath);
    LoadInto<Weapons::WeaponStaticData>(_weapons, WeaponPath, "WeaponStaticData",
                                        [](const Weapons::WeaponStaticData& r) { return r.weaponEnum; });
    LoadInto<StaticData::EnemyStaticData>(_zombies, EnemyPath, "EnemyStaticData",
                                          [](const StaticData::EnemyStaticData& r) { return r.ZombieType; });
}

const Logic::ResourcesLoot::ResourcesStaticData* StaticDataService::ForResource(
    Logic::ResourcesLoot::ResourcesId typeId) const {
    auto it = _resources.find(typeId);
    return it == _resources.end() ? nullptr : it->second.get();
}

const StaticData::LevelStaticData* StaticDataService::ForLevel(const std::string& sceneKey) const {
    auto it = _levels.find(sceneKey);
    return it == _levels.end() ? nullptr : it->second.get();
}

const Weapons::WeaponStaticData* StaticDataService::ForWeapon(Weapons::WeaponEnum weaponTypeId) const {
    auto it = _weapons.find(weaponTypeId);
    return it == _weapons.end() ? nullptr : it->second.get();
}

bool StaticDataService::CheckStartupData(const std::string& firstLevel) const {
    bool ok = true;
    auto missing = [&ok](const std::string& what) {
        StartupError::Report("missing static data: " + what);
        ok = false;
    };
    if (!_gameGlobalData) missing(std::string("the GameGlobalData record \"") + GameGlobalDataPath + "\"");
    if (!ForWeapon(Weapons::WeaponEnum::M16_Gun)) missing(std::string("the WeaponStaticData for M16_Gun under \"") + WeaponPath + "\"");
    if (!ForWeapon(Weapons::WeaponEnum::shotgun)) missing(std::string("the WeaponStaticData for shotgun under \"") + WeaponPath + "\"");
    if (!ForLevel(firstLevel)) missing("the LevelStaticData for \"" + firstLevel + "\" under \"" + LevelsPath + "\"");
    for (const auto& [type, record] : _zombies) {
        if (record->Prefab.empty() || !engine::Template::Exists(record->Prefab.path()))
            missing("the zombie template \"" + record->Prefab.path() + "\" of " + Data::NameOf(type));
    }
    return ok;
}

}  // namespace CodeBase::Infrastructure
