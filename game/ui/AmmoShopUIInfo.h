#pragma once
#include "engine/core/Ref.h"
#include "game/defence/AmmunitionId.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace CodeBase::Logic::AmmoShop_ {

// One row of the shop window: what it sells, its buy button and its price label. The row's
// amount label, when it has one, shows how much one purchase gives.
struct AmmoShopUIInfo {
    InventoryPlayer::AmmunitionId AmmunitionId{};
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> CostText;
    engine::Ref<engine::Text> AmountText;
};

}  // namespace CodeBase::Logic::AmmoShop_
