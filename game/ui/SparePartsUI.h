#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"

namespace engine {
class Text;
}
namespace CodeBase::Logic::ResourcesLoot {
class IResourcesService;
class SparePartsResource;
}  // namespace CodeBase::Logic::ResourcesLoot

namespace CodeBase::UI {

// The spare-parts counter. Spare parts are only announced when they increase, so a decrease
// shows at the next increase.
class SparePartsUI : public engine::Component,
                     public Infrastructure::IInitializable,
                     public Infrastructure::IStartable {
public:
    engine::Text* counterText = nullptr;  // in this view's own hierarchy

    void Construct(Logic::ResourcesLoot::IResourcesService* resourcesService);
    void InitNSubscribes() override;
    void StartOnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateText();
    void SparePartsService_OnAmountChanged(int amount, int addAmount);

private:
    void Subscribe();
    void Unsubscribe();
    Logic::ResourcesLoot::SparePartsResource* SpareParts() const;

    // The wallet lives on the level hub, another root.
    engine::Ref<Logic::ResourcesLoot::IResourcesService> _resourcesService;
    // What the handler was added to; a new initialisation of the wallet replaces it.
    const Logic::ResourcesLoot::SparePartsResource* _subscribedTo = nullptr;
    bool _subscribePhaseRan = false;
};

}  // namespace CodeBase::UI
