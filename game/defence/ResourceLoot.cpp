/*
 * Credits the wallet once and then destroys the pickup. The wallet must be set first, through
 * Inject or a direct Construct call; contact before that only logs an error.
 */
#include "game/defence/ResourceLoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/defence/IResourcesService.h"

namespace CodeBase::Logic::ResourcesLoot {

void ResourceLoot::Construct(IResourcesService* resourcesService) {
    _resourcesService = resourcesService;
}

IResourcesService* ResourceLoot::resourcesService() const {
    return _resourcesService.get();
}

void ResourceLoot::Inject(engine::di::Container& container) {
    Construct(container.Resolve<IResourcesService>());
}

void ResourceLoot::OnTriggerEnter(engine::Collider*) {
    PickUp();
}

void ResourceLoot::PickUp() {
    // Further contacts after a successful pickup must not add the amount again.
    if (isPickUp) return;
    IResourcesService* wallet = _resourcesService.get();
    if (!wallet || !_resourceType) {
        engine::Log::Error("ResourceLoot: \"" + gameObject()->name() + "\" has " +
                           (wallet ? "no resource record" : "no wallet") + "; it cannot be picked up");
        return;
    }
    wallet->IncreaseResource(_resourceType->resourcesID, _resourceType->Amount);
    // Set only after the wallet is credited, so an attempt that failed above leaves the pickup in
    // place and a later contact tries again.
    isPickUp = true;
    engine::Object::Destroy(gameObject());
}

}  // namespace CodeBase::Logic::ResourcesLoot
