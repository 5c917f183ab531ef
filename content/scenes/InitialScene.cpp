#include "content/ContentPaths.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "game/architecture/GameRunner.h"

namespace content {

// The boot scene: its runner makes the bootstrapper on the first launch.
void BuildInitialScene(engine::Scene&) {
    auto* runner = engine::GameObject::Create("GameRunner")->AddComponent<CodeBase::Infrastructure::GameRunner>();
    runner->BootstrapperPrefab = ContentPaths::Bootstrapper;
}

// Loaded before every level so that nothing of the old level is left when the new one starts.
void BuildEmptyScene(engine::Scene&) {}

}  // namespace content
