#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/architecture/ICoroutineRunner.h"

namespace CodeBase::Infrastructure {

class Game;

// The persistent root: makes the curtain and the audio service, builds the game and enters the
// boot state. Routines started through it survive the scene changes they cause.
class GameBootstrapper : public engine::Component, public ICoroutineRunner {
public:
    engine::Template CurtainPrefab;
    engine::Template AudioService;

    GameBootstrapper();
    ~GameBootstrapper() override;

    void Awake() override;
    engine::Coroutine StartCoroutine(engine::Routine routine) override {
        return engine::Component::StartCoroutine(std::move(routine));
    }
    engine::Component& routineOwner() override { return *this; }

    Game* game() const { return _game.get(); }

private:
    std::unique_ptr<Game> _game;
};

}  // namespace CodeBase::Infrastructure
