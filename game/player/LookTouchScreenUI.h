#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace CodeBase::Player {

class PlayerMain;

// A screen rectangle that turns the view while pressed: it publishes the movement of the first of
// the first two fingers that lies on the right half of the screen (the stick owns the left half).
class LookTouchScreenUI : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    bool isPressed = false;

    void Construct(PlayerMain* playerMain);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;

    glm::vec2 GetTouchDist() const { return touchDeltaPosition; }
    bool GetIsPressed() const { return isPressed; }

private:
    engine::Ref<PlayerMain> _playerMain;  // another root of the level
    glm::vec2 touchDeltaPosition{0.0f};
    float middleDisplayPoint = 0.0f;
    bool isStarted = false;
};

}  // namespace CodeBase::Player
