/*
 * Stands between the level scan and the code that loads, saves and starts the level. In
 * FinderService the finders for main objects both return the object and extend the lists, so
 * calling one is more than a lookup. The lists keep growing until Cleanup.
 */
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/ISavedProgress.h"
#include "game/architecture/IService.h"
#include "game/architecture/IStartable.h"

namespace engine::di {
class SceneContext;
}
namespace CodeBase::Player {
class PlayerMain;
}
namespace CodeBase::UI {
class CanvasMain;
class UIActive;
}
namespace CodeBase::Logic::SurvivorBus {
class SurvivorBusMain;
}

namespace CodeBase::Infrastructure {

class LevelServices;
class LocalDiContainer;

// Finds a level's main objects and registers their lifecycle components, in the order found,
// into the four lists the level load and the save walk.
class IFinderService : public IService {
public:
    virtual const std::vector<engine::Ref<ISavedProgressReader>>& ProgressReaders() const = 0;
    virtual const std::vector<engine::Ref<ISavedProgress>>& ProgressWriters() const = 0;
    virtual const std::vector<engine::Ref<IInitializable>>& Subscribers() const = 0;
    virtual const std::vector<engine::Ref<IStartable>>& Starters() const = 0;
    // For a reader that no scan picks up; registering the same one twice lists it twice.
    virtual void Register(ISavedProgressReader* progressReader) = 0;
    virtual void Cleanup() = 0;
    // Null when the level has no such active object, and then nothing is registered; the same
    // holds for the finders down to FindUIActive.
    virtual Player::PlayerMain* FindPlayer() = 0;
    virtual UI::CanvasMain* FindCanvas() = 0;
    virtual LevelServices* FindLevelServices() = 0;
    virtual Logic::SurvivorBus::SurvivorBusMain* FindSurvivorBus() = 0;
    virtual UI::UIActive* FindUIActive() = 0;
    // Covers the player, the canvas, the level services and the bus; FindUIActive has to be called
    // on its own.
    virtual void FindRegisterActors() = 0;
    virtual LocalDiContainer* FindLevelContainer() = 0;
    virtual engine::di::SceneContext* FindSceneContext() = 0;
};

}  // namespace CodeBase::Infrastructure
