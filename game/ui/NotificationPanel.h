#pragma once
#include "engine/core/Component.h"
#include "game/architecture/ILocalService.h"

namespace CodeBase::Logic::ResourcesLoot {
class IResourcesService;
}

namespace CodeBase::UI {

// Announces pickups. So far it keeps the wallet; the announcements are filled in with the UI.
class NotificationPanel : public engine::Component, public Infrastructure::ILocalService {
public:
    void Construct(Logic::ResourcesLoot::IResourcesService* resourcesService) { _resourcesService = resourcesService; }
    Logic::ResourcesLoot::IResourcesService* resourcesService() const { return _resourcesService; }

private:
    // The level's wallet, which lives as long as this level component.
    Logic::ResourcesLoot::IResourcesService* _resourcesService = nullptr;
};

}  // namespace CodeBase::UI
