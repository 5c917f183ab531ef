#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace CodeBase::Infrastructure {

// Full-screen cover shown while a level loads. Hide fades it out (0.03 alpha every 0.03 s of game
// time), then raises OnHide and deactivates it.
class LoadingCurtain : public engine::Component {
public:
    // Shared by the whole process. Subscribe with an owner (Subscribe(this, ...)) or unsubscribe
    // in OnDestroy, so a destroyed subscriber is never called.
    static inline engine::Event<> OnHide;

    engine::CanvasGroup* Curtain = nullptr;  // set by the template

    void Awake() override;
    // Also stops a fade still running, so the cover stays up for the new load.
    void Show();
    void Hide();

    bool fading() const { return static_cast<bool>(_fade); }

private:
    engine::Routine DoFadeIn();

    engine::Coroutine _fade;
};

}  // namespace CodeBase::Infrastructure
