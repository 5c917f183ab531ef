#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

// Steps every enabled animator on an active object once a frame, after LateUpdate; each plays in
// scaled or unscaled time as it chooses. Animators that are enabled or disabled by an animation
// event during the step are taken in or left out safely.
class AnimatorSystem : public EngineSystem {
public:
    SystemSlot slot() const override { return SystemSlot::Animation; }
    AnimatorSystem();
    ~AnimatorSystem() override;

    // The current runtime's animator system, or null.
    static AnimatorSystem* Find();

    int animatorCount() const;

    void LateStep(float dt) override;

private:
    friend class Animator;

    void Register(Animator* a);
    void Unregister(Animator* a);
    void Compact();

    std::vector<Animator*> _animators;  // null where one left during a step
    bool _stepping = false;
    bool _holes = false;
};

}  // namespace engine
