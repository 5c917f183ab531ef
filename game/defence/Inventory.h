#pragma once
#include "engine/core/Component.h"
#include "game/architecture/ISavedProgress.h"
#include "game/defence/Ammunition.h"

namespace CodeBase::Logic::InventoryPlayer {

// The player's consumables; the counts travel between levels in the progress record.
class Inventory : public engine::Component, public Infrastructure::ISavedProgress {
public:
    Logic::InventoryPlayer::Ammunition Ammunition;

    void Construct(Infrastructure::IStaticDataService* staticData);

    void UpdateProgress(Data::PlayerProgress& progress) override;
    void LoadProgress(Data::PlayerProgress& progress) override;
};

}  // namespace CodeBase::Logic::InventoryPlayer
