#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"

namespace engine {
class Text;
}
namespace CodeBase::Logic::ResourcesLoot {
class GoldResource;
class IResourcesService;
}  // namespace CodeBase::Logic::ResourcesLoot

namespace CodeBase::UI {

// The gold counter. It finds the level's wallet itself, through the level's container, when it
// subscribes; what its construct step is given is not kept.
class GoldSystemUI : public engine::Component,
                     public Infrastructure::IInitializable,
                     public Infrastructure::IStartable {
public:
    engine::Text* goldText = nullptr;  // in this view's own hierarchy

    void Construct(Logic::ResourcesLoot::GoldResource* goldResource);
    void InitNSubscribes() override;
    void StartOnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateGoldText();
    void OnIncreaseGold(int amount, int addAmount);
    void OnDecreaseGold(int amount, int decreaseAmount);

private:
    void Subscribe();
    void Unsubscribe();
    // The wallet lives on the level hub, another root.
    engine::Ref<Logic::ResourcesLoot::IResourcesService> _resourcesService;
    // A new initialisation of the wallet replaces its gold, and the old one reads null.
    engine::Ref<Logic::ResourcesLoot::GoldResource> _goldService;
    bool _subscribePhaseRan = false;
    bool _subscribed = false;
};

}  // namespace CodeBase::UI
