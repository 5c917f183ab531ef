/*
 * Keeps a list and a map of pointers to the stacks held in Grenades and HealthPacks, and changes
 * their counts by kind. Construct fills both indexes first and then applies costs from the global
 * data, since the costs are handed out by walking the list. Reducing and increasing end in Report,
 * which sends the resulting count to listeners.
 */
#include "game/defence/Ammunition.h"

#include "engine/core/Log.h"
#include "game/data/EnumNames.h"
#include "game/architecture/IStaticDataService.h"
#include "game/data/GameGlobalData.h"

namespace CodeBase::Logic::InventoryPlayer {

// With no static data the stacks are still indexed and usable; they just keep the cost and
// purchase size they already had.
void Ammunition::Construct(Infrastructure::IStaticDataService* staticData) {
    CreateAmunitionArrays();
    const StaticData::GameGlobalData* globalData = staticData ? staticData->ForGameGlobalData() : nullptr;
    if (globalData) ConstuctAmmunition(*globalData);
}

// The indexes point at elements inside the two vectors. Adding to or reallocating those vectors
// leaves the pointers dangling, so this has to run again afterwards.
void Ammunition::CreateAmunitionArrays() {
    AmunitionList.clear();
    AmmunitionDictionary.clear();
    for (auto& grenade : Grenades) Add(&grenade);
    for (auto& pack : HealthPacks) Add(&pack);
}

void Ammunition::Add(IAmmunition* stack) {
    const AmmunitionId id = stack->GetAmmunitionId();
    // A repeated kind would make two stacks answer for one count; keep the first.
    if (!AmmunitionDictionary.emplace(id, stack).second) {
        engine::Log::Error("Inventory: a second stack of kind " + Data::NameOf(id) + " is skipped");
        return;
    }
    AmunitionList.push_back(stack);
}

void Ammunition::ConstuctAmmunition(const StaticData::GameGlobalData& globalData) {
    for (IAmmunition* stack : AmunitionList) {
        engine::Log::Info("Construct");
        auto it = globalData.AmmunitionBuyInfoDictionary.find(stack->GetAmmunitionId());
        // A kind without an entry in the price list keeps its present values.
        if (it == globalData.AmmunitionBuyInfoDictionary.end()) continue;
        engine::Log::Info("NoC");
        stack->SetCost(it->second.Cost);
        stack->SetAddPerBuy(it->second.AddPerBuy);
    }
}

int Ammunition::GetAmunitionAmount(AmmunitionId ammunitionId) const {
    for (IAmmunition* stack : AmunitionList)
        if (stack->GetAmmunitionId() == ammunitionId) return stack->Amount();
    // Zero stands both for an empty stack and for a kind the player does not have.
    return 0;
}

// Raises no change event, unlike ReduceAmunition and IncreaseAmunition, so listeners are not told
// of the new count.
void Ammunition::SetAmunitionAmount(AmmunitionId ammunitionId, int amount) {
    for (IAmmunition* stack : AmunitionList)
        if (stack->GetAmmunitionId() == ammunitionId) stack->SetAmount(amount);
}

void Ammunition::ReduceAmunition(AmmunitionId ammunitionId) {
    for (IAmmunition* stack : AmunitionList)
        if (stack->GetAmmunitionId() == ammunitionId) stack->Reduce();
    Report(ammunitionId);
}

void Ammunition::IncreaseAmunition(AmmunitionId ammunitionId, int amount) {
    for (IAmmunition* stack : AmunitionList)
        if (stack->GetAmmunitionId() == ammunitionId) stack->Increase(amount);
    Report(ammunitionId);
}

// The count is read back from the stack, so listeners get the total and not the change; a kind
// with no stack is reported as 0.
void Ammunition::Report(AmmunitionId ammunitionId) {
    if (OnAmmunitionChange.HasSubscribers()) OnAmmunitionChange.Raise(ammunitionId, GetAmunitionAmount(ammunitionId));
}

}  // namespace CodeBase::Logic::InventoryPlayer
