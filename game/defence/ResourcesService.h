/*
 * Implements the wallet interface as a component that also takes part in saving. Reads and changes
 * by id go through the list, whereas the typed getters read their own pointers, so the two views
 * agree as long as both refer to the same objects. Construct or ResourcesServiceInit sets them up
 * together.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/architecture/ISavedProgress.h"
#include "game/defence/GoldResource.h"
#include "game/defence/IResourcesService.h"
#include "game/defence/SparePartsResource.h"

namespace CodeBase::Logic::ResourcesLoot {

// The level's wallet: gold and spare parts. Empty until ResourcesServiceInit.
class ResourcesService : public engine::Component, public IResourcesService, public Infrastructure::ISavedProgress {
public:
    const ResourceList& GetResourcesList() const override { return _resourcesList; }
    // Replaces the list alone; the gold and spare parts pointers keep their objects.
    void SetResourcesList(ResourceList list) override { _resourcesList = std::move(list); }
    // Null until ResourcesServiceInit or the setter has run. The wallet keeps ownership, so a held
    // pointer can dangle once the currency is replaced.
    GoldResource* GetGoldResource() const override { return _goldResource.get(); }
    // Leaves the list untouched, so amounts by id still come from the object listed there.
    void SetGoldResource(std::shared_ptr<GoldResource> gold) override { _goldResource = std::move(gold); }
    SparePartsResource* GetSparePartsResource() const override { return _sparePartsResource.get(); }
    void SetSparePartsResource(std::shared_ptr<SparePartsResource> spareParts) override {
        _sparePartsResource = std::move(spareParts);
    }

    // Makes both currencies anew (dropping the old ones with their subscribers), gold first.
    void ResourcesServiceInit();
    void Construct() { ResourcesServiceInit(); }

    int GetResourceAmount(ResourcesId resourcesID) const override;
    IResource* GetResourceClass(ResourcesId resourcesID) const override;
    void IncreaseResource(ResourcesId resourceID, int amount) override;
    void DecreaseResource(ResourcesId resourceID, int amount) override;
    // Without events: the counters read the amounts when they start.
    void SetResourceAmount(ResourcesId resourcesID, int amount);

    void LoadProgress(Data::PlayerProgress& progress) override;
    void UpdateProgress(Data::PlayerProgress& progress) override;

private:
    // The list that lookups by id, loading and saving work on.
    ResourceList _resourcesList;
    std::shared_ptr<GoldResource> _goldResource;
    std::shared_ptr<SparePartsResource> _sparePartsResource;
};

}  // namespace CodeBase::Logic::ResourcesLoot
