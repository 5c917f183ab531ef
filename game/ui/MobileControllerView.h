#pragma once
#include "engine/core/Component.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class OnScreenStick;
class Text;
}  // namespace engine

namespace CodeBase::Player {
class LookTouchScreenUI;
}

namespace CodeBase::UI {

// The touch controls that the player's parts read: the two look areas and the floating stick.
// Set in the scene; the buttons' relay and the self-contained stick come with the rest of the UI.
class MobileControllerView : public engine::Component, public Infrastructure::IInitializable {
public:
    Player::LookTouchScreenUI* lookTouchScreenUI = nullptr;
    Player::LookTouchScreenUI* shootLookTouchButton = nullptr;
    engine::OnScreenStick* joystick = nullptr;
    engine::Text* ammoText = nullptr;  // nothing writes it

    void InitNSubscribes() override {}

    Player::LookTouchScreenUI* GetLookTouchScreenUI() const { return lookTouchScreenUI; }
    Player::LookTouchScreenUI* GetShootLookTouchButton() const { return shootLookTouchButton; }
    engine::OnScreenStick* GetJoystick() const { return joystick; }
    engine::Text* GetAmmoText() const { return ammoText; }
};

}  // namespace CodeBase::UI
