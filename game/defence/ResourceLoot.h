#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "game/data/ResourcesStaticData.h"

namespace CodeBase::Logic::ResourcesLoot {

class IResourcesService;

// A pickup: the first trigger contact adds its kind and amount to the wallet and removes it. Which
// colliders can touch it is a matter of its physics layer.
class ResourceLoot : public engine::Component, public engine::di::IInjectable {
public:
    // Editor value: the record of this pickup's own kind.
    std::shared_ptr<const ResourcesStaticData> _resourceType;

    // A pickup placed in the level gets the level's wallet from the level's container; a dropped
    // one gets its spawner's.
    void Construct(IResourcesService* resourcesService);
    void Inject(engine::di::Container& container) override;

    void PickUp();
    bool IsPickUp() const { return isPickUp; }
    IResourcesService* resourcesService() const;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Ref<IResourcesService> _resourcesService;
    bool isPickUp = false;
};

}  // namespace CodeBase::Logic::ResourcesLoot
