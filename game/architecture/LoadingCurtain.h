#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"

namespace engine {
class CanvasGroup;
}

namespace CodeBase::Infrastructure {

// Full-screen cover shown while a level loads. Hide fades it out (0.03 alpha every 0.03 s of game
// time), then raises OnHide and deactivates it.
class LoadingCurtain : public engine::Component {
public:
    // Shared by the whole process (GameStatics::Reset clears it for a new run). Subscribe with an
    // owner (Subscribe(this, ...)) or unsubscribe in OnDestroy, so a destroyed subscriber is never
    // called.
    static inline engine::StaticEvent<> OnHide;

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
