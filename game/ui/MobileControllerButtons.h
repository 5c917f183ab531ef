#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class Button;
}
namespace CodeBase::Player {
class PlayerInputSystem;
}

namespace CodeBase::UI {

class UIVirtualButton;

// Relays the held state of the on-screen reload, shoot and jump buttons into the player's input
// flags. The handlers are bound while this component is enabled; they read the flags when they
// run, so a press that comes before Construct is simply dropped.
class MobileControllerButtons : public engine::Component, public Infrastructure::IInitializable {
public:
    // Each carries a UIVirtualButton on its object.
    engine::Ref<engine::Button> reloadButton;
    engine::Ref<engine::Button> shootButton;
    engine::Ref<engine::Button> jumpButton;

    void Construct(Player::PlayerInputSystem* playerInput);
    void InitNSubscribes() override {}

    void OnEnable() override;
    // A flag its button still holds is let go: once unbound, the release would never arrive.
    void OnDisable() override;
    void OnDestroy() override;

    Player::PlayerInputSystem* GetPlayerInput() const { return _playerInput.get(); }

private:
    using Setter = void (Player::PlayerInputSystem::*)(bool);
    struct Binding {
        engine::Ref<UIVirtualButton> button;
        Setter set = nullptr;
    };

    void Bind(engine::Button* button, Setter set, const char* what);
    void Unbind();
    void Relay(Setter set, bool state);

    engine::Ref<Player::PlayerInputSystem> _playerInput;  // on the player, another root of the level
    std::vector<Binding> _bindings;
};

}  // namespace CodeBase::UI
