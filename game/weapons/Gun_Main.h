#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace CodeBase::Player {
class PlayerMain;
class PlayerMovement;
class Sway;
}  // namespace CodeBase::Player

namespace CodeBase::Weapons {

// On each weapon object beside its sway: the sway rests while the player runs.
class Gun_Main : public engine::Component {
public:
    void Construct(Player::PlayerMain* playerMain);
    void Update() override;

    bool GetIsStarted() const { return isStarted; }

private:
    Player::Sway* sway = nullptr;  // on this object
    engine::Ref<Player::PlayerMovement> playerMovement;
    bool isStarted = false;
};

}  // namespace CodeBase::Weapons
