/*
 * Keeps the currencies in one list that every lookup and change by id scans, while the typed
 * pointers share the same objects. ResourcesServiceInit has to run before LoadProgress: with an
 * empty list the loaded amounts match nothing and are dropped.
 */
#include "game/defence/ResourcesService.h"

#include "game/data/PlayerProgress.h"

namespace CodeBase::Logic::ResourcesLoot {

// List and typed pointers share ownership of the same two objects, so a change made through either
// is seen through both.
void ResourcesService::ResourcesServiceInit() {
    _goldResource = std::make_shared<GoldResource>();
    _sparePartsResource = std::make_shared<SparePartsResource>();
    _resourcesList = ResourceList{_goldResource, _sparePartsResource};
}

int ResourcesService::GetResourceAmount(ResourcesId resourcesID) const {
    for (const auto& r : _resourcesList)
        if (r->GetResourcesID() == resourcesID) return r->GetAmount();
    // An id not in the list reads as 0, the same as an empty currency; GetResourceClass tells the
    // two apart.
    return 0;
}

IResource* ResourcesService::GetResourceClass(ResourcesId resourcesID) const {
    for (const auto& r : _resourcesList)
        if (r->GetResourcesID() == resourcesID) return r.get();
    return nullptr;
}

// An unknown id is silently ignored, and the scan does not stop at the first match.
void ResourcesService::IncreaseResource(ResourcesId resourceID, int amount) {
    for (const auto& r : _resourcesList)
        if (r->GetResourcesID() == resourceID) r->Increase(amount);
}

void ResourcesService::DecreaseResource(ResourcesId resourceID, int amount) {
    for (const auto& r : _resourcesList)
        if (r->GetResourcesID() == resourceID) r->Decrease(amount);
}

void ResourcesService::SetResourceAmount(ResourcesId resourcesID, int amount) {
    for (const auto& r : _resourcesList)
        if (r->GetResourcesID() == resourcesID) r->SetAmount(amount);
}

void ResourcesService::LoadProgress(Data::PlayerProgress& progress) {
    SetResourceAmount(ResourcesId::Gold, progress.LootData.GoldAmount);
    SetResourceAmount(ResourcesId::SpareParts, progress.LootData.SparePartsAmount);
}

void ResourcesService::UpdateProgress(Data::PlayerProgress& progress) {
    progress.LootData.GoldAmount = GetResourceAmount(ResourcesId::Gold);
    progress.LootData.SparePartsAmount = GetResourceAmount(ResourcesId::SpareParts);
}

}  // namespace CodeBase::Logic::ResourcesLoot
