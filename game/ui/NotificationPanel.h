#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/ILocalService.h"

namespace CodeBase::Logic::ResourcesLoot {
class GoldResource;
class IResourcesService;
class SparePartsResource;
}  // namespace CodeBase::Logic::ResourcesLoot

namespace CodeBase::UI {

// Turns the wallet's pickups into notification requests: a text and its colour.
class NotificationPanel : public engine::Component,
                          public Infrastructure::IInitializable,
                          public Infrastructure::ILocalService {
public:
    // (text, colour)
    engine::Event<std::string, glm::vec4> OnNotificationCreate;
    // RGBA, 0 to 1.
    glm::vec4 goldNotificationColor{1.0f};
    glm::vec4 sparePartsColor{1.0f};

    void Construct(Logic::ResourcesLoot::IResourcesService* resourcesService);
    void InitNSubscribes() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GoldResourceOnIncrease(int amount, int addAmount);
    void SparePartsResource_OnAmountedChanged(int Amount, int addAmount);

private:
    void Subscribe();
    void Unsubscribe();

    // The level's wallet, a sibling under the level hub.
    engine::Ref<Logic::ResourcesLoot::IResourcesService> _resourcesService;
    // What the handlers were added to; a new initialisation of the wallet replaces both.
    const Logic::ResourcesLoot::GoldResource* _goldSubscribed = nullptr;
    const Logic::ResourcesLoot::SparePartsResource* _sparePartsSubscribed = nullptr;
    bool _subscribePhaseRan = false;
};

}  // namespace CodeBase::UI
