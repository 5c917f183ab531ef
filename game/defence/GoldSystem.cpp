/*
 * Adds up gold from zombie deaths and from direct calls to IncreaseGold. Start subscribes to the
 * static OnDead event, each death passes through the duplicate check, and the new total is then
 * raised to listeners.
 */
#include "game/defence/GoldSystem.h"

#include <limits>

namespace CodeBase::Logic::z_Old {

namespace {
// Held at the ends of an int rather than wrapped round: a total never turns negative by growing.
int Add(int total, int amount) {
    // Summed in the wider type, because int overflow is undefined: 2147483647 + 1 is seen as
    // 2147483648 and held at 2147483647.
    const long long sum = static_cast<long long>(total) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

void GoldSystem::Start() {
    Enemy::EnemyHealth::OnDead.Subscribe(
        this, [this](Enemy::EnemyHealth* sender, const Enemy::EnemyHealth::OnDeadEventArgs& e) {
            EnemyHealth_OnDead(sender, e);
        });
}

void GoldSystem::OnDestroy() {
    // The event is static and the handler captures this, so a subscription left behind would call
    // into a destroyed component.
    Enemy::EnemyHealth::OnDead.Unsubscribe(this);
}

void GoldSystem::EnemyHealth_OnDead(Enemy::EnemyHealth* sender, const Enemy::EnemyHealth::OnDeadEventArgs& e) {
    // insert reports false for an id already present, which ends the call before gold or event. A
    // null sender has no id and is counted each time.
    if (sender && !_counted.insert(sender->instanceId()).second) return;
    goldAmount = Add(goldAmount, e.goldAmount);
    if (OnGoldChange.HasSubscribers()) OnGoldChange.Raise(goldAmount);
}

void GoldSystem::IncreaseGold(int amount) {
    goldAmount = Add(goldAmount, amount);
    OnGoldChange.Raise(goldAmount);
}

}  // namespace CodeBase::Logic::z_Old
