/*
 * Passes the player, the factory and the other services on to the components the level hub refers
 * to. Each reference is tested separately, so a missing one costs an error line and only its own
 * setup, while the rest are still wired. The load of a level calls this once its main objects have
 * been looked up.
 */
#include "game/architecture/LevelServices.h"

#include "engine/core/Log.h"
#include "game/defence/LoseGameManager.h"
#include "game/defence/ResourcesService.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/player/PlayerMain.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/NotificationPanel.h"
#include "game/weapons/ActionPanel.h"

namespace CodeBase::Infrastructure {

namespace {
// A scene without one of the hub's references is a scene error; say which, and go on without it.
bool Present(const void* reference, const char* name) {
    if (!reference) engine::Log::Error(std::string("LevelServices: the reference ") + name + " is not set");
    return reference != nullptr;
}
}  // namespace

void LevelServices::Construct(Player::PlayerMain* playerMain, IGameFactory* gameFactory,
                              IStaticDataService* staticDataService, GameAnalytics* analytics) {
    if (Present(LoseGameManager, "LoseGameManager")) LoseGameManager->Construct(playerMain);
    if (Present(ActionPanel, "ActionPanel")) ActionPanel->Construct(playerMain);
    // The resources service is passed on before its own init below, so a receiver may store the
    // pointer here but can't count on initialised resources yet.
    if (Present(NotificationPanel, "NotificationPanel")) NotificationPanel->Construct(ResourcesService);
    if (Present(EnemySpawnerManager, "EnemySpawnerManager"))
        EnemySpawnerManager->Construct(gameFactory, ResourcesService, staticDataService, CsvReader, analytics);
    if (Present(ResourcesService, "ResourcesService")) ResourcesService->ResourcesServiceInit();
    // Without a player the indicator is still constructed, with a null health.
    if (Present(DamageIndicator, "DamageIndicator"))
        DamageIndicator->Construct(playerMain ? playerMain->GetPlayerHealth() : nullptr);
}

}  // namespace CodeBase::Infrastructure
