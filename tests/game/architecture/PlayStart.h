#pragma once
// From launch to play, for the tests and benches that boot the real game on a runtime: the
// game's state machine, its game loop, and the tutorial that stops time at a level's start.
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "game/architecture/Game.h"
#include "game/architecture/GameBootstrapper.h"
#include "game/architecture/GameLoopState.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/LoadingCurtain.h"

namespace harness {

// The zombie nearest to `from` (null when none is up), and its distance when asked.
inline engine::GameObject* NearestZombie(const glm::vec3& from, float* distance = nullptr) {
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy")) {
        const float d = glm::distance(from, z->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = z;
        }
    }
    if (distance) *distance = bestDistance;
    return best;
}

inline CodeBase::Infrastructure::GameStateMachine* StateMachineOf(engine::Runtime& rt) {
    auto* b = rt.FindObjectOfType<CodeBase::Infrastructure::GameBootstrapper>(true);
    return b && b->game() ? b->game()->StateMachine.get() : nullptr;
}

inline bool InGameLoop(engine::Runtime& rt) {
    auto* m = StateMachineOf(rt);
    return m && m->IsActive<CodeBase::Infrastructure::GameLoopState>();
}

// A click on the street in the middle of the screen, a frame down and a frame up: what takes the
// cursor back once a screen has gone. The loading curtain takes every click while it fades, so
// the click waits for it to go.
inline void TakeCursor(engine::Runtime& rt, float dt) {
    auto* input = engine::InputSystem::Current();
    if (!input) return;
    for (int i = 0; i < 600; ++i) {
        auto* curtain = rt.FindObjectOfType<CodeBase::Infrastructure::LoadingCurtain>(true);
        if (!curtain || !curtain->gameObject()->activeSelf()) break;
        rt.Frame(dt);
    }
    input->QueueMouseMoveTo({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
    input->QueueMouseButton(0, true);
    rt.Frame(dt);
    input->QueueMouseButton(0, false);
    rt.Frame(dt);
}

// A level's tutorial stops time until Space: one frame with it down takes the tutorial away, one
// more lets it go, so that the game runs on with no key held; then a click takes the cursor, which
// the tutorial had freed.
inline void DismissTutorial(engine::Runtime& rt, float dt) {
    auto* input = engine::InputSystem::Current();
    if (!input) return;
    input->QueueKeyDown(engine::KeyCode::Space);
    rt.Frame(dt);
    input->QueueKeyUp(engine::KeyCode::Space);
    rt.Frame(dt);
    TakeCursor(rt, dt);
}

// Launches the first scene and frames until the game loop is up (false when it is not within
// `maxFrames`), then takes the tutorial away.
inline bool BootToPlay(engine::Runtime& rt, float dt, int maxFrames = 600) {
    if (!engine::SceneManager::LoadSceneAsync(0)) return false;
    for (int i = 0; !InGameLoop(rt); ++i) {
        if (i == maxFrames) return false;
        rt.Frame(dt);
    }
    DismissTutorial(rt, dt);
    return true;
}

}  // namespace harness
