#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/ILocalService.h"
#include "game/architecture/ISavedProgress.h"

namespace CodeBase::Player {
class PlayerMain;
}

namespace CodeBase::Weapons {

// The action bar's logic. So far it keeps the player and takes part in saving (it reads and
// writes nothing of the record); its slots, events and subscriptions are filled in with weapon
// switching.
class ActionPanel : public engine::Component,
                    public Infrastructure::ILocalService,
                    public Infrastructure::ISavedProgress {
public:
    engine::Event<> OnHealthPackActivate;

    void Construct(Player::PlayerMain* playerMain);

    void LoadProgress(Data::PlayerProgress&) override {}
    void UpdateProgress(Data::PlayerProgress&) override {}

private:
    engine::Ref<Player::PlayerMain> _playerMain;
};

}  // namespace CodeBase::Weapons
