/*
 * Fills the engine's registries of templates and scenes. Layers are registered first, because
 * template builders such as those of the pickups and the turret bullet put their objects on
 * GameLayers values. Scenes follow the templates, each a name paired with the function that builds
 * it.
 */
#include "content/Content.h"

#include "content/defence/Towers.h"
#include "content/enemies/EnemyContent.h"
#include "content/player/PlayerContent.h"
#include "content/sceneonly/SceneOnlyLevel.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "content/ui/LevelCanvas.h"
#include "content/weapons/Grenades.h"
#include "engine/core/SceneManager.h"
#include "game/architecture/GameLayers.h"

namespace content {

void RegisterContent() {
    CodeBase::Infrastructure::GameLayers::Register();
    RegisterStartupTemplates();
    RegisterPlayerTemplates();
    RegisterZombieTemplates();
    RegisterTowerTemplates();
    RegisterGrenadeTemplates();
    enemies::RegisterLootTemplates();
    RegisterSceneOnlyTemplates();
    ui::RegisterCanvasTemplate();

    // Build order: the first scene boots the game.
    engine::SceneManager::RegisterScene("0. Initial", BuildInitialScene);
    engine::SceneManager::RegisterScene("1. Empty", BuildEmptyScene);
    engine::SceneManager::RegisterScene("Level 1", BuildLevel1);
    engine::SceneManager::RegisterScene("Level 2", BuildLevel2);
    // The name comes from the class constant instead of a literal, so it has a single source.
    engine::SceneManager::RegisterScene(SceneOnlyLevel::SceneName, BuildSceneOnlyLevel);
}

}  // namespace content
