#include "game/defence/SurvivorBusMain.h"

namespace CodeBase::Logic::SurvivorBus {

void SurvivorBusMain::Construct(Player::PlayerMain*, Infrastructure::LevelServices*, Infrastructure::InputService*,
                                UI::CanvasMain*, Infrastructure::IStaticDataService*) {
    // AmmoShop.Construct(inventory, ammo, gold, input, static data) joins here with the shop.
    ++_constructCount;
}

}  // namespace CodeBase::Logic::SurvivorBus
