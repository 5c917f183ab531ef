/*
 * Holds the lists through which a level's components are loaded, saved, subscribed and started,
 * and fills them from scene lookups or from single services. Callers run the finders or
 * RegisterSingle first and read the lists through the accessors afterwards. Cleanup empties all
 * four, so it belongs between two scans.
 */
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/architecture/IFinderService.h"

namespace CodeBase::Infrastructure {

class FinderService : public IFinderService {
public:
    // The accessors hand out the live vectors, not copies: a Register or Find call made while one
    // is being walked can reallocate it and break the loop.
    const std::vector<engine::Ref<ISavedProgressReader>>& ProgressReaders() const override { return _progressReaders; }
    const std::vector<engine::Ref<ISavedProgress>>& ProgressWriters() const override { return _progressWriters; }
    const std::vector<engine::Ref<IInitializable>>& Subscribers() const override { return _subscribers; }
    const std::vector<engine::Ref<IStartable>>& Starters() const override { return _starters; }

    // A writer goes into the writer list first, then (like every reader) into the reader list.
    void Register(ISavedProgressReader* progressReader) override;
    void Cleanup() override;

    Player::PlayerMain* FindPlayer() override;
    UI::CanvasMain* FindCanvas() override;
    LevelServices* FindLevelServices() override;
    Logic::SurvivorBus::SurvivorBusMain* FindSurvivorBus() override;
    UI::UIActive* FindUIActive() override;
    void FindRegisterActors() override;
    // This and FindSceneContext are plain lookups and add nothing to the lists.
    LocalDiContainer* FindLevelContainer() override;
    engine::di::SceneContext* FindSceneContext() override;

    // Lists a service directly, without a scene scan. The test is made at run time, so a service
    // with no saved progress is accepted and simply not listed; the count is logged either way.
    template <class TService>
        requires std::is_base_of_v<IService, TService>
    void RegisterSingle(TService* implementation) {
        if (auto* reader = dynamic_cast<ISavedProgressReader*>(implementation)) Register(reader);
        engine::Log::Info("ProgressReaders: " + std::to_string(_progressReaders.size()));
    }

private:
    // First active object with a T; registers the lifecycle components under it, then returns T.
    template <class T>
    T* FindAndRegister();
    void RegisterProgressWatchers(engine::GameObject* gameObject);
    void RegisterSubscribers(engine::GameObject* gameObject);

    std::vector<engine::Ref<ISavedProgressReader>> _progressReaders;
    // Filled only through Register, so each entry here has a matching one in _progressReaders.
    std::vector<engine::Ref<ISavedProgress>> _progressWriters;
    std::vector<engine::Ref<IInitializable>> _subscribers;
    std::vector<engine::Ref<IStartable>> _starters;
};

}  // namespace CodeBase::Infrastructure
