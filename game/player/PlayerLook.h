#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IStartable.h"

namespace engine {
class Transform;
}
namespace CodeBase::UI {
class MobileControllerView;
}

namespace CodeBase::Player {

class LookTouchScreenUI;
class PlayerMain;

// Yaws the body and pitches the camera root, from the mouse or from a touch look area.
class PlayerLook : public engine::Component, public Infrastructure::IStartable {
public:
    static constexpr float kMinPitch = -80.0f;
    static constexpr float kMaxMousePitch = 45.0f;
    static constexpr float kMaxTouchPitch = 40.0f;

    // Editor values: degrees per pixel per second, for mouse and touch alike.
    float mouseSensitivity = 0.0f;
    engine::Transform* cameraRoot = nullptr;
    engine::Transform* playerBody = nullptr;

    void Construct(PlayerMain* playerMain, UI::MobileControllerView* mobileControllerView);
    void StartOnLoaded() override { isStarted = true; }
    void Update() override;
    void MobileViewLook();

    // The areas the touch path reads; the mobile view hands them over in Construct.
    void SetTouchAreas(LookTouchScreenUI* lookArea, LookTouchScreenUI* shootArea);
    float GetPitch() const { return xRotation; }

private:
    void MouseLook();
    void ApplyLook(float yawDegrees);
    static void SetCursorLocked(bool locked);

    // On the canvas, another root of the level: held so that they read null once destroyed.
    engine::Ref<LookTouchScreenUI> lookTouchScreenUI;
    engine::Ref<LookTouchScreenUI> shootTouchScreenUI;
    engine::Ref<UI::MobileControllerView> _mobileControllerView;
    PlayerMain* _playerMain = nullptr;
    float xMove = 0.0f;
    float yMove = 0.0f;
    float xRotation = 0.0f;
    bool isStarted = false;
};

}  // namespace CodeBase::Player
