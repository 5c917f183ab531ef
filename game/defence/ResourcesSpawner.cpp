/*
 * Waits for the zombie's death event, then goes through the listed kinds, rolling for each and
 * placing a pickup for each win. Construct must supply the health before Start, which otherwise
 * subscribes to nothing. A kind that fails is logged and skipped, so the remaining kinds still get
 * their roll.
 */
#include "game/defence/ResourcesSpawner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/architecture/IStaticDataService.h"
#include "game/defence/IResourcesService.h"
#include "game/defence/ResourceLoot.h"
#include "game/enemies/EnemyHealth.h"

namespace CodeBase::Logic::ResourcesLoot {

void ResourcesSpawner::Construct(IResourcesService* resourcesService,
                                 Infrastructure::IStaticDataService* staticDataService,
                                 Enemy::EnemyHealth* enemyHealth) {
    _resourcesService = resourcesService;
    _staticDataService = staticDataService;
    _enemyHealth = enemyHealth;
}

// Construct comes after the zombie is made, so the health is there by its first frame.
void ResourcesSpawner::Start() {
    // The flag keeps a repeated Start from subscribing twice.
    if (!_enemyHealth || _subscribed) return;
    _enemyHealth->OnInstanceDead.Subscribe(this, [this] { EnemyHealth_OnInstanceDead(); });
    _subscribed = true;
}

void ResourcesSpawner::EnemyHealth_OnInstanceDead() {
    SpawnLoot();
}

void ResourcesSpawner::SpawnLoot() {
    if (isSpawned) return;
    // Set before the loop, so a death told again cannot roll again, even if nothing dropped the
    // first time.
    isSpawned = true;
    for (ResourcesId kind : _resourceList) {
        const ResourcesStaticData* record = _staticDataService ? _staticDataService->ForResource(kind) : nullptr;
        if (!record) {
            engine::Log::Error("ResourcesSpawner: no resource record for " + Data::NameOf(kind) + "; nothing drops");
            continue;
        }
        const int roll = engine::Random::Range(1, 101);
        // The chance itself still wins: with DropChance 30, a roll of 30 drops and 31 does not.
        if (roll > record->DropChance) continue;
        const glm::vec3 at = transform()->position();
        // Offsets go only towards positive x and z: a body at x 4.0 drops between 4.0 and 5.5, at
        // its own height.
        const float x = engine::Random::Range(at.x, at.x + 1.5f);
        const float z = engine::Random::Range(at.z, at.z + 1.5f);
        engine::GameObject* pickup =
            engine::Object::Instantiate(record->ResourcePrefab, {x, at.y, z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (!pickup) {
            engine::Log::Error("ResourcesSpawner: the pickup template \"" + record->ResourcePrefab.path() + "\" of " +
                               Data::NameOf(kind) + " could not be made");
            continue;
        }
        if (auto* loot = pickup->GetComponent<ResourceLoot>()) {
            // Hands the spawner's wallet to the new pickup, which refuses to be picked up without
            // one.
            loot->Construct(_resourcesService.get());
        } else {
            engine::Log::Error("ResourcesSpawner: the pickup template \"" + record->ResourcePrefab.path() +
                               "\" has no ResourceLoot; the drop is removed");
            // Without ResourceLoot the copy could never be collected by this path, so it is not
            // left lying in the level.
            engine::Object::Destroy(pickup);
        }
    }
}

}  // namespace CodeBase::Logic::ResourcesLoot
