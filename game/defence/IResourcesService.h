/*
 * Describes a wallet reached in three ways: as a shared list, through a typed getter for each
 * currency, or by id. The currency classes are only forward-declared, so code that uses a returned
 * pointer must include that class's own header.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/architecture/IService.h"
#include "game/data/ResourcesId.h"

namespace CodeBase::Logic::ResourcesLoot {

class IResource;
class GoldResource;
class SparePartsResource;

// The wallet, by currency id.
class IResourcesService : public Infrastructure::IService {
public:
    using ResourceList = std::vector<std::shared_ptr<IResource>>;

    virtual const ResourceList& GetResourcesList() const = 0;
    virtual void SetResourcesList(ResourceList list) = 0;
    virtual GoldResource* GetGoldResource() const = 0;
    virtual void SetGoldResource(std::shared_ptr<GoldResource> gold) = 0;
    virtual SparePartsResource* GetSparePartsResource() const = 0;
    virtual void SetSparePartsResource(std::shared_ptr<SparePartsResource> spareParts) = 0;
    virtual int GetResourceAmount(ResourcesId resourcesID) const = 0;
    // The pointer is borrowed, since ownership stays with the shared_ptr entries; ResourcesService
    // returns null for an id it does not hold.
    virtual IResource* GetResourceClass(ResourcesId resourcesID) const = 0;
    virtual void IncreaseResource(ResourcesId resourceID, int amount) = 0;
    virtual void DecreaseResource(ResourcesId resourceID, int amount) = 0;
};

}  // namespace CodeBase::Logic::ResourcesLoot
