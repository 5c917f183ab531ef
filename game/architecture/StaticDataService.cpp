/*
 * Reads the game's static data into maps keyed by id and judges whether the game can start on it.
 * Load fills the maps folder by folder, running the CheckRecord overload for each record's type,
 * and CheckStartupData, which works on what Load stored, then looks for absent records and broken
 * links between them. Neither stops at the first problem: each is passed to StartupError with its
 * file or key, so one run lists them together. The lookups return pointers into records the
 * service keeps, or null when the key is unknown.
 */
#include "game/architecture/StaticDataService.h"

#include <cmath>
#include <set>
#include <sstream>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/StartupError.h"

namespace CodeBase::Infrastructure {

using Logic::InventoryPlayer::AmmunitionId;
using Logic::ResourcesLoot::ResourcesId;
using Logic::ResourcesLoot::ResourcesStaticData;

namespace {

// What the shop's four buy buttons sell; each needs a price.
constexpr AmmunitionId ShopKinds[] = {AmmunitionId::Rifle, AmmunitionId::Shotgun, AmmunitionId::HealthPack,
                                      AmmunitionId::Grenade};

// Turns a map key into message text. The choice has to be made at compile time, since NameOf needs
// an EnumNames table and a string key, such as a level's, has none.
template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>)
        return Data::NameOf(key);
    else
        return key;
}

// Streams the number because std::to_string would pad it to six decimals: 0.0 reads "0" here, not
// "0.000000".
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The ranges one record's values must keep for the game to work; each value outside them is a
// start-up error naming the file and the field.
class RecordCheck {
public:
    explicit RecordCheck(std::string file) : _file(std::move(file)) {}

    void AtLeast(const std::string& field, long long value, long long min) const {
        if (value < min) Fail(field, std::to_string(value), "it must be at least " + std::to_string(min));
    }
    void Above(const std::string& field, long long value, long long min) const {
        if (value <= min) Fail(field, std::to_string(value), "it must be above " + std::to_string(min));
    }
    // Both ends are allowed: for 0 to 100, a value of 100 passes and 101 is reported.
    void Within(const std::string& field, long long value, long long min, long long max) const {
        if (value < min || value > max)
            Fail(field, std::to_string(value),
                 "it must be from " + std::to_string(min) + " to " + std::to_string(max));
    }
    void FiniteAtLeast(const std::string& field, double value, double min) const {
        // Finiteness comes first because a NaN compares false with everything, so the minimum test
        // alone would let it through.
        if (!std::isfinite(value))
            Fail(field, NumberText(value), "it must be a finite number");
        else if (value < min)
            Fail(field, NumberText(value), "it must be at least " + NumberText(min));
    }
    void NotEmpty(const std::string& field, const std::string& value) const {
        if (value.empty()) Fail(field, "empty", "it must name something");
    }
    // Catches an enum value that came from a number with no enumerator behind it. An ammoId of 15
    // matches no entry and is reported as "ammoId is 15; it names no AmmoId".
    template <class E>
    void Known(const std::string& field, E value, const char* enumName) const {
        for (const auto& entry : Data::EnumNames<E>::entries)
            if (entry.first == value) return;
        Fail(field, std::to_string(static_cast<long long>(value)), std::string("it names no ") + enumName);
    }
    void Report(const std::string& problem) const { StartupError::Report(_file + ": " + problem); }

private:
    void Fail(const std::string& field, const std::string& value, const std::string& rule) const {
        Report(field + " is " + value + "; " + rule);
    }

    std::string _file;
};

void CheckRecord(const ResourcesStaticData& r, const RecordCheck& check) {
    check.Known("resourcesID", r.resourcesID, "ResourcesId");
    check.AtLeast("Amount", r.Amount, 0);
    check.Within("DropChance", r.DropChance, 0, 100);  // percent, against a roll of 1 to 100
}

void CheckRecord(const StaticData::LevelStaticData& r, const RecordCheck& check) {
    check.NotEmpty("LevelKey", r.LevelKey);
}

// Rows are named by their zero-based index, so a cost of -5 in the second row is reported as
// "BuyAmmunitionInfoList[1].Cost is -5; it must be at least 0". A cost of 0 is accepted.
void CheckRecord(const StaticData::GameGlobalData& r, const RecordCheck& check) {
    check.AtLeast("HealthPacks", r.HealthPacks, 0);
    check.AtLeast("Grenades", r.Grenades, 0);
    check.AtLeast("RifleAmmo", r.RifleAmmo, 0);
    check.AtLeast("ShotgunAmmo", r.ShotgunAmmo, 0);
    std::set<AmmunitionId> seen;
    for (std::size_t i = 0; i < r.BuyAmmunitionInfoList.size(); ++i) {
        const auto& row = r.BuyAmmunitionInfoList[i];
        const std::string field = "BuyAmmunitionInfoList[" + std::to_string(i) + "].";
        check.Known(field + "AmmunitionId", row.AmmunitionId, "AmmunitionId");
        check.AtLeast(field + "Cost", row.Cost, 0);
        check.AtLeast(field + "AddPerBuy", row.AddPerBuy, 0);
        // The price map keeps only the first of two rows for one kind: the second would be ignored.
        if (!seen.insert(row.AmmunitionId).second)
            check.Report(field + "AmmunitionId repeats \"" + Data::NameOf(row.AmmunitionId) +
                         "\": the price list holds it twice");
    }
}

// A magazine of 0 is refused, unlike the ammunition stocks of the global record, which may start
// at 0.
void CheckRecord(const Weapons::WeaponStaticData& r, const RecordCheck& check) {
    check.Known("weaponEnum", r.weaponEnum, "WeaponEnum");
    check.Known("ammoId", r.ammoId, "AmmoId");
    check.Above("MagazineMax", r.MagazineMax, 0);
}

void CheckRecord(const StaticData::EnemyStaticData& r, const RecordCheck& check) {
    check.Known("ZombieType", r.ZombieType, "ZombieType");
    check.Above("MaxHealth", r.MaxHealth, 0);
    check.FiniteAtLeast("Damage", r.Damage, 0.0);
}

// The record at `path`, or null after reporting why it cannot be used. A missing file is left to
// the caller when `missingIsQuiet`.
template <class Record>
std::shared_ptr<Record> Read(const std::string& path, bool missingIsQuiet = false) {
    // Only a ResourceError becomes a report and a null result; an exception of another type passes
    // through to the caller of Load.
    try {
        return engine::Resources::Require<Record>(path);
    } catch (const engine::ResourceError& e) {
        if (!(missingIsQuiet && e.missing()))
            StartupError::Report(std::string("cannot read the static data ") + e.what());
    }
    return nullptr;
}

}  // namespace

// Fills one map from one folder, with keyOf giving the key and check judging the values. The map
// is emptied first, so a second Load leaves no record of the first behind. A file that cannot be
// read is skipped after Read has reported it, and the rest of the folder is still loaded.
template <class Record, class Map, class KeyOf, class Check>
void StaticDataService::LoadFolder(Map& map, const char* folder, const char* kind, KeyOf keyOf, Check check) {
    map.clear();
    for (const auto& path : engine::Resources::List(folder)) {
        std::shared_ptr<const Record> record = Read<Record>(path);
        if (!record) continue;
        const std::string file = engine::Resources::File(path).string();
        // The check only reports: a record with a value out of range is still stored. It runs
        // before the key test, so a repeated record has its values checked too.
        check(*record, RecordCheck(file));
        const auto key = keyOf(*record);
        // emplace leaves an existing entry untouched, so with two records for one key the one
        // listed earlier stays and `it` points at it for the message.
        auto [it, added] = map.emplace(key, record);
        if (!added) {
            // The first one is kept; start-up does not go on either way.
            StartupError::Report(std::string("two ") + kind + " records under \"" + folder +
                                 "\" have the key \"" + KeyText(key) + "\": " + FileOf(it->second.get()) +
                                 " and " + file);
            // Skipping here keeps _files to records that a map owns; the refused one may be freed
            // when this pass ends, leaving its address stale.
            continue;
        }
        _files[record.get()] = file;
    }
}

void StaticDataService::Load() {
    // An overloaded name cannot be passed as a template argument, so this generic lambda stands in
    // and the overload is picked by each record's type.
    auto check = [](const auto& record, const RecordCheck& c) { CheckRecord(record, c); };
    // The file names are keyed by record address, and a reload can put a new record at an old
    // address, so the old names must go first.
    _files.clear();
    LoadFolder<ResourcesStaticData>(
        _resources, ResourcesPath, "ResourcesStaticData",
        [](const ResourcesStaticData& r) { return r.resourcesID; }, check);
    LoadFolder<StaticData::LevelStaticData>(
        _levels, LevelsPath, "LevelStaticData",
        [](const StaticData::LevelStaticData& r) { return r.LevelKey; }, check);
    // A missing global record is CheckStartupData's to report, as the other missing records are.
    _gameGlobalData = Read<StaticData::GameGlobalData>(GameGlobalDataPath, /*missingIsQuiet=*/true);
    // The global record is a single file rather than a folder, so its check and its _files entry
    // are made here instead of in LoadFolder.
    if (_gameGlobalData) {
        const std::string file = engine::Resources::File(GameGlobalDataPath).string();
        CheckRecord(*_gameGlobalData, RecordCheck(file));
        _files[_gameGlobalData.get()] = file;
    }
    LoadFolder<Weapons::WeaponStaticData>(
        _weapons, WeaponPath, "WeaponStaticData",
        [](const Weapons::WeaponStaticData& r) { return r.weaponEnum; }, check);
    LoadFolder<StaticData::EnemyStaticData>(
        _zombies, EnemyPath, "EnemyStaticData",
        [](const StaticData::EnemyStaticData& r) { return r.ZombieType; }, check);
}

std::string StaticDataService::FileOf(const void* record) const {
    auto it = _files.find(record);
    return it == _files.end() ? std::string("a record") : it->second;
}

// The service keeps ownership. The next Load drops the map's hold on the record, so callers should
// not count on the pointer beyond it.
const ResourcesStaticData* StaticDataService::ForResource(ResourcesId typeId) const {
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

// Call it after Load. The result covers only what is found here: a value out of range or a
// repeated key was reported during Load and does not turn it false.
bool StaticDataService::CheckStartupData(const std::string& firstLevel) const {
    bool ok = true;
    auto missing = [&ok](const std::string& what) {
        StartupError::Report("missing static data: " + what);
        ok = false;
    };
    auto fail = [&ok](const std::string& problem) {
        StartupError::Report(problem);
        ok = false;
    };
    const std::string under = " under \"";

    if (!_gameGlobalData) {
        missing(std::string("the GameGlobalData record \"") + GameGlobalDataPath + "\"");
    } else {
        // The dictionary is built from BuyAmmunitionInfoList when the record is deserialized, so a
        // kind absent here has no row in the file. Each unpriced kind gets its own error.
        for (AmmunitionId kind : ShopKinds)
            if (!_gameGlobalData->AmmunitionBuyInfoDictionary.count(kind))
                fail(FileOf(_gameGlobalData.get()) + ": BuyAmmunitionInfoList has no price for \"" +
                     Data::NameOf(kind) + "\", which the shop sells");
    }

    // AmmoData takes its magazine sizes from these two records.
    for (Weapons::WeaponEnum weapon : {Weapons::WeaponEnum::M16_Gun, Weapons::WeaponEnum::shotgun})
        if (!ForWeapon(weapon))
            missing("the WeaponStaticData for " + Data::NameOf(weapon) + under + WeaponPath + "\"");

    // A pickup is made from its record's template at every drop: one that names nothing would
    // fail at every kill instead of once, here.
    for (const auto& [id, name] : Data::EnumNames<ResourcesId>::entries) {
        // The loop runs over the enum's name table, so a currency added there needs a record from
        // then on.
        const auto* record = ForResource(id);
        if (!record) {
            missing("the ResourcesStaticData for " + std::string(name) + under + ResourcesPath + "\"");
            continue;
        }
        const auto& prefab = record->ResourcePrefab;
        if (prefab.empty() || !engine::Template::Exists(prefab.path()))
            fail(FileOf(record) + ": ResourcePrefab is \"" + prefab.path() +
                 "\", which names no registered template");
    }

    for (const auto& [type, name] : Data::EnumNames<Enemy::ZombieType>::entries) {
        auto it = _zombies.find(type);
        if (it == _zombies.end()) {
            missing("the EnemyStaticData for " + std::string(name) + under + EnemyPath + "\"");
            continue;
        }
        const auto& prefab = it->second->Prefab;
        if (prefab.empty() || !engine::Template::Exists(prefab.path()))
            missing("the zombie template \"" + prefab.path() + "\" of " + std::string(name));
    }

    // Every level the game can reach: the first, then whatever a level's win screen leads to. A
    // load of a scene the build lacks would leave the curtain up for good.
    if (!engine::SceneManager::HasScene(firstLevel))
        fail("the first level \"" + firstLevel + "\" is not a registered scene");
    // Tested apart from the scene, so a first level lacking both yields two errors.
    if (!ForLevel(firstLevel))
        missing("the LevelStaticData for \"" + firstLevel + "\"" + under + LevelsPath + "\"");
    // A level without its record plays, but its win screen has no next level to lead to.
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        const std::string scene = engine::SceneManager::SceneNameByBuildIndex(i);
        // Only a warning: ok stays true and the game may start. The first level is left out
        // because its missing record is already an error above.
        if (scene != firstLevel && LoadLevelState::IsLevelScene(scene) && !ForLevel(scene))
            engine::Log::Warning("The level \"" + scene + "\" has no LevelStaticData" + under + LevelsPath +
                                 "\": its win screen leads nowhere");
    }
    // Checking one step from every registered level covers whole chains without following them,
    // and levels may loop. If A leads to B and B back to A, both pass; if A leads to a registered
    // C without a record, A's file is reported.
    for (const auto& [key, level] : _levels) {
        if (!engine::SceneManager::HasScene(key)) continue;  // a record no scene loads is never read
        const std::string& next = level->WinScreenLevelKey;
        if (!engine::SceneManager::HasScene(next))
            fail(FileOf(level.get()) + ": WinScreenLevelKey is \"" + next +
                 "\", which is not a registered scene");
        else if (!ForLevel(next))
            fail(FileOf(level.get()) + ": WinScreenLevelKey is \"" + next +
                 "\", which has no LevelStaticData under \"" + LevelsPath + "\"");
    }
    return ok;
}

}  // namespace CodeBase::Infrastructure
