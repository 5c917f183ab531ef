#include "game/defence/HealthPackActivator.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "game/architecture/InputService.h"
#include "game/defence/Ammunition.h"
#include "game/player/PlayerHealth.h"

namespace CodeBase::GameServices::PlayerHeal {

using Logic::InventoryPlayer::AmmunitionId;

void HealthPackActivator::Construct(Logic::InventoryPlayer::Ammunition* ammunition,
                                    Infrastructure::InputService* inputService, Player::PlayerHealth* playerHealth) {
    _ammunition = ammunition;
    _inputService = inputService;
    _playerHealth = playerHealth;
}

// Button and key are two independent attempts: both in one frame can use two packs.
void HealthPackActivator::Update() {
    if (!isStarted || engine::InputGate::Held()) return;
    if (_inputService && _inputService->IsHealthPackBtnUp()) Heal();
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha4)) Heal();
}

bool HealthPackActivator::Heal() {
    Player::PlayerHealth* health = _playerHealth.get();
    // A player set up without its inventory, its packs or its health is a template fault: said once,
    // and the input is ignored rather than taking the level down.
    if (!_ammunition || !health || !_ammunition->AmmunitionDictionary.count(AmmunitionId::HealthPack)) {
        if (!_reportedMissing)
            engine::Log::Error(!_ammunition ? "HealthPackActivator: no inventory to take health packs from"
                               : !health    ? "HealthPackActivator: no player health to heal"
                                            : "HealthPackActivator: the inventory has no HealthPack stack");
        _reportedMissing = true;
        return false;
    }
    if (_ammunition->GetAmunitionAmount(AmmunitionId::HealthPack) < 1) return false;
    health->AddHealth(kHealAmount);
    _ammunition->ReduceAmunition(AmmunitionId::HealthPack);
    OnHeal.Raise();
    return true;
}

}  // namespace CodeBase::GameServices::PlayerHeal
