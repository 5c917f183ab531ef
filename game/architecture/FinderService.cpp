/*
 * Scans the open level for its main objects and collects the progress, subscribe and start
 * components beneath them into four lists. The finders for main objects go through
 * FindAndRegister, which looks the object up and then walks its children, first for progress and
 * then for lifecycle components. Nothing checks for duplicates, so a second scan without Cleanup
 * in between lists the same components again.
 */
#include "game/architecture/FinderService.h"

#include "engine/core/Runtime.h"
#include "engine/di/SceneContext.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/player/PlayerMain.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/UIActive.h"

namespace CodeBase::Infrastructure {

// The cast picks out the readers that can also save; a plain reader yields null and lands in the
// reader list alone.
void FinderService::Register(ISavedProgressReader* progressReader) {
    if (auto* writer = dynamic_cast<ISavedProgress*>(progressReader)) _progressWriters.emplace_back(writer);
    _progressReaders.emplace_back(progressReader);
}

void FinderService::Cleanup() {
    _progressReaders.clear();
    _progressWriters.clear();
    _subscribers.clear();
    _starters.clear();
}

// A level without an active T gives null and leaves the lists as they were, so callers can also
// look for optional objects.
template <class T>
T* FinderService::FindAndRegister() {
    T* main = engine::Runtime::Current().FindObjectOfType<T>(false);
    if (!main) return nullptr;
    RegisterProgressWatchers(main->gameObject());
    RegisterSubscribers(main->gameObject());
    return main;
}

void FinderService::RegisterProgressWatchers(engine::GameObject* gameObject) {
    for (auto* reader : gameObject->GetComponentsInChildren<ISavedProgressReader>()) Register(reader);
}

void FinderService::RegisterSubscribers(engine::GameObject* gameObject) {
    // A component that implements both interfaces goes into both lists, so it is subscribed and
    // started separately.
    for (auto* s : gameObject->GetComponentsInChildren<IInitializable>()) _subscribers.emplace_back(s);
    for (auto* s : gameObject->GetComponentsInChildren<IStartable>()) _starters.emplace_back(s);
}

Player::PlayerMain* FinderService::FindPlayer() { return FindAndRegister<Player::PlayerMain>(); }
UI::CanvasMain* FinderService::FindCanvas() { return FindAndRegister<UI::CanvasMain>(); }
LevelServices* FinderService::FindLevelServices() { return FindAndRegister<LevelServices>(); }
Logic::SurvivorBus::SurvivorBusMain* FinderService::FindSurvivorBus() {
    return FindAndRegister<Logic::SurvivorBus::SurvivorBusMain>();
}
UI::UIActive* FinderService::FindUIActive() { return FindAndRegister<UI::UIActive>(); }

// The call order fixes the list order: player, canvas, level services, bus. The returned pointers
// are dropped because the registration is what counts here; calling FindPlayer as well would list
// the player's components twice.
void FinderService::FindRegisterActors() {
    FindPlayer();
    FindCanvas();
    FindLevelServices();
    FindSurvivorBus();
}

LocalDiContainer* FinderService::FindLevelContainer() {
    return engine::Runtime::Current().FindObjectOfType<LocalDiContainer>(false);
}

engine::di::SceneContext* FinderService::FindSceneContext() {
    return engine::Runtime::Current().FindObjectOfType<engine::di::SceneContext>(false);
}

}  // namespace CodeBase::Infrastructure
