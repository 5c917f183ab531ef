#pragma once
#include <string>
#include <vector>

#include "game/data/ActionPanelData.h"
#include "game/data/AmmoData.h"
#include "game/data/AmmunitionData.h"
#include "game/data/JsonFields.h"
#include "game/data/KillData.h"
#include "game/data/LootData.h"
#include "game/data/State.h"
#include "game/data/Stats.h"
#include "game/data/WorldData.h"

namespace CodeBase::Infrastructure {
class IStaticDataService;
}

namespace CodeBase::Data {

// What a game carries from one run to the next; stored as one compact JSON text whose members
// follow the declaration order below.
class PlayerProgress {
public:
    Data::State HeroState;
    // Qualified because the member has its type's name.
    Data::WorldData WorldData;
    Data::Stats HeroStats;
    Data::KillData KillData;
    Data::ActionPanelData ActionPanelData;
    ResourcesLootData::LootData LootData;
    Data::AmmoData AmmoData;
    Data::AmmunitionData AmmunitionData;

    PlayerProgress() = default;
    // A new game's record.
    PlayerProgress(const Infrastructure::IStaticDataService& staticDataService,
                   const std::string& initialLevel);

    // Copies the live maps into their stored arrays.
    void OnBeforeSerialize();

    // One warning for each member a stored text lacked (a path from the record's root).
    static void ReportAbsentMembers(const std::vector<std::string>& names);
};

template <class Json>
void to_json(Json& j, const PlayerProgress& p) {
    // The text follows the order of these assignments only with a JSON type that keeps insertion
    // order, such as ordered_json.
    j = Json::object();
    j["HeroState"] = p.HeroState;
    j["WorldData"] = p.WorldData;
    j["HeroStats"] = p.HeroStats;
    j["KillData"] = p.KillData;
    j["ActionPanelData"] = p.ActionPanelData;
    j["LootData"] = p.LootData;
    j["AmmoData"] = p.AmmoData;
    j["AmmunitionData"] = p.AmmunitionData;
}

// A save from a version with fewer members still loads: what it lacks starts empty, and is
// reported once the whole text has been read (a text that then fails is reported as a failure
// only). A member that is there but does not fit fails the record as everywhere else.
template <class Json>
void from_json(const Json& j, PlayerProgress& p) {
    if (!j.is_object()) throw RecordError("the progress text is not a JSON object");
    JsonFields::AbsentMembers absent;
    JsonFields::Read(j, "HeroState", p.HeroState);
    JsonFields::Read(j, "WorldData", p.WorldData);
    JsonFields::Read(j, "HeroStats", p.HeroStats);
    JsonFields::Read(j, "KillData", p.KillData);
    JsonFields::Read(j, "ActionPanelData", p.ActionPanelData);
    JsonFields::Read(j, "LootData", p.LootData);
    JsonFields::Read(j, "AmmoData", p.AmmoData);
    JsonFields::Read(j, "AmmunitionData", p.AmmunitionData);
    PlayerProgress::ReportAbsentMembers(absent.names());
}

}  // namespace CodeBase::Data
