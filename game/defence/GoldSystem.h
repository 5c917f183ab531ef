#pragma once
#include <cstdint>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/enemies/EnemyHealth.h"

namespace CodeBase::Logic::z_Old {

// The older gold counter, fed by every zombie death; the level's wallet does this work in the
// game, and only scenes place this one.
class GoldSystem : public engine::Component {
public:
    // The new total.
    engine::Event<int> OnGoldChange;

    // Subscribes to the zombies' deaths; the subscription goes with this component.
    void Start() override;
    void OnDestroy() override;

    // A zombie's gold counts once: a death raised again for the same zombie adds nothing.
    void EnemyHealth_OnDead(Enemy::EnemyHealth* sender, const Enemy::EnemyHealth::OnDeadEventArgs& e);
    void IncreaseGold(int amount);
    int GetGoldAmount() const { return goldAmount; }
    void Construct() {}

private:
    int goldAmount = 0;
    // The zombies whose gold is counted, by instance id (an address may be reused by a later one).
    std::unordered_set<std::uint64_t> _counted;
};

}  // namespace CodeBase::Logic::z_Old
