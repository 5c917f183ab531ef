/*
 * Publishes the level's existing scene objects to its container, so consumers are given those
 * objects and not new ones. The lookups happen while the bindings are installed, which means the
 * objects must already be in the scene and active at that moment.
 */
#include "game/architecture/LocalDiContainer.h"

#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/Inventory.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/player/PlayerMain.h"
#include "game/ui/CanvasMain.h"

namespace CodeBase::Infrastructure {

namespace {
// Passing false leaves inactive objects out of the search.
template <class T>
T* FirstActive() {
    return engine::Runtime::Current().FindObjectOfType<T>(false);
}
}  // namespace

void LocalDiContainer::InstallBindings(engine::di::Container& container) {
    container.Bind<Player::PlayerMain>(FirstActive<Player::PlayerMain>()).AsSingle();
    container.Bind<UI::CanvasMain>(FirstActive<UI::CanvasMain>()).AsSingle();
    container.Bind<LevelServices>(FirstActive<LevelServices>()).AsSingle();
    container.Bind<Logic::SurvivorBus::SurvivorBusMain>(FirstActive<Logic::SurvivorBus::SurvivorBusMain>()).AsSingle();
    // The search needs the concrete component type, while consumers ask for the interface; the
    // cast converts the pointer between the two.
    container.Bind<Logic::ResourcesLoot::IResourcesService>(
                 static_cast<Logic::ResourcesLoot::IResourcesService*>(
                     FirstActive<Logic::ResourcesLoot::ResourcesService>()))
        .AsSingle();
    container.Bind<Logic::InventoryPlayer::Inventory>(FirstActive<Logic::InventoryPlayer::Inventory>()).AsSingle();
}

}  // namespace CodeBase::Infrastructure
