/*
 * Hands the record's own currency and Amount to the given service, to add or to take; the record
 * itself stays unchanged.
 */
#include "game/data/ResourcesStaticData.h"

#include "game/defence/IResourcesService.h"

namespace CodeBase::Logic::ResourcesLoot {

void ResourcesStaticData::IncreaseResource(IResourcesService& resourcesService) const {
    resourcesService.IncreaseResource(resourcesID, Amount);
}

void ResourcesStaticData::DeacreaseResource(IResourcesService& resourcesService) const {
    resourcesService.DecreaseResource(resourcesID, Amount);
}

}  // namespace CodeBase::Logic::ResourcesLoot
