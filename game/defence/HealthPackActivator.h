#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"

namespace CodeBase::Infrastructure {
class InputService;
}
namespace CodeBase::Logic::InventoryPlayer {
class Ammunition;
}
namespace CodeBase::Player {
class PlayerHealth;
}

namespace CodeBase::GameServices::PlayerHeal {

// Uses a health pack from the inventory on the on-screen "HealthPack" button or the key 4: the
// player gets 50 hit points and the heal effect is told through OnHeal.
class HealthPackActivator : public engine::Component,
                            public Infrastructure::IInitializable,
                            public Infrastructure::IStartable {
public:
    static constexpr float kHealAmount = 50.0f;

    engine::Event<> OnHeal;

    void Construct(Logic::InventoryPlayer::Ammunition* ammunition, Infrastructure::InputService* inputService,
                   Player::PlayerHealth* playerHealth);

    void InitNSubscribes() override {}
    void StartOnLoaded() override { isStarted = true; }
    void Update() override;

    // Whether a pack was used. A pack is used at full health too.
    bool Heal();

private:
    Logic::InventoryPlayer::Ammunition* _ammunition = nullptr;  // owned by the player's inventory
    Infrastructure::InputService* _inputService = nullptr;      // global, lives for the run
    engine::Ref<Player::PlayerHealth> _playerHealth;
    bool isStarted = false;
    bool _reportedMissing = false;
};

}  // namespace CodeBase::GameServices::PlayerHeal
