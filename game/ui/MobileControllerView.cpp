/*
 * Late in each frame, fits the touch controls to the screen and to the player's control mode. The
 * first pass stores the authored sizes, and scaling multiplies those stored values rather than the
 * current ones, so repeated resizes do not compound. Sizes are reapplied only when the screen size
 * changes, while visibility is checked every frame once the player's movement can be reached
 * through the button relay.
 */
#include "game/ui/MobileControllerView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/MobileControllerButtons.h"

namespace CodeBase::UI {

namespace {
// Follows relay, input, then movement, and gives null when a link is missing. PlayerKnown and
// PlayerOnTouchControl both rest on that null.
Player::PlayerMovement* MovementOf(const MobileControllerButtons* relay) {
    Player::PlayerInputSystem* input = relay ? relay->GetPlayerInput() : nullptr;
    // The movement sits beside the input flags on the player's root.
    return input ? input->GetComponent<Player::PlayerMovement>() : nullptr;
}
}  // namespace

void MobileControllerView::LateUpdate() {
    // Has to precede ApplyScale, which overwrites the authored sizes and would multiply zeros if
    // nothing had been captured.
    if (!_captured) CaptureReference();
    const glm::vec2 screen = engine::UISystem::screenSize();
    if (screen != _appliedScreen) {
        _appliedScreen = screen;
        ApplyScale(LayoutScale());
    }
    if (PlayerKnown()) ShowTouchControls(PlayerOnTouchControl());
}

float MobileControllerView::LayoutScale() const {
    const glm::vec2 screen = engine::UISystem::screenSize();
    const bool usable = referenceResolution.x > 0.0f && referenceResolution.y > 0.0f &&
                        std::isfinite(referenceResolution.x) && std::isfinite(referenceResolution.y);
    if (!usable) return 1.0f;
    // The smaller ratio wins so neither axis overflows: a 2400x1080 screen against 1280x720 gives
    // min(1.875, 1.5) = 1.5.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

bool MobileControllerView::PlayerKnown() const {
    return MovementOf(buttons.get()) != nullptr;
}

bool MobileControllerView::PlayerOnTouchControl() const {
    const Player::PlayerMovement* movement = MovementOf(buttons.get());
    return movement && movement->GetIsMobileController();
}

void MobileControllerView::ShowTouchControls(bool shown) {
    // Runs every frame, so SetActive is called only on objects whose state differs.
    for (const auto& control : touchOnly)
        if (engine::GameObject* g = control.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

void MobileControllerView::CaptureReference() {
    _captured = true;
    if (engine::OnScreenStick* stick = joystick.get()) {
        _stickRadius = stick->radius;
        if (stick->background) _stickBase = stick->background->sizeDelta;
        if (stick->knob) _stickKnob = stick->knob->sizeDelta;
    }
    _texts.clear();
    if (engine::RectTransform* layout = scaledLayout.get())
        for (engine::Text* text : layout->GetComponentsInChildren<engine::Text>(true))
            _texts.push_back({text, text->fontSize});
}

void MobileControllerView::ApplyScale(float scale) {
    // Written as a negated comparison so that NaN is rejected too; zero would divide the screen
    // size by zero below.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    if (engine::RectTransform* layout = scaledLayout.get()) {
        layout->anchorMin = layout->anchorMax = layout->pivot = glm::vec2(0.0f);
        layout->anchoredPosition = glm::vec2(0.0f);
        // Divided here and multiplied back by localScale: 2400x1080 at 1.5 becomes 1600x720 layout
        // units, which again cover the whole screen.
        layout->sizeDelta = engine::UISystem::screenSize() / scale;
        layout->localScale = glm::vec2(scale);
    }
    for (const ScaledText& t : _texts)
        if (engine::Text* text = t.text.get()) text->fontSize = t.fontSize * scale;
    if (engine::OnScreenStick* stick = joystick.get()) {
        stick->radius = _stickRadius * scale;
        if (stick->background) stick->background->sizeDelta = _stickBase * scale;
        if (stick->knob) stick->knob->sizeDelta = _stickKnob * scale;
    }
}

}  // namespace CodeBase::UI
