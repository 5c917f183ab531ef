// Screens that stop the game and the clicks that pass them.
#include "ShooterDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/AmmunitionId.h"
#include "game/defence/Inventory.h"
#include "game/defence/ResourceLoot.h"
#include "game/defence/ResourcesService.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/AmmoId.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/WeaponManager.h"

namespace play {

using AmmoId = CodeBase::Weapons::AmmoId;
using AmmunitionId = CodeBase::Logic::InventoryPlayer::AmmunitionId;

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
