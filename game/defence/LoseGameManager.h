#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"

namespace CodeBase::Player {
class PlayerMain;
}

namespace CodeBase::Logic {

// Turns each death of the player into the level's lose event.
class LoseGameManager : public engine::Component, public Infrastructure::IInitializable {
public:
    engine::Event<> OnLoseGame;

    void Construct(Player::PlayerMain* playerMain);
    void InitNSubscribes() override;

private:
    void PlayerHealth_OnPlayerDied() { OnLoseGame.Raise(); }

    engine::Ref<Player::PlayerMain> _playerMain;
};

}  // namespace CodeBase::Logic
