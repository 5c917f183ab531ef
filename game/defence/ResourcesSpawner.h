#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IStartable.h"
#include "game/data/ResourcesId.h"

namespace CodeBase::Infrastructure {
class IStaticDataService;
}
namespace CodeBase::Enemy {
class EnemyHealth;
}

namespace CodeBase::Logic::ResourcesLoot {

class IResourcesService;

// Drops a killed zombie's loot: one roll per kind in its list against that kind's drop chance, and
// a pickup beside the body for each roll that wins. Once per zombie, however often it is told.
class ResourcesSpawner : public engine::Component, public Infrastructure::IStartable {
public:
    std::vector<ResourcesId> _resourceList;  // editor value: the kinds, in the order they are rolled

    void Construct(IResourcesService* resourcesService, Infrastructure::IStaticDataService* staticDataService,
                   Enemy::EnemyHealth* enemyHealth);
    // Zombies made during play are not registered for the phases: nothing to do here.
    void StartOnLoaded() override {}

    void EnemyHealth_OnInstanceDead();
    bool IsSpawned() const { return isSpawned; }

    void Start() override;

private:
    void SpawnLoot();

    // The level's wallet; a global service; the zombie's own health.
    engine::Ref<IResourcesService> _resourcesService;
    Infrastructure::IStaticDataService* _staticDataService = nullptr;
    bool isSpawned = false;
    Enemy::EnemyHealth* _enemyHealth = nullptr;
    bool _subscribed = false;
};

}  // namespace CodeBase::Logic::ResourcesLoot
