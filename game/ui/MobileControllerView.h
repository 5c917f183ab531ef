#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class GameObject;
class OnScreenStick;
class RectTransform;
class Text;
}  // namespace engine

namespace CodeBase::Player {
class LookTouchScreenUI;
}

namespace CodeBase::UI {

class MobileControllerButtons;

// The touch controls that the player's parts read: the two look areas and the floating stick.
// It also presents them: they are shown only while the player is on touch control, and laid out
// for a reference screen and scaled to the real one.
class MobileControllerView : public engine::Component, public Infrastructure::IInitializable {
public:
    engine::Ref<Player::LookTouchScreenUI> lookTouchScreenUI;
    engine::Ref<Player::LookTouchScreenUI> shootLookTouchButton;
    engine::Ref<engine::OnScreenStick> joystick;
    engine::Ref<engine::Text> ammoText;  // nothing writes it

    // Presentation, set in the scene.
    // The relay, which knows the player once constructed: its movement says which control is on.
    engine::Ref<MobileControllerButtons> buttons;
    // Shown only on touch control. The look areas among them still get constructed at load: the
    // scene builds them active and they are hidden only once the player is known.
    std::vector<engine::Ref<engine::GameObject>> touchOnly;
    // Laid out in reference pixels; stretched over the screen at the scale that fits it in.
    engine::Ref<engine::RectTransform> scaledLayout;
    glm::vec2 referenceResolution{1280.0f, 720.0f};

    void InitNSubscribes() override {}
    void LateUpdate() override;

    Player::LookTouchScreenUI* GetLookTouchScreenUI() const { return lookTouchScreenUI.get(); }
    Player::LookTouchScreenUI* GetShootLookTouchButton() const { return shootLookTouchButton.get(); }
    engine::OnScreenStick* GetJoystick() const { return joystick.get(); }
    engine::Text* GetAmmoText() const { return ammoText.get(); }

    // Reference pixels to screen pixels: the largest scale at which the reference fits the screen.
    float LayoutScale() const;
    // Shows or hides the touch-only objects; a hidden button or stick lets go of what it held.
    void ShowTouchControls(bool shown);
    // Whether the player is on touch control; false while no player is known.
    bool PlayerOnTouchControl() const;
    bool PlayerKnown() const;

private:
    struct ScaledText {
        engine::Ref<engine::Text> text;
        float fontSize = 0.0f;
    };
    void CaptureReference();
    void ApplyScale(float scale);

    bool _captured = false;
    glm::vec2 _appliedScreen{0.0f};
    // The stick lies outside the scaled layout (its knob offset is in screen pixels), so its sizes
    // are scaled here from their reference values.
    float _stickRadius = 0.0f;
    glm::vec2 _stickBase{0.0f};
    glm::vec2 _stickKnob{0.0f};
    std::vector<ScaledText> _texts;  // font sizes do not follow a rectangle's scale
};

}  // namespace CodeBase::UI
