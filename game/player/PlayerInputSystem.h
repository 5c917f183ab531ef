#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/player/PlayerNewInput.h"

namespace CodeBase::Player {

class PlayerMain;

// The jump, reload and shoot flags the rest of the player reads, set by the action map and the
// mouse on the desktop, or by the on-screen buttons through the setters on a touch device.
class PlayerInputSystem : public engine::Component,
                          public Infrastructure::IInitializable,
                          public Infrastructure::IStartable {
public:
    PlayerMain* _playerMain = nullptr;
    // An input component of the player to switch on with the map, when the template gives one.
    engine::Component* playerInput = nullptr;

    void Construct(PlayerMain* playerMain);
    void InitNSubscribes() override;
    void StartOnLoaded() override;
    void Update() override;
    // The map goes with its owner: disabled and released, so no notification outlives the level.
    void OnDestroy() override;

    void SetJump(bool set);
    void SetShoot(bool set) { Press(set, shoot, _shootHeldBack); }
    void SetReload(bool set) { Press(set, reload, _reloadHeldBack); }
    // A flag acts only while the input gate is open (no screen up, the clock running), and a
    // press that began while it was shut acts only once let go and pressed again.
    bool GetJump() const { return Acts(jump, _jumpHeldBack); }
    bool GetShoot() const { return Acts(shoot, _shootHeldBack); }
    bool GetReload() const { return Acts(reload, _reloadHeldBack); }
    glm::vec2 GetMouseVector() const { return mouseVector; }
    engine::InputAction* GetMoveAction() const { return moveAction; }
    engine::InputAction* GetJumpAction() const { return jumpAction; }
    engine::InputAction* GetReloadAction() const { return reloadAction; }
    PlayerNewInput* GetPlayerNewInput() const { return playerNewInput.get(); }
    bool IsStarted() const { return isStarted; }

private:
    static void Press(bool set, bool& flag, bool& heldBack);
    static bool Acts(bool flag, bool heldBack);

    engine::InputAction* moveAction = nullptr;
    engine::InputAction* jumpAction = nullptr;
    engine::InputAction* reloadAction = nullptr;
    engine::InputAction* mouseX = nullptr;
    engine::InputAction* mouseY = nullptr;
    std::unique_ptr<PlayerNewInput> playerNewInput;
    PlayerNewInput::PlayerActions playerActions;
    glm::vec2 mouseVector{0.0f};
    bool jump = false;
    bool reload = false;
    bool shoot = false;
    bool isStarted = false;
    bool _jumpHeldBack = false;
    bool _reloadHeldBack = false;
    bool _shootHeldBack = false;
    // The desktop's cursor-lock click (see Update).
    bool _cursorWasLocked = false;
    bool _shootWaitsForRelease = false;
};

}  // namespace CodeBase::Player
