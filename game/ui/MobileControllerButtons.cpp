/*
 * Forwards press and release events from three UI buttons to boolean setters on the player's input
 * object. Enabling creates one binding per usable button, each event then passes through Relay,
 * and disabling releases what is still held before it removes the handlers. Setters travel as
 * member pointers, so the same code serves all three flags.
 */
#include "game/ui/MobileControllerButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/player/PlayerInputSystem.h"
#include "game/ui/UIVirtualButton.h"

namespace CodeBase::UI {

void MobileControllerButtons::Construct(Player::PlayerInputSystem* playerInput) {
    _playerInput = playerInput;
}

void MobileControllerButtons::OnEnable() {
    Unbind();  // never twice on one button
    Bind(reloadButton.get(), &Player::PlayerInputSystem::SetReload, "reload");
    Bind(shootButton.get(), &Player::PlayerInputSystem::SetShoot, "shoot");
    Bind(jumpButton.get(), &Player::PlayerInputSystem::SetJump, "jump");
}

void MobileControllerButtons::OnDisable() {
    // Must run before Unbind, which clears the list read here. Only held buttons send false, so
    // the other flags keep their value.
    for (const Binding& b : _bindings)
        if (UIVirtualButton* button = b.button.get(); button && button->IsHeld()) Relay(b.set, false);
    Unbind();
}

void MobileControllerButtons::OnDestroy() {
    Unbind();
}

void MobileControllerButtons::Bind(engine::Button* button, Setter set, const char* what) {
    UIVirtualButton* virtualButton = button ? button->GetComponent<UIVirtualButton>() : nullptr;
    if (!virtualButton) {
        engine::Log::Error(std::string("MobileControllerButtons: the ") + what + " button has no UIVirtualButton");
        return;
    }
    virtualButton->buttonStateOutputEvent.Subscribe(this, [this, set](bool state) { Relay(set, state); });
    _bindings.push_back({virtualButton, set});
}

void MobileControllerButtons::Unbind() {
    // A binding whose button reference is now null is skipped, yet its entry still goes with the
    // rest.
    for (const Binding& b : _bindings)
        if (UIVirtualButton* button = b.button.get()) button->buttonStateOutputEvent.Unsubscribe(this);
    _bindings.clear();
}

void MobileControllerButtons::Relay(Setter set, bool state) {
    if (Player::PlayerInputSystem* input = _playerInput.get()) (input->*set)(state);
}

}  // namespace CodeBase::UI
