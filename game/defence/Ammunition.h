#pragma once
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Liveness.h"
#include "game/defence/Grenade.h"
#include "game/defence/HealthPack.h"
#include "game/defence/IAmmunition.h"

namespace CodeBase::StaticData {
struct GameGlobalData;
}
namespace CodeBase::Infrastructure {
class IStaticDataService;
}

namespace CodeBase::Logic::InventoryPlayer {

// The player's grenades and health packs, one stack per kind. The grenade throw, healing and the
// action bar keep a pointer to this one record, so it must not be copied once constructed; views
// on other roots hold it by Ref.
class Ammunition : public engine::Liveness {
public:
    Ammunition() = default;
    Ammunition(const Ammunition&) = delete;
    Ammunition& operator=(const Ammunition&) = delete;

    engine::Event<AmmunitionId, int> OnAmmunitionChange;
    std::vector<Grenade> Grenades;
    std::vector<HealthPack> HealthPacks;
    std::vector<IAmmunition*> AmunitionList;
    std::map<AmmunitionId, IAmmunition*> AmmunitionDictionary;

    void Construct(Infrastructure::IStaticDataService* staticData);
    // A stack whose kind is already present is logged and left out.
    void CreateAmunitionArrays();
    void ConstuctAmmunition(const StaticData::GameGlobalData& globalData);

    int GetAmunitionAmount(AmmunitionId ammunitionId) const;
    void SetAmunitionAmount(AmmunitionId ammunitionId, int amount);
    void ReduceAmunition(AmmunitionId ammunitionId);
    void IncreaseAmunition(AmmunitionId ammunitionId, int amount);

private:
    void Add(IAmmunition* stack);
    void Report(AmmunitionId ammunitionId);
};

}  // namespace CodeBase::Logic::InventoryPlayer
