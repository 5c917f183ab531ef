// Screens that stop the game and the clicks that pass them.
#include "ShooterDriver.h"

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace play {

// Gets past screens by clicking their buttons or tapping Space. Click queues a pointer move and a
// press, then sets _clickHeld, which refuses further clicks until it is cleared. PassScreens looks
// at most once every ten frames and deals with one screen per look.
bool ShooterDriver::Click(engine::InputSystem* input, engine::GameObject* button) {
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || _clickHeld) return false;
    Fire(input, false);
    input->QueueMouseMoveTo(rect->canvasRect().center());
    input->QueueMouseButton(0, true);
    _clickHeld = true;
    ++_tally.clicks;
    return true;
}

void ShooterDriver::PassScreens(engine::InputSystem* input) {
    if (_frame < _screenWaitUntil) return;
    _screenWaitUntil = _frame + 10;
    if (engine::GameObject* next = Active("NextLevelButton")) {
        // Counts only clicks that were really queued; a refused one is tried again at a later
        // look.
        if (Click(input, next)) ++_tally.nextLevelClicks;
        return;
    }
    if (engine::GameObject* restart = Active("RestartButton")) {
        if (Click(input, restart)) ++_tally.restartClicks;
        return;
    }
    if (engine::GameObject* start = Active("PlayButton")) {
        Click(input, start);
        return;
    }
    if (Active("TutorialScreen")) {
        Tap(input, engine::KeyCode::Space);
        ++_tally.spaces;
    }
}

}  // namespace play
