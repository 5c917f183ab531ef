#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Template.h"
#include "game/data/JsonFields.h"
#include "game/data/ResourcesId.h"

namespace CodeBase::Logic::ResourcesLoot {

class IResourcesService;

// One per currency: what a pickup gives and how often a killed zombie drops one.
struct ResourcesStaticData {
    std::string ResourceName;  // display only
    engine::Template ResourcePrefab;
    std::int32_t Amount = 0;
    std::int32_t DropChance = 0;  // percent, against a roll of 1 to 100
    ResourcesId resourcesID{};

    void IncreaseResource(IResourcesService& resourcesService) const;
    void DeacreaseResource(IResourcesService& resourcesService) const;
};

template <class Json>
void from_json(const Json& j, ResourcesStaticData& r) {
    Data::JsonFields::Read(j, "ResourceName", r.ResourceName);
    std::string prefab;
    Data::JsonFields::Read(j, "ResourcePrefab", prefab);
    r.ResourcePrefab = engine::Template(prefab);
    Data::JsonFields::Read(j, "Amount", r.Amount);
    Data::JsonFields::Read(j, "DropChance", r.DropChance);
    Data::JsonFields::Read(j, "resourcesID", r.resourcesID);
}

}  // namespace CodeBase::Logic::ResourcesLoot
