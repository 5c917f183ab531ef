#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Template.h"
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
    j.at("ResourceName").get_to(r.ResourceName);
    r.ResourcePrefab = engine::Template(j.at("ResourcePrefab").template get<std::string>());
    j.at("Amount").get_to(r.Amount);
    j.at("DropChance").get_to(r.DropChance);
    Data::ReadEnum(j.at("resourcesID"), r.resourcesID);
}

}  // namespace CodeBase::Logic::ResourcesLoot
